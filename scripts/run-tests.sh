#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test (widget and
# whole-program tests under a private X server); the Debian packages, which
# lintian must accept without an error or a warning, unpacked and run as a
# school installs them; then the same suite built with the address, leak and
# undefined-behaviour sanitizers, and a short run of every fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/with-display.sh ctest --test-dir build --output-on-failure -j2 --timeout 600

rm -rf build/package
cpack --config build/CPackConfig.cmake -B build/package
for metainfo in build/packaging/*.metainfo.xml; do
  appstreamcli validate --no-net "$metainfo"
done
lintian --fail-on error,warning build/package/*.deb build/package/*.ddeb
packaging/install_test.py build/package

scripts/sanitize.sh
# A fixed number of inputs per fuzzer; the folder and the run fuzzers start
# the whole lesson for each input, so they get fewer.
scripts/fuzz.sh 5000 config_reader numbers content windows1251 mount_table settings
scripts/fuzz.sh 300 content_folder lesson_run
