# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# In the saver the first mouse report only takes the place; any later one elsewhere,
# by a single pixel in one coordinate, ends it.
source "$(dirname "$0")/lib.sh" "$@"

# start X Y DX DY: the first report at X,Y, then a move by DX,DY.
cases=(
  "300 200 1 0"
  "300 200 0 1"
  "300 200 -1 0"
  "0 0 0 1"
)
for c in "${cases[@]}"; do
  read -r x y dx dy <<<"$c"
  note "first report at $x,$y, then a move by $dx,$dy"
  start_kestrava /s
  wait_window "Kestrava Screen Saver"
  xdotool mousemove --sync "$x" "$y"
  still_running 0.5 "the first mouse report, at $x,$y"
  xdotool click 1
  still_running 0.3 "a click at the first place"
  xdotool mousemove_relative --sync -- "$dx" "$dy"
  expect_exit_code 0
done
