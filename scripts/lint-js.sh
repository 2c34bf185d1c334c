#!/usr/bin/env bash
# ESLint and Prettier, at the versions package-lock.json pins, over the page's JavaScript and
# style, its tests and benchmarks: fails on any finding. With --fix, formats the files and
# applies ESLint's fixes instead.
set -euo pipefail
fix=0
case "${1:-}" in
  "") ;;
  --fix) fix=1 ;;
  *)
    echo "usage: $0 [--fix]" >&2
    exit 2
    ;;
esac
source "$(dirname "$0")/setup.sh"
install_node_missing
install_js_modules
cd "$VORNALIS_ROOT"
paths=(web/page tests/web bench eslint.config.mjs)
bin=node_modules/.bin
if [ "$fix" -eq 1 ]; then
  "$bin/prettier" --write --log-level=warn "${paths[@]}"
  "$bin/eslint" --fix --max-warnings=0 "${paths[@]}"
else
  # Both run, so that one run shows every finding.
  status=0
  "$bin/prettier" --check --log-level=warn "${paths[@]}" || status=1
  "$bin/eslint" --max-warnings=0 "${paths[@]}" || status=1
  exit "$status"
fi
