#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang in build-fuzz and runs them one
# after another. Usage: scripts/fuzz.sh [runs] [fuzzer...]
#   runs:   inputs to try per fuzzer (default 20000; -1 runs until stopped,
#           or give a time limit with FUZZ_SECONDS)
#   fuzzer: config_reader, numbers, content, content_folder, settings,
#           windows1251, mount_table, lesson_run (default: all)
# Extra libFuzzer options may be given in LIBFUZZER_OPTS. Finds are written
# to build-fuzz/findings/<fuzzer>/; the exit code is non-zero on one.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-20000}"
shift || true
fuzzers=("$@")
((${#fuzzers[@]})) || fuzzers=(config_reader numbers content content_folder settings windows1251
  mount_table lesson_run)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DLESSON_FUZZ=ON -DLESSON_BUILD_BENCH=OFF -DLESSON_BUILD_TESTS=ON >/dev/null
cmake --build build-fuzz -j2 --target "${fuzzers[@]/#/fuzz_}"

# Longest input per fuzzer: a configuration file is 600 bytes, a content file
# a few kilobytes.
declare -A max_len=([config_reader]=1024 [numbers]=256 [content]=8192 [content_folder]=8192
  [settings]=8192 [windows1251]=4096 [mount_table]=8192 [lesson_run]=1024)
for name in "${fuzzers[@]}"; do
  # The seeds stay as committed; new inputs go to a scratch corpus.
  mkdir -p "build-fuzz/corpus/$name" "build-fuzz/findings/$name"
  echo "== fuzz_$name"
  # shellcheck disable=SC2086  # LIBFUZZER_OPTS is a list of options
  QT_QPA_PLATFORM=offscreen "build-fuzz/tests/fuzz/fuzz_$name" \
    -runs="$runs" ${FUZZ_SECONDS:+-max_total_time="$FUZZ_SECONDS"} \
    -max_len="${max_len[$name]}" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$name/" ${LIBFUZZER_OPTS:-} \
    "build-fuzz/corpus/$name" "tests/fuzz/corpus_$name"
done
