#!/usr/bin/env bash
# Installs what the build and the tests need (Debian 12 package names) and configures and
# builds the project into ./build. Sourced by run.sh and test.sh.
set -euo pipefail

VORNALIS_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${VORNALIS_BUILD_DIR:-$VORNALIS_ROOT/build}"

PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev qt6-qpa-plugins fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev
  xvfb xauth x11-utils imagemagick xdotool desktop-file-utils
  cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
  dpkg-dev appstream man-db groff-base
)

# Those of the named packages that are not installed, one a line.
missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

# Installs the named packages that are missing (through sudo when not root).
install_packages() {
  local missing
  missing=$(missing_packages "$@")
  [ -z "$missing" ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: $(echo $missing | tr '\n' ' ')"
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

install_missing() {
  install_packages "${PACKAGES[@]}"
}

build_project() {
  cmake -S "$VORNALIS_ROOT" -B "$BUILD_DIR" -G Ninja "$@" >/dev/null
  cmake --build "$BUILD_DIR" -j"$(nproc)"
}

# The web build: emscripten (Debian's), node and its acorn for emcc, dpkg-dev for the MPFR
# sources, and Chromium with npm for the page's tests.
WEB_PACKAGES=(emscripten nodejs node-acorn dpkg-dev xz-utils make chromium)
WEB_BUILD_DIR="${VORNALIS_WEB_BUILD_DIR:-$VORNALIS_ROOT/build-web}"

install_web_missing() {
  local npm=()
  # Some node packages bring their own npm and conflict with Debian's.
  command -v npm >/dev/null || npm=(npm)
  install_packages "${WEB_PACKAGES[@]}" "${npm[@]}"
}

# Configures and builds build-web with emscripten's toolchain file; MPFR for wasm is built
# into build-web/mpfr the first time.
#   build_web_project [--target NAME]... [cmake options]
# builds only the named targets when some are named, else all of them (tests, benchmarks).
build_web_project() {
  export NODE_PATH=/usr/share/nodejs
  local targets=()
  while [ "${1:-}" = "--target" ]; do
    targets+=(--target "$2")
    shift 2
  done
  local toolchain
  toolchain=$(dpkg -L emscripten | grep '/cmake/Modules/Platform/Emscripten.cmake$' | head -n1)
  "$VORNALIS_ROOT/scripts/build-mpfr-wasm.sh" "$WEB_BUILD_DIR/mpfr"
  cmake -S "$VORNALIS_ROOT" -B "$WEB_BUILD_DIR" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" \
    -DVORNALIS_WASM_MPFR_DIR="$WEB_BUILD_DIR/mpfr" "$@" >/dev/null
  cmake --build "$WEB_BUILD_DIR" -j"$(nproc)" "${targets[@]}"
}
