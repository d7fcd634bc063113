# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# The window mode and "/c" as a Wayland client: the window shows the animation, a click
# in it opens the dialog, and a close keeps the stored place, which the compositor does
# not tell, and the stored size while the compositor tiles the window; a floating one's
# size, as the user makes it, is stored. The dialog of "/c" takes keys from its first
# control on and a close stores the options; a compositor that goes away ends every mode
# as a close does, with exit code 0.
source "$(dirname "$0")/wayland.sh" "$1" 800x600
start_sway

note "the window shows the animation"
STORED="00 01 00 00 00 00 02 00 7b 00 41 01 60 01 f0 00"
write_settings "$STORED"
start_kestrava
wait_sway_window "Kestrava"
[ "$WOUT" = HEADLESS-1 ] && [ "$WFULL" = 0 ] || fail "the window is on $WOUT, full screen $WFULL"
wait_for 10 eval 'shot HEADLESS-1 "$WORK/window.ppm" &&
  shows_animation 10 "$WORK/window.ppm" "$WX" "$WY" "$WW" "$WH"' || true
shot HEADLESS-1 "$WORK/window.ppm"
read -r L _ _ _ STARS STRAY <<<"$(frame_stats "$WORK/window.ppm" "$WX" "$WY" "$WW" "$WH")"
[ "$L" != none ] && [ "$STARS" -ge 10 ] && [ "$STRAY" -eq 0 ] ||
  fail "the window shows no animation: $L, $STARS stars, $STRAY stray pixels"
note "a click in the window opens the dialog in its place"
pointer_at $((WX + WW / 2)) $((WY + WH / 2))
sway_msg seat - cursor press button1 >/dev/null
sway_msg seat - cursor release button1 >/dev/null
# The same window, titled as before, becomes the dialog.
wait_for 10 eval 'wait_sway_window Kestrava; [ "$WW $WH" = "326 369" ]' ||
  fail "no dialog: $(windows_of)"
[ "$(windows_of | wc -l)" -eq 1 ] || fail "more than the dialog shows: $(windows_of)"
sway_msg kill >/dev/null
expect_exit_code 0
# The compositor tells no place, and the tiled size is its own.
expect_settings "$STORED"

note "a floating window's size is the user's"
write_settings "$STORED"
start_kestrava
wait_sway_window "Kestrava"
TILED="$WW $WH"
# Floating, it has its own size again (for longer than a compositor takes to tile a
# window), from where the user sizes it.
sway_msg "[pid=$KPID] floating enable" >/dev/null
wait_for 10 eval 'wait_sway_window Kestrava; [ "$WW $WH" = "352 240" ]' ||
  fail "not at its own size when floating: $(windows_of)"
still_running 2.5 "floating"
# The outer size; the client is the frame's less.
sway_msg "[pid=$KPID] resize set 500 300" >/dev/null
wait_for 10 eval 'wait_sway_window Kestrava; [ "$WW $WH" != "$TILED" ] && [ "$WW" -le 500 ]' ||
  fail "not resized: $(windows_of)"
still_running 0.5 "the resize"
sway_msg kill >/dev/null
expect_exit_code 0
expect_settings "00 01 00 00 00 00 02 00 7b 00 41 01 $(le16 "$WW") $(le16 "$WH")"

note "the dialog: a space on its first control ticks \"Move Faster\", a close stores it"
rm -f "$SETTINGS"
start_kestrava /c
wait_sway_window "Kestrava Screen Saver"
[ "$WW $WH" = "326 369" ] || fail "the dialog's client is ${WW}x$WH"
still_running 0.5 "the dialog's start"
type_keys " "
still_running 0.5 "a space on the dialog"
sway_msg kill >/dev/null
expect_exit_code 0
expect_settings "01 01 00 00 00 01 01 00 32 00 32 00 60 00 96 00"

# compositor_ends MODE_ARGS TITLE: the compositor killed under the mode, which ends with
# exit code 0; sway starts again for what follows.
compositor_ends() {
  kill -KILL "$SWAY_PID"
  wait "$SWAY_PID" 2>/dev/null || true
  expect_exit_code 0
  # Qt's connection or the saver's own, whichever tells first.
  grep -Eq "Did the Wayland compositor die|connection to the Wayland compositor has ended" \
    "$WORK/kestrava.$KPID.log" ||
    fail "not ended by the compositor's end: $(cat "$WORK/kestrava.$KPID.log")"
  # A killed sway leaves its sockets behind.
  rm -f "$XDG_RUNTIME_DIR"/sway-ipc.*.sock "$XDG_RUNTIME_DIR"/wayland-* "$WORK/home/x-display"
  start_sway
}

note "the compositor killed under \"/c\" after a change: the change is stored"
rm -f "$SETTINGS"
start_kestrava /c
wait_sway_window "Kestrava Screen Saver"
still_running 0.5 "the dialog's start"
type_keys " "
still_running 0.5 "a space on the dialog"
compositor_ends
expect_settings "01 01 00 00 00 01 01 00 32 00 32 00 60 00 96 00"

note "and under the window mode and the saver"
write_settings "$STORED"
for mode in "" /s; do
  # shellcheck disable=SC2086 # no argument for the window mode
  start_kestrava $mode
  wait_for 10 eval '[ "$(windows_of | wc -l)" -ge 1 ]' || fail "no window for \"$mode\""
  still_running 0.5 "the start of \"$mode\""
  compositor_ends
  expect_settings "$STORED"
done
finish
