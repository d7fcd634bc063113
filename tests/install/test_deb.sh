# The Debian package as CPack makes it: lintian finds no error and no warning, its
# dependencies are the ones dpkg-shlibdeps computes from the executable and Qt's Wayland
# plugin, and it holds exactly the files of an installation under /usr.
set -euo pipefail

BUILD=${1:?usage: $0 BUILD_DIR EXPECTED_FILES}
EXPECTED=${2:?usage: $0 BUILD_DIR EXPECTED_FILES}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kestrava-deb.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

(cd "$BUILD" && cpack -G DEB -B "$WORK" >"$WORK/cpack.log" 2>&1) || { cat "$WORK/cpack.log" >&2; exit 1; }
debs=("$WORK"/kestrava_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { cat "$WORK/cpack.log" >&2; exit 1; }
DEB=${debs[0]}
echo "package: $(basename "$DEB"), $(stat -c %s "$DEB") bytes"

# lintian warns that it runs as root; that is no finding about the package.
if ! lintian --fail-on error,warning "$DEB" >"$WORK/lintian" 2>&1; then
  fail "lintian:"
  cat "$WORK/lintian" >&2
fi
grep -E '^[EW]: ' "$WORK/lintian" && fail "lintian reports the lines above"

depends=$(dpkg-deb -f "$DEB" Depends)
echo "Depends: $depends"
names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for lib in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 libwayland-client0 qt6-wayland \
  qt6-base-abi; do
  grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib"
done

dpkg-deb --fsys-tarfile "$DEB" | tar -t | grep -v '/$' | sed 's|^\./usr/||' | LC_ALL=C sort >"$WORK/got"
LC_ALL=C sort "$EXPECTED" >"$WORK/want"
diff -u "$WORK/want" "$WORK/got" || fail "the package's files differ from $EXPECTED"

dpkg-deb --fsys-tarfile "$DEB" | tar -xO ./usr/bin/kestrava >"$WORK/kestrava"
file -b "$WORK/kestrava" | grep -q ', stripped' || fail "usr/bin/kestrava is not stripped"

[ "$failures" -eq 0 ] || exit 1
echo "package: clean"
