// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// The fixed commands the room runs on a student's computer with ssh. Each
// reads the lesson folder from its input's first line, so nothing the teacher
// or a student named is ever part of a command; names found there travel
// back base64-encoded, as data. Each ends with "DULEM word" on its last line.
// Only what every Debian system has: sh, coreutils, /proc.
namespace config_tool::room_scripts {

// Goes into the lesson folder (relative: in the home folder; "~/" too).
inline const QString kEnterFolder = QStringLiteral(R"sh(export LC_ALL=C
IFS= read -r d || exit 1
case $d in "~") d=$HOME ;; "~/"*) d=$HOME/${d#"~/"} ;; esac
)sh");

// Whether a lesson holds the lesson folder's lock (a lock on the folder
// itself, run from inside it), told from the kernel's list of held locks:
// taking the lock to test it could make a lesson starting at that moment
// think another one runs. Sets "since" to when the holder started.
inline const QString kLessonRunning = QStringLiteral(R"sh(running() {
  set -- $(stat -c '%D %i' .) || return 1
  dev=$((0x$1))
  key=$(printf '%02x:%02x:%s' $(((dev >> 8) & 0xfff)) $(((dev & 0xff) | ((dev >> 12) & 0xfff00))) "$2")
  set -- $(grep " FLOCK .* $key " /proc/locks) || return 1
  [ $# -ge 5 ] || return 1
  since=$(stat -c %Y "/proc/$5" 2>/dev/null) || since=0
}
)sh");

// Input after the folder: the 600 bytes of KRAG4.DLM. A temporary name, then
// a rename; the file replaced stays as KRAG4.DLM.bak (a hard link, so that
// KRAG4.DLM never goes missing).
inline const QString kPrepare = kEnterFolder + kLessonRunning + QStringLiteral(R"sh(
[ -d "$d" ] || mkdir -p -- "$d" 2>/dev/null
cd -- "$d" 2>/dev/null || { echo "DULEM nofolder"; exit 0; }
if running; then echo "DULEM running"; exit 0; fi
t=$(mktemp KRAG4.DLM.XXXXXXXX 2>/dev/null) || {
  if [ -w . ]; then echo "DULEM full"; else echo "DULEM readonly"; fi; exit 0; }
e=$(dd of="$t" bs=600 count=1 iflag=fullblock conv=fsync status=none 2>&1)
if [ $? -ne 0 ] || [ "$(stat -c %s -- "$t")" != 600 ]; then
  rm -f -- "$t"
  case $e in *"No space"* | *"quota"*) echo "DULEM full" ;; *) echo "DULEM failed" ;; esac
  exit 0
fi
chmod 644 -- "$t"
if [ -e KRAG4.DLM ] || [ -L KRAG4.DLM ]; then
  ln -fPT -- KRAG4.DLM KRAG4.DLM.bak 2>/dev/null || { rm -f -- "$t"; echo "DULEM nobackup"; exit 0; }
fi
mv -fT -- "$t" KRAG4.DLM 2>/dev/null || { rm -f -- "$t"; echo "DULEM failed"; exit 0; }
echo "DULEM done"
)sh");

// Every answers file, dated copy and task export: "F name size content" for
// a regular file of at most CAP bytes (read without following a link),
// "B name size" for a larger one, "L name" for a link, "O name" for anything
// else.
inline const QString kCollect = kEnterFolder + QStringLiteral(R"sh(
cd -- "$d" 2>/dev/null || { echo "DULEM nofolder"; exit 0; }
for f in otgowori@klas otgowori@klas.* otgowori@urok otgowori@urok.* KRAG4_[0-9][0-9].TXT; do
  [ -e "$f" ] || [ -L "$f" ] || continue
  n=$(printf %s "$f" | base64 -w0)
  if [ -L "$f" ]; then echo "L $n"
  elif [ ! -f "$f" ]; then echo "O $n"
  else
    s=$(stat -c %s -- "$f")
    if [ "$s" -gt @CAP@ ]; then echo "B $n $s"; continue; fi
    printf 'F %s %s ' "$n" "$s"
    dd if="$f" iflag=nofollow,nonblock,count_bytes count=@CAP@ status=none 2>/dev/null | base64 -w0
    echo
  fi
done
echo "DULEM done"
)sh");

// The room's state: "N now", "S mode size time name" for the configuration
// and the answers files, "K since" when a lesson holds the folder, and
// "A content" of the newer answers file (at most CAP bytes).
inline const QString kStatus = kEnterFolder + kLessonRunning + QStringLiteral(R"sh(
cd -- "$d" 2>/dev/null || { echo "DULEM nofolder"; exit 0; }
echo "N $(date +%s)"
for f in KRAG4.DLM otgowori@klas otgowori@urok; do
  if [ -e "$f" ] || [ -L "$f" ]; then echo "S $(stat -c '%f %s %Y' -- "$f") $f"; fi
done
if running; then echo "K $since"; fi
f=otgowori@klas
[ otgowori@urok -nt "$f" ] && f=otgowori@urok
if [ -f "$f" ] && [ ! -L "$f" ]; then
  printf 'A '
  dd if="$f" iflag=nofollow,nonblock,count_bytes count=@CAP@ status=none 2>/dev/null | base64 -w0
  echo
fi
echo "DULEM done"
)sh");

// A script with its size cap filled in.
inline QString withCap(const QString& script, qint64 bytes) {
    return QString(script).replace(QStringLiteral("@CAP@"), QString::number(bytes));
}

}  // namespace config_tool::room_scripts
