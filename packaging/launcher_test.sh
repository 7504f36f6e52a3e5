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
exit $((failures > 0))
