#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
install_missing
build_project
exec "$BUILD_DIR/tools/vornalis-cli" "$@"
