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

missing_packages() {
  local p
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

install_missing() {
  local missing
  missing=$(missing_packages)
  [ -z "$missing" ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: $(echo $missing | tr '\n' ' ')"
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

build_project() {
  cmake -S "$VORNALIS_ROOT" -B "$BUILD_DIR" -G Ninja "$@" >/dev/null
  cmake --build "$BUILD_DIR" -j"$(nproc)"
}
