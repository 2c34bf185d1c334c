#!/usr/bin/env bash
# Installs what is missing, builds, and makes the Debian package from that build; prints
# the package's path.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
install_missing >&2
build_project >&2
log="$BUILD_DIR/package/cpack.log"
mkdir -p -- "$BUILD_DIR/package"
if ! cpack -G DEB --config "$BUILD_DIR/CPackConfig.cmake" >"$log" 2>&1; then
  cat -- "$log" >&2
  exit 1
fi
deb="$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' -- "$log")"
if [ -z "$deb" ]; then
  cat -- "$log" >&2
  echo "cpack did not name the package it made" >&2
  exit 1
fi
printf '%s\n' "$deb"
