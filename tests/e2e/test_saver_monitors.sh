# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# "/s" on two monitors side by side: the primary carries the animation as on one screen,
# the other gets a black, frameless cover above everything; a mouse moved or a character
# typed on the cover ends the saver as on the primary. A monitor added while it runs gets
# a cover, and one taken away loses it. The monitors are RandR monitors on one Xvfb screen;
# a part of it that no monitor shows has a cover of its own.
source "$(dirname "$0")/lib.sh" "$1" 2048x768x24

# An uncovered part of the desktop shows grey.
xsetroot -solid grey
xrandr --setmonitor left 1024/270x768/200+0+0 screen >/dev/null
xrandr --output screen --primary
# set_monitors 1|2: the left monitor alone, or with one beside it on the right.
set_monitors() {
  if [ "$1" = 2 ]; then
    xrandr --setmonitor right 1024/270x768/200+1024+0 none >/dev/null
  else
    xrandr --delmonitor right >/dev/null
  fi
  [ "$(xrandr --listmonitors | head -n1)" = "Monitors: $1" ] || fail "$(xrandr --listmonitors)"
}

# The shown windows of the saver other than its form.
covers() { xdotool search --all --onlyvisible --pid "$KPID" 2>/dev/null | grep -vx "$SAVER" || true; }

# expect_cover: one cover, frameless, over the right monitor, above others and black,
# while the left one shows the animation.
expect_cover() {
  wait_for 10 eval '[ "$(covers | wc -l)" -eq 1 ]' || fail "$(covers | wc -l) covers shown"
  local cover
  cover=$(covers)
  wait_geometry "$cover" 1024 0 1024 768
  geometry "$cover"
  [ "$FX $FY $FW $FH" = "1024 0 1024 768" ] || fail "the cover is framed: $FX,$FY ${FW}x$FH"
  grep -q _NET_WM_STATE_ABOVE <<<"$(window_state "$cover")" || fail "the cover is not kept above"
  wait_for 10 eval 'root_shot "$WORK/monitors.ppm" &&
    shows_animation 30 "$WORK/monitors.ppm" 0 0 1024 768' || true
  import -window root -depth 8 "$WORK/monitors.ppm"
  read -r L _ _ _ STARS STRAY <<<"$(frame_stats "$WORK/monitors.ppm" 0 0 1024 768)"
  [ "$L" != none ] && [ "$STARS" -ge 30 ] && [ "$STRAY" -eq 0 ] ||
    fail "the primary shows no animation: $L, $STARS stars, $STRAY stray pixels"
  local lit
  lit=$(import -window root -crop 1024x768+1024+0 +repage -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)
  [ "$lit" = 0 ] || fail "the second monitor is not all black"
}

set_monitors 2
write_settings "00 01 00 00 00 00 01 00 32 00 32 00 60 00 96 00"
start_kestrava /s
wait_window "Kestrava Screen Saver"
SAVER=$WIN
wait_geometry "$SAVER" 0 0 1024 768
grep -q _NET_WM_STATE_FULLSCREEN <<<"$(window_state "$SAVER")" || fail "the saver is not full-screen"
expect_cover

note "a mouse moved on the second monitor ends it"
xdotool mousemove --sync 1500 400
still_running 0.5 "the first mouse report"
xdotool mousemove --sync 1510 400
expect_exit_code 0
expect_settings "00 01 00 00 00 00 01 00 32 00 32 00 60 00 96 00"

note "a monitor added while it runs gets a cover"
set_monitors 1
start_kestrava /s
wait_window "Kestrava Screen Saver"
SAVER=$WIN
still_running 0.5 "the start"
# The part of the screen beyond the one monitor has a cover too, one that the window
# manager leaves where it is.
wait_for 10 eval '[ "$(covers | wc -l)" -eq 1 ]' || fail "$(covers | wc -l) covers on a single monitor"
GAP=$(covers)
wait_geometry "$GAP" 1024 0 1024 768
xwininfo -id "$GAP" | grep -q "Override Redirect State: yes" || fail "the window manager has the cover"
set_monitors 2
wait_for 10 eval '! covers | grep -qx "$GAP"' || fail "the cover beyond the monitor stays"
expect_cover
COVER=$(covers)

note "a character typed on the cover ends it"
# The pointer rests on the cover since the start: a click there, with no movement, gives
# it the focus and ends nothing.
xdotool click 1
wait_for 5 eval '[ "$(xdotool getwindowfocus)" -eq "$COVER" ]' || fail "the cover has no focus"
still_running 0.3 "a click on the cover"
xdotool type a
expect_exit_code 0

note "a monitor taken away loses its cover"
write_settings "00 01 00 00 00 00 01 00 32 00 32 00 60 00 96 00"
start_kestrava /s
wait_window "Kestrava Screen Saver"
SAVER=$WIN
expect_cover
COVER=$(covers)
set_monitors 1
wait_for 10 eval '! covers | grep -qx "$COVER"' || fail "the cover stays"
xdotool type a
expect_exit_code 0
finish
