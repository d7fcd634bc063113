# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# The window mode at its stored place on a 640 x 480 screen, with a 400 x 400 client: a
# place that leaves the window partly off the screen but its title bar in reach is kept
# to the pixel, also by the next save; one where no part of the title bar could be
# grabbed brings all of it onto the screen, and the next save stores that place.
source "$(dirname "$0")/lib.sh" "$1" 640x480x24

OPTIONS="00 01 00 00 00 01 01 00"
# stored place | kept
cases=("120 80|yes" "-50 100|yes" "-50 -50|no" "-5 -30|no" "-1000 -1000|no")
for c in "${cases[@]}"; do
  IFS='|' read -r place kept <<<"$c"
  read -r left top <<<"$place"
  note "stored at $left,$top"
  write_settings "$OPTIONS $(le16 "$left") $(le16 "$top") $(le16 400) $(le16 400)"
  start_kestrava
  wait_window "Kestrava"
  sleep 0.3
  geometry "$WIN"
  if [ "$kept" = yes ]; then
    [ "$FX $FY" = "$left $top" ] || fail_later "$place: the frame is at $FX,$FY"
  else
    # The title bar is the frame above the client area.
    [ "$FX" -ge 0 ] && [ "$FY" -ge 0 ] && [ $((FX + FW)) -le "$SCREEN_W" ] && [ "$Y" -le "$SCREEN_H" ] ||
      fail_later "$place: the title bar at $FX,$FY ${FW}x$((Y - FY)) is not all on the screen"
  fi
  xdotool windowactivate --sync "$WIN" key alt+F4
  expect_exit_code 0
  expect_settings "$OPTIONS $(le16 "$FX") $(le16 "$FY") $(le16 "$W") $(le16 "$H")"
done
finish
