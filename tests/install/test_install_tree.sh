# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# `cmake --install` into an empty folder puts exactly the expected files under the
# prefix, the installed program answers from there, and AppStream accepts the tree.
set -euo pipefail

BUILD=${1:?usage: $0 BUILD_DIR EXPECTED_FILES}
EXPECTED=${2:?usage: $0 BUILD_DIR EXPECTED_FILES}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kestrava-install.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
# What the user installed stays listed.
[ ! -e "$BUILD/install_manifest.txt" ] || cp "$BUILD/install_manifest.txt" "$WORK/manifest"

DESTDIR="$WORK/root" cmake --install "$BUILD" --component kestrava --prefix /usr >"$WORK/log" ||
  { cat "$WORK/log" >&2; exit 1; }
[ ! -e "$BUILD/install_manifest.txt" ] || cmp -s "$BUILD/install_manifest.txt" "$WORK/manifest" ||
  { echo "FAIL: the test's install overwrote install_manifest.txt" >&2; exit 1; }
(cd "$WORK/root/usr" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$WORK/got"
LC_ALL=C sort "$EXPECTED" >"$WORK/want"
if ! diff -u "$WORK/want" "$WORK/got"; then
  echo "FAIL: the installed files differ from $EXPECTED (- expected, + installed)" >&2
  exit 1
fi

prefix="$WORK/root/usr"
[ -x "$prefix/bin/kestrava" ] || { echo "FAIL: bin/kestrava is not executable" >&2; exit 1; }
"$prefix/bin/kestrava" --version | head -n1 | grep -qx 'kestrava [0-9.]*' ||
  { echo "FAIL: the installed kestrava does not answer --version" >&2; exit 1; }
for gz in share/man/man6/kestrava.6.gz share/doc/kestrava/changelog.gz; do
  gzip -t "$prefix/$gz" || { echo "FAIL: $gz is no gzip file" >&2; exit 1; }
done
# The software centre's view of the tree: the metainfo with its desktop entry and icons.
appstreamcli validate-tree --no-net "$WORK/root" >"$WORK/appstream" 2>&1 ||
  { cat "$WORK/appstream" >&2; echo "FAIL: appstreamcli validate-tree" >&2; exit 1; }
echo "install tree: $(wc -l <"$WORK/got") files as expected"
