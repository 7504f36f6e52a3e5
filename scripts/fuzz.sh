#!/usr/bin/env bash
# Builds the configuration reader's libFuzzer target with clang in build-fuzz
# and runs it. Usage: scripts/fuzz.sh [runs] [extra libFuzzer options...]
#   runs: number of inputs to try (default 20000; -1 runs until stopped)
# Finds are written to build-fuzz/findings/; the exit code is non-zero on one.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-20000}"
shift || true

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DLESSON_FUZZ=ON -DLESSON_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j2 --target fuzz_config_reader

# The seeds stay as committed; new inputs go to a scratch corpus.
mkdir -p build-fuzz/corpus build-fuzz/findings
exec build-fuzz/tests/fuzz/fuzz_config_reader \
  -runs="$runs" -max_len=1024 -timeout=10 -print_final_stats=1 \
  -artifact_prefix=build-fuzz/findings/ "$@" \
  build-fuzz/corpus tests/fuzz/corpus
