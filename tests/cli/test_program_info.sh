# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# "--help" and "--version" as first arguments: printed on standard output with exit code 0,
# with no display and without touching a file; any other spelling is no such answer.
set -euo pipefail

KESTRAVA=${1:?usage: $0 PATH_TO_KESTRAVA}
VERSION=${2:?usage: $0 PATH_TO_KESTRAVA VERSION}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kestrava-cli.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# run ARGS...: the program with no display and an empty home; sets RC, OUT and ERR.
run() {
  RC=0
  env -i PATH="$PATH" HOME="$WORK/home" "$KESTRAVA" "$@" </dev/null >"$WORK/out" 2>"$WORK/err" || RC=$?
  OUT=$(cat "$WORK/out")
  ERR=$(cat "$WORK/err")
}

mkdir "$WORK/home"

# arguments | the first line printed
while IFS='|' read -r args first; do
  read -ra argv <<<"$args"
  run "${argv[@]}"
  [ "$RC" -eq 0 ] || fail "kestrava $args: exit code $RC"
  [ "${OUT%%$'\n'*}" = "$first" ] || fail "kestrava $args: first line \"${OUT%%$'\n'*}\", expected \"$first\""
  [ -z "$ERR" ] || fail "kestrava $args: wrote to standard error: $ERR"
done <<EOF_CASES
--help|Usage: kestrava [/s | /c | --root | -window-id ID | ARGUMENT]
--version|kestrava $VERSION
--help /c|Usage: kestrava [/s | /c | --root | -window-id ID | ARGUMENT]
--version --help|kestrava $VERSION
EOF_CASES

# The help names the modes and the file; the version's next line is the copyright.
run --help
for part in "  /s " "  /c " "--root" "-window-id ID" "XSCREENSAVER_WINDOW" "--version" \
  "kestrava/M_EARTH.DAT"; do
  grep -qF -- "$part" <<<"$OUT" || fail "--help does not mention \"$part\""
done
run --version
[ "$(sed -n 2p <<<"$OUT")" = "Copyright (C) 2026 the Kestrava team." ] || fail "--version: $OUT"

# Nothing was written: no settings folder, no lock.
[ -z "$(ls -A "$WORK/home")" ] || fail "files left in HOME: $(find "$WORK/home")"

# Other spellings go on to a run mode, which needs the display that is not there.
for arg in --Help -help --versio /s /c --root "-window-id 12"; do
  read -ra argv <<<"$arg"
  run "${argv[@]}"
  [ "$RC" -ne 0 ] || fail "kestrava $arg started without a display"
  [ -z "$OUT" ] || fail "kestrava $arg printed: $OUT"
  [ "${ERR##*$'\n'}" = "kestrava: cannot open the display: DISPLAY is not set" ] ||
    fail "kestrava $arg said: $ERR"
done
# A display named that is not there is named in the line.
ERR=$(env -i PATH="$PATH" HOME="$WORK/home" DISPLAY=:no-such-display "$KESTRAVA" /s 2>&1 </dev/null) || true
[ "$ERR" = 'kestrava: cannot open display ":no-such-display"' ] || fail "/s on :no-such-display said: $ERR"

[ "$failures" -eq 0 ] || exit 1
echo "program info: all cases passed"
