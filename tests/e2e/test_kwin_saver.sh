# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# "/s" on a headless KWin: one active full-screen window, the animation drawn on the
# screen, and a key typed through KWin's fake input ends it with exit code 0.
source "$(dirname "$0")/kwin.sh" "$1" 1024x768
start_kwin

rm -f "$SETTINGS"
start_kestrava /s
wait_kwin_window "Kestrava Screen Saver"
[ "$WX $WY $WW $WH $WFULL $WACTIVE" = "0 0 1024 768 1 1" ] ||
  fail "the saver is not active full screen: $WX,$WY ${WW}x$WH, full $WFULL, active $WACTIVE"
wait_for 10 eval 'shot "$WORK/saver.ppm" && shows_animation 30 "$WORK/saver.ppm"' ||
  fail "the screen shows no animation: $L, $STARS stars, $STRAY stray pixels"
type_keys 30
expect_exit_code 0
expect_settings "$DEFAULT_SETTINGS"
