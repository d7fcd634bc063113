# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# "/s" under Wine on a screen of 192 DPI (the prefix's LogPixels): the saver covers the
# whole screen and draws in the program's 96-DPI pixels, each shown as a 2 x 2 block of
# the screen's (nearest neighbour, so the picture and the stars keep their size and stay
# crisp), with stars in every quarter of the screen; a typed key ends it.
source "$(dirname "$0")/e2e_lib.sh" "$@"
start_x

desktop='HKCU\Control Panel\Desktop'
restore_dpi() {
  local rc=$?
  wine reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1 || true
  (exit "$rc")
  wine_cleanup
}
trap restore_dpi EXIT
wine reg add "$desktop" /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1 ||
  fail "could not set LogPixels"
wineserver -w

# Blocks that are not one colour, and the lit 16 x 16 cells in each quarter of the screen.
blocks_and_quarters() {
  import -silent -window root -depth 8 "$WORK/screen.ppm"
  echo "$(python3 "$E2E_DIR/uneven_blocks.py" "$WORK/screen.ppm" 2)" \
    "$(python3 "$(dirname "$0")/screen_cells.py" lit-quarters "$WORK/screen.ppm")"
}

start_kestrava /s
wait_window "Kestrava Screen Saver" "$WINE_START"
SAVER=$WIN
wait_geometry "$SAVER" 0 0 "$SCREEN_W" "$SCREEN_H"
# Every quarter lit: the stars of the first scene are all drawn.
wait_for 10 eval 'read -r _ q1 q2 q3 q4 < <(blocks_and_quarters) &&
  [ "$q1" -ge 5 ] && [ "$q2" -ge 5 ] && [ "$q3" -ge 5 ] && [ "$q4" -ge 5 ]' || true
read -r mixed q1 q2 q3 q4 < <(blocks_and_quarters)
note "$mixed blocks of two colours; lit cells by quarter: $q1 $q2 $q3 $q4"
[ "$mixed" -eq 0 ] || fail_later "$mixed 2 x 2 blocks are not one colour"
for q in "$q1" "$q2" "$q3" "$q4"; do
  [ "$q" -ge 5 ] || fail_later "a quarter of the screen is dark ($q1 $q2 $q3 $q4)"
done
xdotool windowfocus --sync "$SAVER"
xdotool type x
expect_exit_code 0 10
finish
