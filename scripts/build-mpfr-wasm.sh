#!/usr/bin/env bash
# Builds GNU MPFR for wasm from Debian's own sources, with the mini-gmp of GMP's source tree,
# and installs it into DEST (include/, lib/). Does nothing when DEST already holds it.
#
#   scripts/build-mpfr-wasm.sh DEST
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 DEST" >&2
  exit 2
fi
mkdir -p "$1"
dest="$(cd "$1" && pwd)"
if [ -f "$dest/lib/libmpfr.a" ] && [ -f "$dest/include/mpfr.h" ] &&
  [ -f "$dest/include/mini-gmp.h" ]; then
  exit 0
fi

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# emcc runs its tools under node and needs acorn from Debian's node modules.
export NODE_PATH=/usr/share/nodejs

# apt-get source needs a deb-src entry; Debian 12's default sources have none.
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  $sudo tee /etc/apt/sources.list.d/vornalis-deb-src.sources >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  $sudo apt-get update -qq
fi

work="$dest/src"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
# Only the unpacked trees are needed, not a build of the packages.
if ! apt-get source -qq --download-only gmp mpfr4 >/dev/null; then
  # A deb-src entry whose lists were never fetched.
  $sudo apt-get update -qq
  apt-get source -qq --download-only gmp mpfr4 >/dev/null
fi
for dsc in gmp_*.dsc mpfr4_*.dsc; do
  dpkg-source --no-check -x "$dsc" >/dev/null
done
gmp_dir=$(find "$work" -maxdepth 1 -type d -name 'gmp-*' | head -n1)
mpfr_dir=$(find "$work" -maxdepth 1 -type d -name 'mpfr4-*' | head -n1)

mkdir -p "$work/build"
cd "$work/build"
emconfigure "$mpfr_dir/configure" --host=wasm32-unknown-emscripten --build=x86_64-pc-linux-gnu \
  --prefix="$dest" --disable-shared --enable-static --with-mini-gmp="$gmp_dir/mini-gmp" \
  --disable-float128 --disable-decimal-float >configure.log 2>&1 ||
  {
    tail -n 40 configure.log >&2
    exit 1
  }
emmake make -C src -j"$(nproc)" >make.log 2>&1 || {
  tail -n 40 make.log >&2
  exit 1
}
emmake make -C src install >install.log 2>&1 || {
  tail -n 40 install.log >&2
  exit 1
}
# mpfr.h names gmp_randstate_t, which mini-gmp does not declare; nothing here draws random
# numbers, so an opaque type does.
cp "$gmp_dir/mini-gmp/mini-gmp.h" "$dest/include/mini-gmp.h"
cat >>"$dest/include/mini-gmp.h" <<'TYPEDEF'

#ifndef VORNALIS_GMP_RANDSTATE
#define VORNALIS_GMP_RANDSTATE
typedef struct { void *state; } __gmp_randstate_struct;
typedef __gmp_randstate_struct gmp_randstate_t[1];
#endif
TYPEDEF
rm -rf "$work"
