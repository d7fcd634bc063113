# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# The README's commands that change a user's files, run as written there: the XScreenSaver
# recipe adds Kestrava once however often it runs, and the uninstall from the manifest
# leaves nothing of Kestrava's, no empty folder of its own, and everything else.
set -euo pipefail

BUILD=${1:?usage: $0 BUILD_DIR README}
README=${2:?usage: $0 BUILD_DIR README}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kestrava-readme.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# commands PATTERN: the README's command lines from the first matching one to the end of
# that block, without the root prompt.
commands() {
  awk -v pattern="$1" '
    index($0, pattern) { on = 1 }
    on && !/^    / { exit }
    on { sub(/^    (# )?/, ""); print }' "$README"
}

# --- XScreenSaver's list of programs ---
recipe=$(commands "grep -q 'kestrava --root'")
[ -n "$recipe" ] || fail "no XScreenSaver recipe in the README"
mkdir "$WORK/home"
printf '%s\n' 'timeout:	0:10:00' 'programs:								      \' \
  '				maze -root				    \n\' \
  '  GL:				superquadrics -root			    \n\' '' 'pointerHysteresis:	10' \
  >"$WORK/home/.xscreensaver"
for run in 1 2; do HOME="$WORK/home" bash -c "$recipe"; done
entries=$(grep -c 'kestrava --root' "$WORK/home/.xscreensaver" || true)
[ "$entries" -eq 1 ] || fail "two runs of the recipe leave $entries entries"
grep -qx '  kestrava --root \\n\\' "$WORK/home/.xscreensaver" ||
  fail "the entry is not a line of the list: $(cat "$WORK/home/.xscreensaver")"
[ "$(sed -n '3p' "$WORK/home/.xscreensaver")" = '  kestrava --root \n\' ] ||
  fail "the entry is not the first of the list"

# --- the uninstall from the manifest ---
prefix="$WORK/prefix"
# Another program's files in the folders Kestrava shares.
mkdir -p "$prefix/share/doc/other" "$prefix/share/applications" "$prefix/bin"
touch "$prefix/share/doc/other/README" "$prefix/share/applications/other.desktop"
cmake --install "$BUILD" --component kestrava --prefix "$prefix" >"$WORK/log" ||
  { cat "$WORK/log" >&2; exit 1; }
# What cmake's manifest lists: every file and link installed, the others' excepted.
find "$prefix" \( -type f -o -type l \) ! -path '*/other*' | sort >"$WORK/install_manifest.txt"
uninstall=$(commands "rm -f < build/install_manifest.txt" |
  sed "s|build/install_manifest.txt|$WORK/install_manifest.txt|g")
[ "$(wc -l <<<"$uninstall")" -eq 2 ] || fail "the uninstall is not two commands: $uninstall"
bash -c "$uninstall" || fail "the uninstall commands failed"
left=$(find "$prefix" -path '*/other*' -prune -o \( -type f -o -type l \) -print)
[ -z "$left" ] || fail "files left: $left"
ours=$(find "$prefix" -type d \( -name kestrava -o -name xscreensaver -o -name screensavers \))
[ -z "$ours" ] || fail "folders of ours left: $ours"
[ -f "$prefix/share/doc/other/README" ] && [ -f "$prefix/share/applications/other.desktop" ] &&
  [ -d "$prefix/bin" ] || fail "the uninstall removed another program's files or a shared folder"

[ "$failures" -eq 0 ] || exit 1
echo "README commands: as described"
