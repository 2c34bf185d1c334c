#!/usr/bin/env bash
# The man pages as man shows them: no groff warning at the usual width, the version filled
# in, and every mode of vornalis-cli's usage in its page.
# usage: check_man_pages.sh VORNALIS_CLI VERSION PAGE...
set -euo pipefail

cli="$1"
version="$2"
shift 2

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for page in "$@"; do
  name="$(basename "$page")"
  warnings="$(groff -man -ww -z -- "$page" 2>&1)"
  [ -z "$warnings" ] || fail "groff warns about $name: $warnings"
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l -- "$page" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "man warns about $name: $warnings"
  grep -q -F "\"Vornalis $version\"" -- "$page" || fail "$name does not carry version $version"
done

cli_page=""
for page in "$@"; do
  [ "$(basename "$page")" = "vornalis-cli.1" ] && cli_page="$page"
done
[ -n "$cli_page" ] || fail "no vornalis-cli.1 among the pages"

# An unknown mode prints the usage to stderr; every "vornalis-cli MODE" in it must have
# its entry under MODES.
status=0
usage="$("$cli" no-such-mode 2>&1 >/dev/null)" || status=$?
[ "$status" -eq 2 ] || fail "vornalis-cli no-such-mode exited $status, expected 2"
modes="$(grep -o -E 'vornalis-cli [a-z]+' <<<"$usage" | awk '{ print $2 }' | sort -u)"
[ -n "$modes" ] || fail "no mode found in the usage: $usage"
if [ -n "$cli_page" ]; then
  rendered="$(LC_ALL=C MANWIDTH=80 man -l -- "$cli_page")"
  mode_entries="$(sed -n '/^MODES$/,/^[A-Z]/p' <<<"$rendered")"
  while read -r mode; do
    grep -q -E "^       $mode( |$)" <<<"$mode_entries" ||
      fail "mode '$mode' of the usage has no entry under MODES in vornalis-cli(1)"
  done <<<"$modes"
  # Every option of a mode's usage, and every example that --help names, is in the page.
  while read -r mode; do
    help="$("$cli" "$mode" --help)" || fail "vornalis-cli $mode --help failed"
    for option in $(grep -o -E -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
      grep -q -F -e "$option" <<<"$rendered" ||
        fail "option $option of '$mode --help' is not in vornalis-cli(1)"
    done
  done <<<"$modes"
  examples="$("$cli" --help | sed -n 's/^examples[^:]*: //p' | tr -d ',')"
  [ -n "$examples" ] || fail "vornalis-cli --help names no examples"
  for example in $examples; do
    grep -q -E "^       $example( |$)" <<<"$rendered" ||
      fail "example '$example' has no entry in vornalis-cli(1)"
  done
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "ok: $# man pages"
