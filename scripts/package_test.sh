#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# The Debian package, built the distribution's way and tried on this machine, as root:
# dpkg-buildpackage builds it twice from clean copies of the source in two different
# folders, and the two builds must give byte-identical packages; lintian (-I -E
# --pedantic) finds nothing in them; what the package holds and depends on is checked;
# apt-get installs it, hardening-check judges the installed program, autopkgtest runs
# the package's own tests (debian/tests) against it; last it is purged, and none of its
# files may be left.
#
#   scripts/package_test.sh
#
# The copies hold the tracked files as the working tree has them. This installs and
# removes a system package, so it is no part of the CTest suite.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
SOURCE=$PWD

[ "$(id -u)" -eq 0 ] || { echo "package_test: needs root (it installs a package)" >&2; exit 2; }
if dpkg-query -W -f='${Status}' kestrava 2>/dev/null | grep -q "installed"; then
  echo "package_test: a kestrava package is installed already; remove it first" >&2
  exit 2
fi

PKG_DIR=$(mktemp -d "${TMPDIR:-/tmp}/kestrava-package.XXXXXX")
chmod 755 "$PKG_DIR"  # apt reads the package as its own unprivileged user
installed=""
finish_package() {
  local rc=$?
  if [ -n "$installed" ] && dpkg-query -W kestrava >/dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -q kestrava >/dev/null 2>&1 || true
  fi
  rm -rf "$PKG_DIR"
  exit "$rc"
}
trap finish_package EXIT

step() { echo "package_test: $*"; }
die() {
  echo "package_test: FAIL: $*" >&2
  exit 1
}

# build FOLDER: a clean copy of the source in FOLDER, and the package built there; the
# packages land beside the copy. The build takes as many jobs as CMake builds are given
# (CMAKE_BUILD_PARALLEL_LEVEL), else one a processor.
TREE=$(git stash create)
TREE=${TREE:-HEAD}
build() {
  local folder=$PKG_DIR/$1
  mkdir -p "$folder"
  git archive --prefix=src/ "$TREE" | tar -x -C "$folder"
  (cd "$folder/src" && DEB_BUILD_OPTIONS="parallel=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
    dpkg-buildpackage -us -uc -b >"$folder/build.log" 2>&1) ||
    { tail -n 40 "$folder/build.log" >&2; die "dpkg-buildpackage in $folder/src"; }
}
step "dpkg-buildpackage -us -uc -b, twice, in two folders"
build first
# The second in another time zone, locale and umask too.
(umask 0002 && TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 build second/elsewhere)
for deb in "$PKG_DIR"/first/*.deb; do
  cmp "$deb" "$PKG_DIR/second/elsewhere/$(basename "$deb")" ||
    die "$(basename "$deb") differs between the two builds"
  step "$(basename "$deb"): the two builds are byte-identical"
done
DEB=$(ls "$PKG_DIR"/first/kestrava_*.deb)

step "lintian -I -E --pedantic"
# lintian warns on standard error that it runs as root; that is no finding.
lintian -I -E --pedantic --fail-on error,warning,info,pedantic "$PKG_DIR"/first/*.changes \
  >"$PKG_DIR/lintian" 2>&1 || { cat "$PKG_DIR/lintian" >&2; die "lintian"; }
grep -v 'running with root privileges' "$PKG_DIR/lintian" && die "lintian reports the lines above"
step "lintian: no tag"

depends=$(dpkg-deb -f "$DEB" Depends)
step "Depends: $depends"
names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for lib in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 libwayland-client0 qt6-wayland \
  qt6-base-abi; do
  grep -qxF "$lib" <<<"$names" || die "Depends lacks $lib"
done
# Exactly the files of an installation under /usr, the program stripped.
dpkg-deb --fsys-tarfile "$DEB" | tar -t | grep -v '/$' | sed 's|^\./usr/||' | LC_ALL=C sort \
  >"$PKG_DIR/files"
diff -u <(LC_ALL=C sort tests/install/expected_files.txt) "$PKG_DIR/files" ||
  die "the package's files differ from tests/install/expected_files.txt"
dpkg-deb --fsys-tarfile "$DEB" | tar -xO ./usr/bin/kestrava >"$PKG_DIR/kestrava"
file -b "$PKG_DIR/kestrava" | grep -q ', stripped' || die "usr/bin/kestrava is not stripped"

step "apt-get install ./$(basename "$DEB")"
installed=yes
(cd "$PKG_DIR/first" && DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./$(basename "$DEB")" \
  >"$PKG_DIR/install.log" 2>&1) || { cat "$PKG_DIR/install.log" >&2; die "apt-get install failed"; }
mapfile -t FILES < <(dpkg-query -L kestrava | while read -r f; do [ -d "$f" ] || echo "$f"; done)
step "installed ${#FILES[@]} files"
/usr/bin/kestrava --version | head -n1 | grep -q '^kestrava ' || die "kestrava --version"
# The manual page is found by name and renders without a warning.
[ "$(man -w kestrava)" = /usr/share/man/man6/kestrava.6.gz ] || die "man -w kestrava: $(man -w kestrava)"
[ -z "$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings kestrava 2>&1 >/dev/null)" ] ||
  die "man kestrava warns: $(LC_ALL=C.UTF-8 man --warnings kestrava 2>&1 >/dev/null)"

step "hardening-check /usr/bin/kestrava"
bash tests/install/test_hardening.sh /usr/bin/kestrava || die "the installed program's hardening"

step "autopkgtest -- null"
autopkgtest "$DEB" "$PKG_DIR/first/src" -- null >"$PKG_DIR/autopkgtest.log" 2>&1 ||
  { cat "$PKG_DIR/autopkgtest.log" >&2; die "autopkgtest"; }
sed -n '/@@@@ summary/,$p' "$PKG_DIR/autopkgtest.log" | grep -E '^[^ ]+ +(PASS|FAIL|SKIP|FLAKY)'

step "apt-get purge kestrava"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q kestrava >"$PKG_DIR/purge.log" 2>&1 ||
  { cat "$PKG_DIR/purge.log" >&2; die "apt-get purge failed"; }
installed=""
! dpkg-query -W -f='${Status}' kestrava 2>/dev/null | grep -q "installed" || die "still installed"
left=()
for f in "${FILES[@]}"; do [ ! -e "$f" ] && [ ! -L "$f" ] || left+=("$f"); done
for d in /usr/share/doc/kestrava; do [ ! -e "$d" ] || left+=("$d"); done
[ ${#left[@]} -eq 0 ] || die "left behind: ${left[*]}"
step "removed: none of the ${#FILES[@]} files is left"
echo "package_test: passed"
