#!/usr/bin/env bash
# Runs two builds of vornalis-cli on the same charge tables and views and compares what they
# print, byte for byte: the stored segments, the drawn pixels and labels, and rendered pictures.
#
#   tests/compare_cli.sh [--no-render] CLI_A CLI_B [RUNNER_B...]
#
# RUNNER_B, when given, starts CLI_B (for example `qemu-aarch64-static`). --no-render leaves
# out the pictures, for a CLI_B built without them.
# Exits 0 when every output is the same, 1 otherwise; the differing cases are listed.
set -euo pipefail

render=1
if [ "${1:-}" = "--no-render" ]; then
  render=0
  shift
fi
if [ $# -lt 2 ]; then
  echo "usage: $0 [--no-render] CLI_A CLI_B [RUNNER_B...]" >&2
  exit 2
fi
cli_a=$1
cli_b=$2
shift 2
runner_b=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Charge tables as the grid reads them: sixteen texts each, or none for the default set.
tables=(
  ""
  # the table with the most segments found, and the one with the most steps
  "-13 3.3599523154116469 1.1292798986196431 1.0477620529327396 3 0.24836982687270392 -0.57308816917702643 -1.1901536254172242 3 -0.58787846651921427 0.056372746311296851 -1.1189607174310368 3 0.25503753176053578 -0.55742109861967037 -1.1134203676429024"
  "1 -0.022333403749229319 -0.13698212516396779 -0.023951843119817795 1 -0.023349910970011933 -0.16673665702910512 -0.034340544125313954 1 -0.036058022851250371 -0.16653531403972011 -0.017857834396693306 1 -0.035189351167559835 -0.17413385128543268 -0.040176183972050694"
  # a line that starts on a charge, a field that cancels, texts that do not convert
  "1 0 0 0 0 0.01 0 0 0 0.01 0 0 0 0.01 0 0"
  "1 1 0 0 1 -1 0 0 -1 0 1 0 -1 0 -1 0"
  "1 0 0 0 abc 1 0 0 0 0 0 0 0 0 0 0"
  "1 1e39 0 0 0 0 0 0 0 0 0 0 0 0 0 0"
  "1 0.1 0.3 0.5 2000000000 2.25 -1 1e-50 1000000000 .5 5. 0 \$10 -0.7 0.125 3"
  "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"
  "5 0 0 0 -1 3 0 0 -1 0 3 0 -1 0 0 3"
)

# Random tables: whole charges from -3 to 3, positions with three decimals in (-2.5, 2.5).
RANDOM=20261216
position() {
  local sign=""
  [ $((RANDOM % 2)) -eq 0 ] && sign="-"
  printf '%s%d.%03d' "$sign" $((RANDOM % 3)) $((RANDOM % 1000))
}
while [ ${#tables[@]} -lt 50 ]; do
  table=""
  for _ in 1 2 3 4; do
    table+="$((RANDOM % 7 - 3)) $(position) $(position) $(position) "
  done
  tables+=("${table% }")
done

# Views: longitude, latitude, distance, zoom, drawing-area size.
views=(
  "0 0 10 1 799 479"
  "30 45 10 1 1598 958"
  "-90 90 10 1 729 348"
  "359 -1 2.5 3 799 479"
  "17 -200 1.05 0.5 799 479"
  "0 0 40 10 640 480"
  "123 33 1.0001 0.07 120 90"
  "-360 360 7 1.1 1 1"
  "45 45 10 1e-30 799 479"
  "1 2 3 4 5 6"
)

cases=0
differing=0
compare() {
  local name=$1
  shift
  cases=$((cases + 1))
  local status_a=0 status_b=0
  "$cli_a" "$@" >"$work/a" 2>"$work/a.err" || status_a=$?
  "${runner_b[@]}" "$cli_b" "$@" >"$work/b" 2>"$work/b.err" || status_b=$?
  if [ "$status_a" -ne "$status_b" ] || ! cmp -s "$work/a" "$work/b"; then
    differing=$((differing + 1))
    echo "differs: $name (exit $status_a / $status_b)"
  fi
}

for t in "${!tables[@]}"; do
  # shellcheck disable=SC2206  # the table's texts are words on purpose
  texts=(${tables[$t]})
  compare "segments table $t" segments "${texts[@]}"
  if [ "$t" -eq 0 ]; then
    chosen=("${!views[@]}")
  else
    chosen=($((t % ${#views[@]})))
  fi
  for v in "${chosen[@]}"; do
    # shellcheck disable=SC2206
    view=(${views[$v]})
    for mode in 1 2 3; do
      compare "pixels table $t view $v mode $mode" pixels "${view[@]}" "$mode" "${texts[@]}"
    done
  done
done

# Rendered pictures of the default and the heaviest table in every mode.
modes=(mono red-green stereogram)
[ "$render" -eq 0 ] && modes=()
for mode in "${modes[@]}"; do
  for t in 0 1; do
    charges=()
    if [ "$t" -ne 0 ]; then
      # shellcheck disable=SC2206
      words=(${tables[$t]})
      joined=$(printf '%s %s %s %s; ' "${words[@]}")
      charges=(--charges "${joined%; }")
    fi
    cases=$((cases + 1))
    status_a=0
    status_b=0
    "$cli_a" render --mode "$mode" --longitude 30 --latitude 20 "${charges[@]}" \
      -o "$work/a.png" >/dev/null 2>&1 || status_a=$?
    "${runner_b[@]}" "$cli_b" render --mode "$mode" --longitude 30 --latitude 20 "${charges[@]}" \
      -o "$work/b.png" >/dev/null 2>&1 || status_b=$?
    if [ "$status_a" -ne "$status_b" ] || ! cmp -s "$work/a.png" "$work/b.png"; then
      differing=$((differing + 1))
      echo "differs: render table $t mode $mode (exit $status_a / $status_b)"
    fi
  done
done

echo "$cases cases, $differing differing"
[ "$differing" -eq 0 ]
