#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that are missing, then configures and builds.
#   scripts/setup.sh [build-type]  everything (lesson, tests, benchmarks) in build/
#   scripts/setup.sh --lesson      only the lesson and its tool, in build-lesson/
set -euo pipefail
cd "$(dirname "$0")/.."

# What the lesson and the teacher's tool need to be built and to run.
lesson_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-translations-l10n libtomlplusplus-dev libfontconfig-dev libseccomp-dev
  fonts-liberation2 fonts-dejavu-core
)
# What the tests, benchmarks, fuzzers, screenshots and the package check add.
check_packages=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick
  openbox xfwm4 dbus-x11 wmctrl xclip weston xwayland qt6-wayland
  python3 python3-pil
  dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
  clang libclang-rt-14-dev
  hyperfine time
  file lintian appstream librsvg2-bin
  bubblewrap chromium
  openssh-client openssh-server
)

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  local sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

if [ "${1:-}" = --lesson ]; then
  install_missing "${lesson_packages[@]}"
  cmake -S . -B build-lesson -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLESSON_BUILD_TESTS=OFF -DLESSON_BUILD_BENCH=OFF
  cmake --build build-lesson --target dulem dulem-config -j"$(nproc)"
  exit 0
fi

install_missing "${lesson_packages[@]}" "${check_packages[@]}"
build_type="${1:-RelWithDebInfo}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="$build_type"
cmake --build build -j"$(nproc)"
