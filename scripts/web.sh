#!/usr/bin/env bash
# Installs what is missing, builds vornalis.html, prints its path, and opens it: in the
# default browser with a display, else as a screenshot taken by headless Chromium.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
install_web_missing
# The page alone: the tests and benchmarks are for ./test.sh --web.
build_web_project --target vornalis_page

page="$WEB_BUILD_DIR/vornalis.html"
echo "The page: $page"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec xdg-open "$page"
fi

echo "There is no display: taking a screenshot with headless Chromium instead."
screenshot="$(dirname "$page")/vornalis-page.png"
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
# The virtual time lets the module start and draw before the picture is taken.
chromium --headless=new --no-sandbox --disable-gpu --disable-background-networking \
  --disable-component-update --disable-sync --no-first-run --user-data-dir="$profile" \
  --hide-scrollbars --window-size=1280,800 --virtual-time-budget=5000 \
  --screenshot="$screenshot" "file://$page" 2>/dev/null
echo "Screenshot of the page: $screenshot"
