#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
install_missing
build_project

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$BUILD_DIR/src/app/vornalis"
fi

echo "There is no display: starting the program on a virtual X server (Xvfb) instead."
screenshot="$BUILD_DIR/vornalis-screenshot.png"
"$VORNALIS_ROOT/scripts/virtual_display.sh" "$BUILD_DIR/src/app/vornalis" "$screenshot"
echo "Screenshot of the window: $screenshot"
