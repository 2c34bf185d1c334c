#!/usr/bin/env bash
# Builds the libFuzzer programs with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz and runs each for SECONDS (default 60), starting from the seed corpus in
# tests/fuzz/corpus. Any finding fails the run; its input is kept in build-fuzz/findings.
set -euo pipefail
seconds="${1:-60}"
case "$seconds" in
  '' | *[!0-9]*)
    echo "usage: $0 [SECONDS]" >&2
    exit 2
    ;;
esac
root="$(cd "$(dirname "$0")/.." && pwd)"
export VORNALIS_BUILD_DIR="$root/build-fuzz"
source "$root/scripts/setup.sh"
PACKAGES+=(clang-14 libclang-rt-14-dev)
install_missing

targets=(parse_integer parse_real charge_grid soft_extended)
cmake -S "$root" -B "$BUILD_DIR" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
  -DVORNALIS_FUZZ=ON -DVORNALIS_SANITIZE=ON -DVORNALIS_BUILD_BENCHMARKS=OFF -DVORNALIS_WERROR=ON \
  >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan_suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

findings="$BUILD_DIR/findings"
mkdir -p "$findings"
summary=()
status=0
for target in "${targets[@]}"; do
  # New inputs go to a working corpus; the seeds in the repository stay as they are.
  work="$BUILD_DIR/fuzz-corpus/$target"
  log="$BUILD_DIR/fuzz-$target.log"
  mkdir -p "$work"
  dictionary="$root/tests/fuzz/$target.dict"
  [ -f "$dictionary" ] || dictionary="$root/tests/fuzz/numbers.dict"
  echo "fuzzing $target for ${seconds}s"
  if timeout $((seconds + 300)) "$BUILD_DIR/tests/fuzz/fuzz_$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict="$dictionary" -artifact_prefix="$findings/$target-" \
    "$work" "$root/tests/fuzz/corpus/$target" >"$log" 2>&1; then
    summary+=("$target: $(grep -a '^Done ' "$log" | tail -1)")
  else
    status=1
    summary+=("$target: FAILED, see $log")
    grep -a -B2 -A30 -E 'FUZZ FAILURE|ERROR:|SUMMARY:' "$log" | head -60 >&2 || true
  fi
done
printf '%s\n' "${summary[@]}"
if [ "$status" -ne 0 ]; then
  echo "inputs that failed are in $findings; replay one with $BUILD_DIR/tests/fuzz/fuzz_TARGET FILE" >&2
fi
exit "$status"
