#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher starts the program found beside itself (any prefix, reached
# through a link on PATH or not), in the lesson folder it chooses; without a
# program beside it, the one on PATH. A folder without a configuration gets
# the system's from etc/dulem of the launcher's own tree, and lesson.conf
# there chooses the folder. Usage: launcher_test.sh LAUNCHER
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/opt/dulem/bin" "$scratch/links" "$scratch/alone" "$scratch/home" \
  "$scratch/root/usr/bin" "$scratch/root/etc/dulem"
for copy in opt/dulem/bin alone root/usr/bin; do
  cp "$1" "$scratch/$copy/dulem-lesson"
done
# Stand-ins for the program: each says which one ran, where, and what
# configuration it found ($(pwd) is theirs to expand).
# shellcheck disable=SC2016
printf '#!/bin/sh\necho "beside $(pwd) $(cat KRAG4.DLM 2>/dev/null)"\n' > "$scratch/opt/dulem/bin/dulem"
cp "$scratch/opt/dulem/bin/dulem" "$scratch/root/usr/bin/dulem"
# shellcheck disable=SC2016
printf '#!/bin/sh\necho "on-path $(pwd)"\n' > "$scratch/links/dulem"
chmod +x "$scratch/opt/dulem/bin/dulem" "$scratch/root/usr/bin/dulem" "$scratch/links/dulem"
ln -s "$scratch/opt/dulem/bin/dulem-lesson" "$scratch/links/dulem-lesson"

failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}
# Run from / unless $from names another folder.
run() {
  (cd "${from:-/}" && env -i HOME="$scratch/home" USER=someone-else PATH="$scratch/links:/usr/bin:/bin" "$@")
}
expect() {
  local expected=$1 actual
  shift
  actual=$(run "$@" 2>/dev/null) || true
  [ "$actual" = "$expected" ] || fail "$*: expected '$expected', got '$actual'"
}
expect_refused() {
  local code=0 out
  out=$(run "$@" 2>/dev/null) || code=$?
  if [ "$code" -ne 2 ] || [ -n "$out" ]; then
    fail "$*: expected exit 2 and no lesson, got $code '$out'"
  fi
}

# Where the lesson runs.
expect "beside $scratch/home/Дулем " dulem-lesson
expect "beside $scratch/class 9a " dulem-lesson "$scratch/class 9a"
expect "beside $scratch/chosen " DULEM_LESSON_DIR="$scratch/chosen" dulem-lesson
expect "beside $scratch/home/Дулем " "$scratch/opt/dulem/bin/dulem-lesson"
expect "on-path $scratch/home/Дулем" "$scratch/alone/dulem-lesson"
from=$scratch expect "beside $scratch/-x " dulem-lesson -- -x

# Options: help and version on stdout with 0, anything else refused.
help=$(run dulem-lesson --help) || fail "--help failed"
[[ $help == Употреба:* && $help == *"$scratch/opt/dulem/etc/dulem/KRAG4.DLM"* ]] ||
  fail "--help says '$help'"
[[ $(run dulem-lesson --version) == "dulem-lesson "[0-9]* ]] || fail "--version"
expect_refused dulem-lesson --bogus
expect_refused dulem-lesson -x
expect_refused dulem-lesson one two

# The system's setup of an unpacked tree (root/usr/bin → root/etc/dulem):
# copied where none is, saying so; a folder's own file stays.
system="$scratch/root/etc/dulem"
echo school > "$system/KRAG4.DLM"
launcher="$scratch/root/usr/bin/dulem-lesson"
said=$(run "$launcher" 2>&1 >/dev/null)
[[ $said == *"$system/KRAG4.DLM"* ]] || fail "the copy was not told: '$said'"
expect "beside $scratch/home/Дулем school" "$launcher"
mkdir -p "$scratch/own"
echo own > "$scratch/own/KRAG4.DLM"
expect "beside $scratch/own own" "$launcher" "$scratch/own"

# lesson.conf: the folder for every account, read as text, never run.
cat > "$system/lesson.conf" <<'CONF'
# every account on the local disk
DULEM_LESSON_DIR="$HOME/local/$USER $(touch ran)"
CONF
expect "beside $scratch/home/local/$(id -un) \$(touch ran) school" "$launcher"
[ ! -e "$scratch/home/ran" ] || fail "lesson.conf was run"
echo 'DULEM_LESSON_DIR=~/room' > "$system/lesson.conf"
expect "beside $scratch/home/room school" "$launcher"
expect "beside $scratch/chosen school" DULEM_LESSON_DIR="$scratch/chosen" "$launcher"

# An exam room: the system's setup replaces the folder's own at every start,
# a link included, never writing through it.
printf 'DULEM_LESSON_DIR=%s\nDULEM_SYSTEM_CONFIG=always\n' "$scratch/exam" > "$system/lesson.conf"
mkdir -p "$scratch/exam"
echo mine > "$scratch/elsewhere"
ln -s "$scratch/elsewhere" "$scratch/exam/KRAG4.DLM"
expect "beside $scratch/exam school" "$launcher"
[ "$(cat "$scratch/elsewhere")" = mine ] || fail "the link's target was written"
[ ! -L "$scratch/exam/KRAG4.DLM" ] || fail "the link stayed"

# The system's file is the school's default, not a one-time seed: a folder
# whose file came from it follows it, an exam's included; a file of the
# folder's own stays whatever the system's becomes.
printf 'DULEM_LESSON_DIR=%s\n' "$scratch/lessons/\$USER" > "$system/lesson.conf"
mkdir -p "$scratch/lessons/$(id -un)"
echo own > "$scratch/own/KRAG4.DLM"
expect "beside $scratch/lessons/$(id -un) school" "$launcher"
echo changed > "$system/KRAG4.DLM"
expect "beside $scratch/lessons/$(id -un) changed" "$launcher"
expect "beside $scratch/own own" "$launcher" "$scratch/own"
echo 'DULEM_SYSTEM_CONFIG=always' >> "$system/lesson.conf"
echo exam > "$system/KRAG4.DLM"
expect "beside $scratch/own exam" "$launcher" "$scratch/own"
sed -i '/^DULEM_SYSTEM_CONFIG=/d' "$system/lesson.conf"
echo school > "$system/KRAG4.DLM"
expect "beside $scratch/own school" "$launcher" "$scratch/own"
expect "beside $scratch/lessons/$(id -un) school" "$launcher"
# A copy made before the launcher marked where copies come from is taken for
# the system's while it is the same.
rm "$scratch/own/.KRAG4.DLM.system"
expect "beside $scratch/own school" "$launcher" "$scratch/own"
echo later > "$system/KRAG4.DLM"
expect "beside $scratch/own later" "$launcher" "$scratch/own"

# The lesson folder: made for the account alone, and one that is not the
# account's alone is refused in one line that names it.
new_folder="$scratch/fresh"
expect "beside $new_folder later" "$launcher" "$new_folder"
[ "$(stat -c %a "$new_folder")" = 700 ] || fail "a new folder is $(stat -c %a "$new_folder")"
refused_folder() {
  local code=0 said
  said=$(run "$launcher" "$1" 2>&1) || code=$?
  if [ "$code" -ne 1 ] || [[ $said != *"$1"*"$2"* ]] || [ "$(wc -l <<<"$said")" -ne 1 ]; then
    fail "$1: expected one line with '$2' and exit 1, got $code '$said'"
  fi
}
for mode in 777 775 1777; do
  mkdir -p "$scratch/open-$mode"
  chmod "$mode" "$scratch/open-$mode"
  refused_folder "$scratch/open-$mode" "права $mode"
done
if [ "$(id -u)" -eq 0 ]; then
  mkdir -m 700 "$scratch/classmate"
  chown nobody "$scratch/classmate"
  refused_folder "$scratch/classmate" "nobody"
fi

# Collecting: the account's lesson folder, or the one given, handed to the
# package's collector with where and the name; nothing of the lesson starts.
mkdir -p "$scratch/root/usr/libexec/dulem"
# shellcheck disable=SC2016
printf '#!/bin/sh\necho "collect $*"\n' > "$scratch/root/usr/libexec/dulem/dulem-collect"
chmod +x "$scratch/root/usr/libexec/dulem/dulem-collect"
expect "collect $scratch/lessons/$(id -un) /media/stick" "$launcher" --collect /media/stick
expect "collect $scratch/own /media/stick --name pc-7" "$launcher" --collect /media/stick \
  --name pc-7 "$scratch/own"
expect_refused "$launcher" --name pc-7
expect_refused "$launcher" --collect
exit $((failures > 0))
