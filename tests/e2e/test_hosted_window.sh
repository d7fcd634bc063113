# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# "-window-id" into another program's plain 640 x 400 window: the animation fills that
# window and stays inside it, with the stars of a whole screen, since the host's window
# stands for the screen; keys and clicks reach the host, not us; a resize of the host
# starts the animation afresh at the new size; the host's end ends the program, saving.
# "--root" with no XSCREENSAVER_WINDOW draws on the desktop, below every window.
source "$(dirname "$0")/lib.sh" "$@"

# Fast, stars in white and silver, 250 of them on a whole screen, no cycling, picture 2
# (244 x 129, which leaves room to move in).
OPTIONS="01 01 00 00 00 00 02 00 32 00 32 00 60 00 96 00"
write_settings "$OPTIONS"
start_plain_window 640 400
geometry "$HOST"
import -window root -depth 8 "$WORK/before.ppm"

start_kestrava -window-id "$HOST"
wait_for 10 eval '[ "$(children_of "$HOST" | cut -d" " -f2)" = "640x400+0+0" ]' ||
  fail "no child of the host's size in it: $(children_of "$HOST")"
CHILD=$(children_of "$HOST" | cut -d" " -f1)
[ "$(windows_named "Kestrava Screen Saver" | xargs printf '0x%x\n')" = "$(printf '0x%x' "$CHILD")" ] ||
  fail "a window of its own is shown"
! xprop -root _NET_CLIENT_LIST | grep -qi "$(printf '0x%x' "$CHILD")" || fail "the window manager has our window"

# stars_in SHOT: checks the whole picture is in the host's window and sets STARS.
stars_in() {
  local stats
  import -window "$HOST" -depth 8 "$1"
  stats=$(frame_stats "$1")
  [ "$stats" != none ] || fail "no picture in the host's window"
  read -r _ _ PW PH STARS STRAY <<<"$stats"
  [ "$PW" -ge 230 ] && [ "$PH" -ge 120 ] || fail "the picture measures ${PW}x$PH"
  [ "$STRAY" -eq 0 ] || fail "$STRAY pixels away from the picture are not black or stars"
}

# most_stars: the most stars seen in shots over 4 seconds. A scene change clears them,
# and they come back as they twinkle; stars may overlap or hide behind the picture.
most_stars() {
  MOST=0
  local i
  for i in $(seq 8); do
    stars_in "$WORK/shot$i.ppm"
    [ "$STARS" -le "$MOST" ] || MOST=$STARS
    sleep 0.5
  done
  note "at most $MOST stars seen"
}

most_stars
# As a window of 640 x 400 on this screen it would get 250 * 640 * 400 / (1024 * 768) = 81.
[ "$MOST" -ge 150 ] && [ "$MOST" -le 250 ] || fail "$MOST stars seen, expected most of 250"
BEFORE_RESIZE=$MOST

note "nothing is drawn outside the host's window"
import -window root -depth 8 "$WORK/after.ppm"
python3 "$E2E_DIR/outside.py" "$WORK/after.ppm" "$FX" "$FY" "$FW" "$FH" "$WORK/before.ppm" ||
  fail "pixels outside the host's window changed"

note "keys and clicks over it reach the host"
xdotool mousemove --sync $((X + 320)) $((Y + 200)) click 1 key a space
wait_for 5 eval 'grep -q button "$WORK/host.out" && grep -q key "$WORK/host.out"' ||
  fail "the host heard: $(tail -n +2 "$WORK/host.out" | tr '\n' ' ')"
xdotool mousemove_relative --sync 30 30
still_running 0.5 "keys, clicks and mouse movements"

note "a resize of the host starts afresh at the new size"
xdotool windowsize --sync "$HOST" 960 600
wait_for 5 eval '[ "$(children_of "$HOST" | cut -d" " -f2)" = "960x600+0+0" ]' ||
  fail "the child did not follow the host: $(children_of "$HOST")"
stars_in "$WORK/resized-at-once.ppm"
[ "$STARS" -lt $((BEFORE_RESIZE / 2)) ] || fail "$STARS stars right after the resize: not cleared"
most_stars
# Were the screen still 640 x 400, this size would get 562 stars (of at most 500).
[ "$MOST" -ge 150 ] && [ "$MOST" -le 250 ] || fail "$MOST stars seen at 960 x 600, expected most of 250"

note "--root without XSCREENSAVER_WINDOW: the desktop's background, below every window"
HOSTED=$KPID
unset XSCREENSAVER_WINDOW
geometry "$HOST"
TITLE="${FW}x$((Y - FY))+$FX+$FY"
import -window root -crop "$TITLE" +repage "$WORK/title-before.png"
start_kestrava --root
wait_window_anywhere() { [ "$(windows_named "Kestrava Screen Saver" | wc -l)" -eq 1 ]; }
wait_for 10 wait_window_anywhere || fail "no window on the root"
ROOTED=$(windows_named "Kestrava Screen Saver")
wait_geometry "$ROOTED" 0 0 "$SCREEN_W" "$SCREEN_H"
xwininfo -id "$ROOTED" | grep -q "Override Redirect State: yes" || fail "the window manager has it"
wait_for 10 eval '[ "$(import -window root -crop "${SCREEN_W}x$((SCREEN_H - FY - FH))+0+$((FY + FH))" \
  -format "%k" info:)" -gt 1 ]' || true
[ "$(colours_in "$HOST" 0 0 "$W" "$H")" -gt 1 ] || fail "the hosted run in the plain window stopped"
# The strip of desktop below the plain window shows stars on black.
STRIP="${SCREEN_W}x$((SCREEN_H - FY - FH))+0+$((FY + FH))"
[ "$(import -window root -crop "$STRIP" -format '%k' info:)" -gt 1 ] || fail "nothing on the desktop"
import -window root -crop "$TITLE" +repage "$WORK/title-after.png"
[ "$(compare -metric AE "$WORK/title-before.png" "$WORK/title-after.png" null: 2>&1)" = 0 ] ||
  fail "the plain window's title bar is covered"
kill -TERM "$KPID"
expect_exit_code 0

note "\"--root --window-id ID\", as XScreenSaver's settings preview runs it: drawn in window ID"
start_kestrava --root --window-id "$HOST"
wait_for 10 eval '[ "$(children_of "$HOST" | wc -l)" -eq 2 ]' ||
  fail "the preview's run is not in window ID: $(children_of "$HOST")"
still_running 0.5 "the preview's start"
kill -TERM "$KPID"
expect_exit_code 0
[ ! -s "$WORK/kestrava.$KPID.log" ] || fail "it said: $(cat "$WORK/kestrava.$KPID.log")"
KPID=$HOSTED

note "the host's end ends the program, saving"
rm "$SETTINGS"
xkill -id "$HOST" >/dev/null
expect_exit_code 0
expect_settings "$OPTIONS"
finish
