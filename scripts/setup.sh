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

# node, and npm unless one is there already: some node packages bring their own npm and
# conflict with Debian's.
NODE_PACKAGES=(nodejs)
command -v npm >/dev/null || NODE_PACKAGES+=(npm)

# The web build: emscripten (Debian's), node and its acorn for emcc, dpkg-dev for the MPFR
# sources, and Chromium, Firefox ESR and WebKitGTK with npm for the page's tests:
# WebKitWebDriver drives WebKitGTK's MiniBrowser on an Xvfb display, drawn by Mesa.
WEB_PACKAGES=(emscripten "${NODE_PACKAGES[@]}" node-acorn dpkg-dev xz-utils make chromium
  firefox-esr webkit2gtk-driver gir1.2-webkit2-4.1 libgl1-mesa-dri xvfb poppler-utils)
WEB_BUILD_DIR="${VORNALIS_WEB_BUILD_DIR:-$VORNALIS_ROOT/build-web}"

install_web_missing() {
  install_packages "${WEB_PACKAGES[@]}"
}

# node and npm alone, for the JavaScript tools.
install_node_missing() {
  install_packages "${NODE_PACKAGES[@]}"
}

# The npm packages package-lock.json pins, into ./node_modules: puppeteer-core for the page's
# tests (never a browser download), ESLint and Prettier. npm ci runs again only when the
# lockfile has changed since it last ran.
install_js_modules() {
  local stamp="$VORNALIS_ROOT/node_modules/.installed-package-lock.json"
  cmp -s "$VORNALIS_ROOT/package-lock.json" "$stamp" && return 0
  (cd "$VORNALIS_ROOT" &&
    PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  cp "$VORNALIS_ROOT/package-lock.json" "$stamp"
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
