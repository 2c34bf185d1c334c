#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; exits with the tests' result.
# With --sanitize, the same under AddressSanitizer and UndefinedBehaviorSanitizer, built into
# build-asan: any report, a leak included, fails the test that made it.
# With --soft, the same computing with SoftExtended instead of x87 long double, built into
# build-soft: the figure must come out the same.
# With --web, the JavaScript's lint and format check, the wasm build in build-web: its tests
# under node, its CLI against the native one (only the native CLI is built, into build,
# reusing an earlier plain run), and the page's tests under node, in Chromium, and from
# file:// in Firefox ESR and WebKitGTK.
set -euo pipefail
sanitize=0
soft=0
web=0
case "${1:-}" in
  "") ;;
  --sanitize) sanitize=1 ;;
  --soft) soft=1 ;;
  --web) web=1 ;;
  *)
    echo "usage: $0 [--sanitize | --soft | --web]" >&2
    exit 2
    ;;
esac
root="$(cd "$(dirname "$0")" && pwd)"
if [ "$sanitize" -eq 1 ]; then
  export VORNALIS_BUILD_DIR="$root/build-asan"
elif [ "$soft" -eq 1 ]; then
  export VORNALIS_BUILD_DIR="$root/build-soft"
fi
source "$root/scripts/setup.sh"
install_missing

# ESLint's rules and Prettier's format over the page's JavaScript, its tests and benchmarks:
# quick, so before any build.
check_js() {
  "$root/scripts/lint-js.sh"
}

# The page's tests under node: its modules alone, then the built page in Chromium and
# Firefox, driven by puppeteer-core from npm, and in WebKitGTK through WebKitWebDriver.
run_page_tests() {
  install_js_modules
  # The native CLI draws the pictures the page's must equal. Each browser test has a time
  # limit; force-exit ends a file whose browser outlived its tests.
  VORNALIS_HTML="$WEB_BUILD_DIR/vornalis.html" VORNALIS_CLI="$BUILD_DIR/tools/vornalis-cli" \
    QT_QPA_PLATFORM=offscreen VORNALIS_WEB_TEST_MODULES="$root/node_modules" \
    node --test --test-force-exit \
    "$root"/tests/web/unit/*.test.mjs "$root"/tests/web/browser/*.test.mjs
}

if [ "$web" -eq 1 ]; then
  install_web_missing
  check_js
  cmake -S "$root" -B "$BUILD_DIR" -G Ninja -DVORNALIS_WERROR=ON >/dev/null
  cmake --build "$BUILD_DIR" -j"$(nproc)" --target vornalis-cli
  build_web_project -DVORNALIS_WERROR=ON
  (cd "$WEB_BUILD_DIR" && ctest --output-on-failure -j"$(nproc)")
  "$root/tests/compare_cli.sh" --no-render "$BUILD_DIR/tools/vornalis-cli" \
    "$WEB_BUILD_DIR/tools/vornalis-cli.js" node
  run_page_tests
  exit 0
fi
# Warnings fail the build here, as they do in CI, which runs this script.
if [ "$sanitize" -eq 1 ]; then
  build_project -DVORNALIS_WERROR=ON -DVORNALIS_SANITIZE=ON -DVORNALIS_BUILD_BENCHMARKS=OFF
  # Also reaches the program that the process tests start.
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1"
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan_suppressions.txt:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
elif [ "$soft" -eq 1 ]; then
  build_project -DVORNALIS_WERROR=ON -DVORNALIS_SOFT_EXTENDED=ON
else
  build_project -DVORNALIS_WERROR=ON
fi
cd "$BUILD_DIR"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
