#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; exits with the tests' result.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
install_missing
build_project
cd "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
