# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# "/s" on a Wayland compositor with two outputs: full screen on each, the animation on the
# first and black on the other, no pointer on either; a typed character or a moved
# pointer (after its first report, on either output) ends it with exit code 0, and the
# settings are written as on X11.
source "$(dirname "$0")/wayland.sh" "$1" 800x600
start_sway
add_output 640 480 800

# start_saver: the saver, full screen on the first output, a black cover on the second.
start_saver() {
  start_kestrava /s
  wait_sway_window "Kestrava Screen Saver"
  [ "$WOUT $WX $WY $WW $WH $WFULL" = "HEADLESS-1 0 0 800 600 1" ] ||
    fail "the saver is not full screen on the first output: $WOUT $WX $WY $WW $WH $WFULL"
  wait_for 10 eval '[ "$(windows_of | wc -l)" -eq 2 ]' || fail "no cover: $(sway_windows)"
  local cover
  cover=$(windows_of | awk -F'\t' '$3 == "HEADLESS-2"')
  [ "$(cut -f4,5 <<<"$cover")" = "$(printf '800 0 640 480\t1')" ] ||
    fail "the second output is not covered full screen: $cover"
}

note "the animation on the first output, black on the second"
rm -f "$SETTINGS"
start_saver
wait_for 10 eval 'shot HEADLESS-1 "$WORK/first.ppm" && shows_animation 30 "$WORK/first.ppm"' || true
shot HEADLESS-1 "$WORK/first.ppm"
read -r L _ _ _ STARS STRAY <<<"$(frame_stats "$WORK/first.ppm")"
[ "$L" != none ] && [ "$STARS" -ge 30 ] && [ "$STRAY" -eq 0 ] ||
  fail "the first output shows no animation: $L, $STARS stars, $STRAY stray pixels"
shot HEADLESS-2 "$WORK/second.ppm" -c
[ "$(brightest "$WORK/second.ppm")" = 0 ] || fail "the second output is not all black"

note "no pointer shows on the cover, and its first report ends nothing"
# Entering a window reports no place on Wayland; a move does.
pointer_at 1000 200
pointer_by 5 0
still_running 0.7 "the pointer's first report"
shot HEADLESS-2 "$WORK/cover.ppm" -c
[ "$(brightest "$WORK/cover.ppm")" = 0 ] || fail "a pointer shows on the cover"

note "nor on the first output"
pointer_at 3 3
still_running 0.5 "the pointer's move back"
# The pointer's place is black there unless the picture passes by.
shot HEADLESS-1 "$WORK/pointer.ppm" -c
read -r L T W H _ <<<"$(frame_stats "$WORK/pointer.ppm" 0 0 40 40)"
[ "$L" = none ] || fail "a pointer shows on the saver ($L $T $W $H)"

note "a moved pointer ends it, and the settings are written"
pointer_by 10 0
expect_exit_code 0
expect_settings "$DEFAULT_SETTINGS"

note "a typed character ends it"
write_settings "01 00 00 00 00 01 04 00 32 00 32 00 60 00 96 00"
start_saver
still_running 0.5 "the start"
type_keys a
expect_exit_code 0
expect_settings "01 00 00 00 00 01 04 00 32 00 32 00 60 00 96 00"

note "Qt's scale over the output's: Qt's window shows it, the same way"
# The saver's own window takes the output's scale, which is not Qt's here.
export QT_SCALE_FACTOR=2
start_saver
unset QT_SCALE_FACTOR
WAKES=$(qt_reader_wakes)
wait_for 10 eval 'shot HEADLESS-1 "$WORK/scaled.ppm" && [ "$(brightest "$WORK/scaled.ppm")" != 0 ]' ||
  fail "the first output shows nothing"
sleep 1
[ $(($(qt_reader_wakes) - WAKES)) -ge 10 ] || fail "not Qt's window: its connection is quiet"
type_keys a
expect_exit_code 0
finish
