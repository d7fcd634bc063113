# "/s" on a headless KWin: one active full-screen window, the animation drawn on the
# screen, and a key typed through KWin's fake input ends it with exit code 0.
source "$(dirname "$0")/kwin.sh" "$1" 1024x768
start_kwin

rm -f "$SETTINGS"
start_kestrava /s
wait_kwin_window "Kestrava Screen Saver"
[ "$WX $WY $WW $WH $WFULL $WACTIVE" = "0 0 1024 768 1 1" ] ||
  fail "the saver is not active full screen: $WX,$WY ${WW}x$WH, full $WFULL, active $WACTIVE"
sleep 1.5
shot "$WORK/saver.ppm"
read -r L _ _ _ STARS STRAY <<<"$(frame_stats "$WORK/saver.ppm")"
[ "$L" != none ] && [ "$STARS" -ge 30 ] && [ "$STRAY" -eq 0 ] ||
  fail "the screen shows no animation: $L, $STARS stars, $STRAY stray pixels"
type_keys 30
expect_exit_code 0
expect_settings "$DEFAULT_SETTINGS"
