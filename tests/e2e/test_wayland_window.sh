# The window mode and "/c" as a Wayland client: the window shows the animation, a click
# in it opens the dialog, and a close by the compositor stores the window's client size;
# the dialog of "/c" takes keys from its first control on and a close stores the options.
source "$(dirname "$0")/wayland.sh" "$1" 800x600
start_sway

note "the window shows the animation"
write_settings "00 01 00 00 00 00 02 00 32 00 32 00 60 00 96 00"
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
WINDOW_SIZE="$(le16 "$WW") $(le16 "$WH")"
pointer_at $((WX + WW / 2)) $((WY + WH / 2))
sway_msg seat - cursor press button1 >/dev/null
sway_msg seat - cursor release button1 >/dev/null
# The same window, titled as before, becomes the dialog.
wait_for 10 eval 'wait_sway_window Kestrava; [ "$WW $WH" = "326 369" ]' ||
  fail "no dialog: $(windows_of)"
[ "$(windows_of | wc -l)" -eq 1 ] || fail "more than the dialog shows: $(windows_of)"
sway_msg kill >/dev/null
expect_exit_code 0
# The compositor tells no place; the window's size is the one it gave.
read -r -a bytes <<<"$(settings_hex)"
[ "${bytes[*]:0:8}" = "00 01 00 00 00 00 02 00" ] || fail "the options changed: $(settings_hex)"
[ "${bytes[*]:12:4}" = "$WINDOW_SIZE" ] ||
  fail "the stored client size is not the window's ($WINDOW_SIZE): $(settings_hex)"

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
finish
