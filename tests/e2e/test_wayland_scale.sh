# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# On a Wayland output at scale 2 the program draws in logical pixels and each of them
# reaches the screen as a whole 2 × 2 block: a twinkled star and a moved picture leave
# no old pixels behind, in "/s" and in the window mode.
source "$(dirname "$0")/wayland.sh" "$1" 1280x960
start_sway 2
LOGICAL_W=$((SCREEN_W / 2))
LOGICAL_H=$((SCREEN_H / 2))

# expect_clean SHOT X Y W H: the part of the shot (in the output's pixels) is the
# program's picture scaled: whole blocks, one picture's box at most, nothing beside it.
expect_clean() {
  local shot=$1 x=$2 y=$3 w=$4 h=$5 uneven
  uneven=$(uneven_blocks "$shot" 2 "$x" "$y" "$w" "$h")
  [ "$uneven" -eq 0 ] || fail_later "$uneven blocks of 2 × 2 pixels are not of one colour"
  convert "$shot" -crop "${w}x$h+$x+$y" +repage -sample 50% "$WORK/logical.ppm"
  read -r L T W H STARS STRAY <<<"$(frame_stats "$WORK/logical.ppm")"
  [ "$L" != none ] || fail_later "no picture shown"
  # The largest picture is 325 × 185, the tallest 300 × 300: an old one left beside the
  # new makes the box larger.
  [ "$L" = none ] || { [ "$W" -le 325 ] && [ "$H" -le 300 ] && [ "$STRAY" -eq 0 ]; } ||
    fail_later "old pixels: the picture's box is ${W}x$H at $L,$T, $STRAY stray pixels"
  note "  picture ${W}x$H at $L,$T, $STARS stars"
}

# drawn SHOT X Y W H: the part shows the program's drawing, mostly black, and no longer
# the compositor's grey of a frame before the window's first.
drawn() {
  [ "$(brightest "$1")" != 0 ] &&
    [ "$(convert "$1" -crop "${4}x$5+$2+$3" -threshold 0 -format '%[fx:mean < 0.5]' info:)" = 1 ]
}

note "the saver at scale 2"
write_settings "01 01 00 01 00 01 01 00 32 00 32 00 60 00 96 00"
start_kestrava /s
wait_sway_window "Kestrava Screen Saver"
[ "$WX $WY $WW $WH $WFULL" = "0 0 $LOGICAL_W $LOGICAL_H 1" ] ||
  fail "the saver is not full screen in logical pixels: $WX $WY $WW $WH $WFULL"
for i in 1 2 3 4; do
  wait_for 5 eval 'shot HEADLESS-1 "$WORK/saver$i.ppm" &&
    ! cmp -s "$WORK/saver$i.ppm" "$WORK/saver$((i - 1)).ppm" &&
    drawn "$WORK/saver$i.ppm" 0 0 "$SCREEN_W" "$SCREEN_H"' || true
  expect_clean "$WORK/saver$i.ppm" 0 0 "$SCREEN_W" "$SCREEN_H"
done
type_keys a
expect_exit_code 0

note "the window at scale 2"
start_kestrava
wait_sway_window "Kestrava"
for i in 1 2; do
  wait_for 5 eval 'shot HEADLESS-1 "$WORK/window$i.ppm" &&
    ! cmp -s "$WORK/window$i.ppm" "$WORK/window$((i - 1)).ppm" &&
    drawn "$WORK/window$i.ppm" $((2 * WX)) $((2 * WY)) $((2 * WW)) $((2 * WH))' || true
  expect_clean "$WORK/window$i.ppm" $((2 * WX)) $((2 * WY)) $((2 * WW)) $((2 * WH))
done
sway_msg kill >/dev/null
expect_exit_code 0
finish
