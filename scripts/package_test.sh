#!/usr/bin/env bash
# The Debian package's round trip on this machine, as root: build the package from the
# build folder, install it with apt-get, run the installed /usr/bin/kestrava /c on a
# private Xvfb with openbox and check that its dialog appears and saves, then purge the
# package and check that none of its files is left.
#
#   scripts/package_test.sh [BUILD_DIR]      (default: build, after ./scripts/setup.sh test)
#
# This installs and removes a system package, so it is no part of the CTest suite.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
BUILD=$(realpath "${1:-build}")

[ "$(id -u)" -eq 0 ] || { echo "package_test: needs root (it installs a package)" >&2; exit 2; }
if dpkg-query -W -f='${Status}' kestrava 2>/dev/null | grep -q "installed"; then
  echo "package_test: a kestrava package is installed already; remove it first" >&2
  exit 2
fi

PKG_DIR=$(mktemp -d "${TMPDIR:-/tmp}/kestrava-package.XXXXXX")
chmod 755 "$PKG_DIR"  # apt reads the file as its own unprivileged user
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

step "building the package"
cmake --build "$BUILD" >/dev/null
(cd "$BUILD" && cpack -G DEB -B "$PKG_DIR" >"$PKG_DIR/cpack.log" 2>&1) ||
  { cat "$PKG_DIR/cpack.log" >&2; die "cpack failed"; }
DEB=$(ls "$PKG_DIR"/kestrava_*.deb)
step "$(basename "$DEB"): Depends: $(dpkg-deb -f "$DEB" Depends)"

step "apt-get install ./$(basename "$DEB")"
installed=yes
(cd "$PKG_DIR" && DEBIAN_FRONTEND=noninteractive apt-get install -y -q "./$(basename "$DEB")" \
  >"$PKG_DIR/install.log" 2>&1) || { cat "$PKG_DIR/install.log" >&2; die "apt-get install failed"; }
mapfile -t FILES < <(dpkg-query -L kestrava | while read -r f; do [ -d "$f" ] || echo "$f"; done)
step "installed ${#FILES[@]} files"
[ -x /usr/bin/kestrava ] || die "/usr/bin/kestrava is not there"
/usr/bin/kestrava --version | head -n1 | grep -q '^kestrava ' || die "kestrava --version"
# The manual page is found by name and renders without a warning.
[ "$(man -w kestrava)" = /usr/share/man/man6/kestrava.6.gz ] || die "man -w kestrava: $(man -w kestrava)"
[ -z "$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings kestrava 2>&1 >/dev/null)" ] ||
  die "man kestrava warns: $(LC_ALL=C.UTF-8 man --warnings kestrava 2>&1 >/dev/null)"

step "the installed /usr/bin/kestrava /c on Xvfb with openbox"
(
  # The desktop tests' harness, pointed at the installed program.
  source tests/e2e/lib.sh /usr/bin/kestrava
  start_kestrava /c
  wait_window "Kestrava Screen Saver" 20
  geometry "$WIN"
  [ "$W $H" = "326 369" ] || fail "dialog client ${W}x$H"
  grep -q "Save & Exit" <<<"$(screen_text "$WIN")" || fail "no \"Save & Exit\" on the dialog"
  click_at "$WIN" 250 49
  expect_exit_code 0
  expect_settings "$DEFAULT_SETTINGS"
  note "the dialog appeared, and \"Save && Exit\" saved the defaults"
) || die "the installed program's dialog"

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
echo "package_test: 1 passed, 0 failed"
