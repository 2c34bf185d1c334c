#!/usr/bin/env bash
# Builds the Debian package from the build tree into a scratch folder, unpacks it and
# checks what apt would put on a teacher's machine: exactly the expected files, owned by
# root with the usual modes, man pages compressed and filled in, a changelog for this
# version, programs stripped, with no path into the build tree and still working, and the
# control fields apt resolves.
# usage: check_package.sh CPACK_CONFIG SCRATCH_DIR VERSION EXPECTED_FILES forbid|allow
# The last says whether the build tree's path may appear inside the programs.
set -euo pipefail

config="$1"
scratch="$2"
version="$3"
expected_files="$4"
build_paths="$5"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

rm -rf -- "$scratch"
mkdir -p -- "$scratch"
if ! cpack -G DEB --config "$config" -B "$scratch" >"$scratch/cpack.log" 2>&1; then
  cat -- "$scratch/cpack.log" >&2
  echo "FAIL: cpack did not build the package" >&2
  exit 1
fi

arch="$(dpkg --print-architecture)"
deb="$scratch/vornalis_${version}_${arch}.deb"
if [ ! -f "$deb" ]; then
  echo "FAIL: no $deb; the scratch folder holds:" >&2
  ls -- "$scratch" >&2
  exit 1
fi

# Control fields: name, version and architecture as apt matches them, and the Qt 6
# libraries among the dependencies, found by dpkg-shlibdeps.
field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
  local name="$1" want="$2" got
  got="$(field "$name")"
  [ "$got" = "$want" ] || fail "$name is '$got', expected '$want'"
}
expect_field Package vornalis
expect_field Version "$version"
expect_field Architecture "$arch"
case "$(field Section)" in
  education | science) ;;
  *) fail "Section '$(field Section)' is neither education nor science" ;;
esac
maintainer_form='^[^<]+ <[^@>]+@[^@>]+>$'
[[ "$(field Maintainer)" =~ $maintainer_form ]] ||
  fail "Maintainer '$(field Maintainer)' is not 'Name <address>'"
description="$(field Description)"
[ "$(printf '%s\n' "$description" | wc -l)" -gt 1 ] ||
  fail "Description has no long part: '$description'"
depends="$(field Depends)"
# Each as dpkg-shlibdeps writes it: the name with the lowest version the programs need.
depends_on() {
  tr ',' '\n' <<<"$depends" | sed 's/^ *//' |
    awk -v want="$1 (>= " 'index($0, want) == 1 { found = 1 } END { exit !found }'
}
for library in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libc6 libstdc++6; do
  depends_on "$library" || fail "Depends lacks '$library (>= ...)': $depends"
done

# What "apt install ./package.deb" does first: every dependency resolves on this machine.
if ! apt-get install --simulate "$deb" >"$scratch/apt-simulate.log" 2>&1; then
  cat -- "$scratch/apt-simulate.log" >&2
  fail "apt cannot install the package"
fi

# Contents as dpkg-deb lists them: "mode owner/group size date time ./path".
listing="$scratch/listing.txt"
dpkg-deb -c "$deb" >"$listing"
awk '$2 != "root/root" { print "FAIL: not owned by root: " $0; bad = 1 } END { exit bad }' \
  "$listing" >&2 || fail "entries not owned by root/root"
got_files="$(awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' "$listing" | LC_ALL=C sort)"
want_files="$(LC_ALL=C sort -- "$expected_files")"
if [ "$got_files" != "$want_files" ]; then
  fail "file list differs (< expected, > in the package):"
  diff <(printf '%s\n' "$want_files") <(printf '%s\n' "$got_files") >&2 || true
fi
# Every folder leads to an expected file: no empty include or lib folder comes along.
while read -r dir; do
  [ "$dir" = "/" ] && continue
  grep -q -F -- "$dir/" <<<"$want_files" || fail "unexpected folder $dir"
done < <(
  awk '$1 ~ /^d/ { p = $6; sub(/^\./, "", p); sub(/\/$/, "", p); print (p == "" ? "/" : p) }' \
    "$listing"
)
while read -r mode path; do
  case "$path" in
    */) want_mode="drwxr-xr-x" ;;
    ./usr/bin/*) want_mode="-rwxr-xr-x" ;;
    *) want_mode="-rw-r--r--" ;;
  esac
  [ "$mode" = "$want_mode" ] || fail "$path has mode $mode, expected $want_mode"
done < <(awk '{ print $1, $6 }' "$listing")

root="$scratch/root"
dpkg-deb -x "$deb" "$root"

for page in "$root"/usr/share/man/man1/*.1.gz; do
  name="$(basename "$page")"
  gzip -t -- "$page" || fail "$name is not gzip-compressed"
  text="$(zcat -- "$page")" || text=""
  if grep -q -F "@PROJECT_VERSION@" <<<"$text"; then
    fail "$name still holds @PROJECT_VERSION@"
  fi
  grep -q -F "Vornalis $version" <<<"$text" || fail "$name does not name version $version"
done

# The newest changelog entry is the version being packaged.
if zcat -- "$root/usr/share/doc/vornalis/changelog.gz" >"$scratch/changelog"; then
  changelog_version="$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" || true
  [ "$changelog_version" = "$version" ] ||
    fail "the changelog's newest entry is '$changelog_version', the package $version"
else
  fail "no readable changelog.gz"
fi

build_tree="$(dirname "$config")"
for program in "$root"/usr/bin/*; do
  name="$(basename "$program")"
  if readelf -d "$program" | grep -E 'R(UN)?PATH' >/dev/null; then
    fail "$name has an RPATH or RUNPATH"
  fi
  if readelf -S "$program" | grep -F '.debug_info' >/dev/null; then
    fail "$name is not stripped"
  fi
  if [ "$build_paths" = forbid ] && grep -q -a -F -- "$build_tree" "$program"; then
    fail "$name holds the build tree's path"
  fi
done
# The stripped program from the package still computes the default figure.
first_line="$("$root/usr/bin/vornalis-cli" segments | head -n 1)" || true
[[ "$first_line" =~ ^count\ [1-9][0-9]*$ ]] ||
  fail "vornalis-cli from the package printed '$first_line', not 'count N'"

# The metainfo together with the desktop entry it launches, as a software centre reads them.
appstreamcli validate-tree --no-net "$root" >"$scratch/validate-tree.log" 2>&1 || {
  cat -- "$scratch/validate-tree.log" >&2
  fail "appstreamcli validate-tree failed on the unpacked package"
}

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed for $deb" >&2
  exit 1
fi
echo "ok: $deb ($(stat -c %s -- "$deb") bytes)"
