# "/s" on a headless GNOME session (gnome-session and its shell): one full-screen window
# with the focus, the animation drawn on the monitor, and a key typed on the session's
# keyboard ends it with exit code 0. The session manager tells of a player's inhibit of
# idleness while the player holds it, and no longer once it is gone.
source "$(dirname "$0")/gnome.sh" "$1" 1024x768
start_gnome session

rm -f "$SETTINGS"
start_kestrava /s
wait_gnome_window "Kestrava Screen Saver"
[ "$WW $WH $WFOCUS" = "1024 768 1" ] || fail "the saver is not focused full screen: $WW x $WH, focus $WFOCUS"
sleep 1.5
shot "$WORK/saver.ppm"
read -r L _ _ _ STARS STRAY <<<"$(frame_stats "$WORK/saver.ppm")"
[ "$L" != none ] && [ "$STARS" -ge 30 ] && [ "$STRAY" -eq 0 ] ||
  fail "the monitor shows no animation: $L, $STARS stars, $STRAY stray pixels"
type_keys 30
expect_exit_code 0
expect_settings "$DEFAULT_SETTINGS"

[ "$(session_call IsInhibited 8)" = "(false,)" ] || fail "idleness is inhibited before any player"
start_inhibit 8
[ "$(session_call IsInhibited 8)" = "(true,)" ] || fail "the player's inhibit is not seen"
kill "$INHIBIT_PID"
wait_for 5 eval '[ "$(session_call IsInhibited 8)" = "(false,)" ]' ||
  fail "the inhibit outlives its player"
