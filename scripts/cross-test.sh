#!/usr/bin/env bash
# Cross-builds Vornalis for 64-bit ARM into build-aarch64, runs its tests under qemu-user, and
# compares what its vornalis-cli prints with the x86 build's, byte for byte. Installs what is
# missing first (Debian 12, as root or through sudo). Exits non-zero if a test fails or an
# output differs.
#
#   scripts/cross-test.sh aarch64
set -euo pipefail

usage() {
  echo "usage: $0 aarch64" >&2
  exit 2
}
[ $# -eq 1 ] || usage
case "$1" in
  aarch64) ;;
  *) usage ;;
esac

triplet=aarch64-linux-gnu
debian_arch=arm64
root="$(cd "$(dirname "$0")/.." && pwd)"
unset VORNALIS_BUILD_DIR
# shellcheck source=scripts/setup.sh
source "$root/scripts/setup.sh"
cross_dir="$root/build-aarch64"
jobs="$(nproc)"
[ "$jobs" -gt 2 ] && jobs=2
# Without -L: see the toolchain file.
emulator=(qemu-aarch64-static)

# Build-machine tools, then the target's libraries as multiarch packages beside the amd64
# ones; moc, uic and rcc stay the amd64 ones.
CROSS_TOOLS=("g++-$triplet" qemu-user-static)
TARGET_PACKAGES=(
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev libxcb1-dev
  libgtest-dev libgmock-dev libmpfr-dev
)

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
apt_install() {
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "$@"
}

install_cross() {
  install_missing
  local updated=0
  if ! dpkg --print-foreign-architectures | grep -qx "$debian_arch"; then
    $sudo dpkg --add-architecture "$debian_arch"
    $sudo apt-get update -qq
    updated=1
  fi
  local missing=() p
  for p in "${CROSS_TOOLS[@]}" "${TARGET_PACKAGES[@]/%/:$debian_arch}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  [ "$updated" -eq 1 ] || $sudo apt-get update -qq
  apt_install "${missing[@]}"
}

# Keeps going past a failed target, so that every test that builds still runs. The normal
# build's optimisation without its debug information, which only slows this build down.
build_cross() {
  cmake -S "$root" -B "$cross_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$triplet.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
    -DVORNALIS_BUILD_BENCHMARKS=OFF -DVORNALIS_FUZZ=OFF -DVORNALIS_WERROR=ON >/dev/null
  built=1
  cmake --build "$cross_dir" -j"$jobs" -- -k 0 || built=0
}

# The x86 program to compare with: the normal build's, brought up to date, or just the CLI of
# a fresh normal configuration.
build_x86_cli() {
  [ -f "$BUILD_DIR/CMakeCache.txt" ] || cmake -S "$root" -B "$BUILD_DIR" -G Ninja >/dev/null
  cmake --build "$BUILD_DIR" -j"$jobs" --target vornalis-cli
}

# Left out under qemu:
#   label process  starts the installed program on a private X server (Xvfb, xdotool) and
#                  prints through a private CUPS server: desktop integration, the same on
#                  every processor.
#   label package  the Debian package and its man pages, which are made for amd64.
#   FieldStress    3000 random tables, over five minutes under qemu; the comparison below
#                  holds forty random tables to x86's bits.
#   soak_short     5000 steps of the whole figure for the memory use, minutes under qemu.
# The tests that check SoftExtended against the x87 unit skip themselves where there is none.
run_tests() {
  (cd "$cross_dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" \
    --timeout 300 -LE '^(process|package)$' -E '^(FieldStress\.|soak_short$)' 2>&1 |
    tee "$cross_dir/ctest.log")
}

phase_names=()
phase_times=()
phase_start=0
begin() {
  echo "== $1"
  phase_names+=("$1")
  phase_start=$(date +%s)
}
end() {
  phase_times+=($(($(date +%s) - phase_start)))
}

failed=0
begin "install"
install_cross
end
begin "build $triplet"
build_cross
end
begin "tests under qemu"
run_tests || failed=1
end
compared=0
# Only a program that this build made is compared, not one left from an earlier build.
if cmake --build "$cross_dir" --target vornalis-cli >/dev/null 2>&1; then
  begin "build x86 cli"
  build_x86_cli
  end
  begin "compare cli"
  compared=1
  "$root/tests/compare_cli.sh" "$BUILD_DIR/tools/vornalis-cli" "$cross_dir/tools/vornalis-cli" \
    "${emulator[@]}" | tee "$cross_dir/compare.log" || failed=1
  end
fi

echo
echo "== summary"
if [ "$built" -eq 0 ]; then
  echo "build: some $triplet targets failed to build (their tests fail as NOT_BUILT)"
  failed=1
fi
grep -E '^[0-9]+% tests passed' "$cross_dir/ctest.log" || echo "tests: no result"
if [ "$compared" -eq 1 ]; then
  echo "compare: $(tail -n 1 "$cross_dir/compare.log")"
else
  echo "compare: not run, the $triplet vornalis-cli did not build"
  failed=1
fi
for i in "${!phase_names[@]}"; do
  printf '%-20s %4d s\n' "${phase_names[$i]}" "${phase_times[$i]}"
done
exit "$failed"
