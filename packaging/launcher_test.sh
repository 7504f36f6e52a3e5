#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher starts the program found beside itself (any prefix, reached
# through a link on PATH or not), in the lesson folder it chooses; without a
# program beside it, the one on PATH. Usage: launcher_test.sh LAUNCHER
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/opt/dulem/bin" "$scratch/links" "$scratch/alone" "$scratch/home"
cp "$1" "$scratch/opt/dulem/bin/dulem-lesson"
cp "$1" "$scratch/alone/dulem-lesson"
# Stand-ins for the program: each says which one ran and where ($(pwd) is
# theirs to expand).
# shellcheck disable=SC2016
printf '#!/bin/sh\necho "beside $(pwd)"\n' > "$scratch/opt/dulem/bin/dulem"
# shellcheck disable=SC2016
printf '#!/bin/sh\necho "on-path $(pwd)"\n' > "$scratch/links/dulem"
chmod +x "$scratch/opt/dulem/bin/dulem" "$scratch/links/dulem"
ln -s "$scratch/opt/dulem/bin/dulem-lesson" "$scratch/links/dulem-lesson"

failures=0
expect() {
  local expected=$1 actual
  shift
  actual=$(cd / && env -i HOME="$scratch/home" PATH="$scratch/links:/usr/bin:/bin" "$@")
  if [ "$actual" != "$expected" ]; then
    echo "$*: expected '$expected', got '$actual'"
    failures=$((failures + 1))
  fi
}
expect "beside $scratch/home/Дулем" dulem-lesson
expect "beside $scratch/class 9a" dulem-lesson "$scratch/class 9a"
expect "beside $scratch/chosen" DULEM_LESSON_DIR="$scratch/chosen" dulem-lesson
expect "beside $scratch/home/Дулем" "$scratch/opt/dulem/bin/dulem-lesson"
expect "on-path $scratch/home/Дулем" "$scratch/alone/dulem-lesson"
exit $((failures > 0))
