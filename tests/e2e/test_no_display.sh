# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# Without a display to open the program cannot start: one line on standard error names
# the display, no file is touched, and the exit code is 1. Qt's offscreen platform needs
# no display and starts as ever.
source "$(dirname "$0")/lib.sh" "$@"

# The X server of lib.sh is only to be sure that none of these reaches it.
NONE=":999"
! xdpyinfo -display "$NONE" >/dev/null 2>&1 || skip "a display $NONE exists here"

# what the line names | the command
cases=(
  "DISPLAY|env -u DISPLAY $KESTRAVA"
  "$NONE|env DISPLAY=$NONE $KESTRAVA /s"
  "$NONE|env -u DISPLAY $KESTRAVA -display $NONE /c"
  "$NONE|env DISPLAY=$NONE QT_QPA_PLATFORM=xcb $KESTRAVA"
)
for c in "${cases[@]}"; do
  named=${c%%|*}
  read -r -a command <<<"${c#*|}"
  note "${command[*]}"
  code=0
  timeout 20 "${command[@]}" >"$WORK/out" 2>"$WORK/err" || code=$?
  [ "$code" -eq 1 ] || fail "exit code $code, expected 1; it said: $(cat "$WORK/err")"
  [ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "$(wc -l <"$WORK/err") lines on stderr: $(cat "$WORK/err")"
  grep -qF -- "$named" "$WORK/err" || fail "the message does not name $named: $(cat "$WORK/err")"
  [ ! -s "$WORK/out" ] || fail "output on stdout: $(cat "$WORK/out")"
  [ -z "$(ls -A "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" | grep -v ':$')" ] ||
    fail "files were made: $(ls -AR "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR")"
done

note "offscreen, without a display"
env -u DISPLAY QT_QPA_PLATFORM=offscreen "$KESTRAVA" /s >"$WORK/offscreen.log" 2>&1 &
OFFSCREEN=$!
PIDS=("$OFFSCREEN" "${PIDS[@]}")
wait_for 10 eval '[ -e "$SETTINGS_DIR" ]' || true
kill -0 "$OFFSCREEN" 2>/dev/null || fail "the offscreen saver ended: $(cat "$WORK/offscreen.log")"
[ -e "$SETTINGS_DIR" ] || fail "the offscreen saver did not start: no settings folder"
