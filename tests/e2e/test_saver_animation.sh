# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# "/s" with stars and without cycling: screenshots a moment apart show the disc-cut
# picture in two places, stars around it, and black everywhere else.
source "$(dirname "$0")/lib.sh" "$@"

# Stars on in white and silver, no cycling, picture 1 (300 x 300).
write_settings "00 01 00 00 00 00 01 00 32 00 32 00 60 00 96 00"
start_kestrava /s
wait_window "Kestrava Screen Saver"
SAVER=$WIN
wait_geometry "$SAVER" 0 0 "$SCREEN_W" "$SCREEN_H"
wait_for 10 eval 'root_shot "$WORK/first.ppm" && shows_animation 30 "$WORK/first.ppm"' || true
FIRST_AT=$(frame_stats "$WORK/first.ppm" | cut -d' ' -f1,2)
wait_for 10 eval 'root_shot "$WORK/second.ppm" &&
  [ "$(frame_stats "$WORK/second.ppm" | cut -d" " -f1,2)" != "$FIRST_AT" ]' || true

read -r L1 T1 W1 H1 S1 X1 <<<"$(frame_stats "$WORK/first.ppm")"
read -r L2 T2 W2 H2 S2 X2 <<<"$(frame_stats "$WORK/second.ppm")"
note "first: picture at $L1,$T1 ${W1}x$H1, $S1 stars around, $X1 stray"
note "second: picture at $L2,$T2 ${W2}x$H2, $S2 stars around, $X2 stray"
[ "$L1" != none ] && [ "$L2" != none ] || fail "no picture on the screen"
for size in "$W1" "$H1" "$W2" "$H2"; do
  [ "$size" -ge 250 ] && [ "$size" -le 300 ] || fail "the picture measures ${W1}x$H1 and ${W2}x$H2"
done
[ "$L1,$T1" != "$L2,$T2" ] || fail "the picture did not move from $L1,$T1"
[ "$S1" -ge 30 ] && [ "$S2" -ge 30 ] || fail "too few stars: $S1 and $S2"
[ "$X1" -eq 0 ] && [ "$X2" -eq 0 ] || fail "$X1 and $X2 pixels away from the picture are not black or stars"
xdotool key space
expect_exit_code 0
finish
