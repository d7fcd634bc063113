# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# "/s" on two monitors side by side while they change: the saver follows the primary
# monitor's place and size, every other part of the screen stays black (also a part that
# no monitor shows any more, where the pointer can still go), and a character typed or a
# mouse moved anywhere ends it, also when the cover that had the focus went away. The
# monitors are RandR monitors on one Xvfb screen, which keeps its size.
source "$(dirname "$0")/lib.sh" "$1" 2048x768x24

# An uncovered part of the desktop shows grey.
xsetroot -solid grey
xrandr --output screen --primary

# set_monitors NAME GEOMETRY [NAME GEOMETRY]: exactly these monitors, the first the
# primary: it carries the screen's output, the primary one.
set_monitors() {
  local m
  # The server's own monitor of its output (marked +) goes when another takes the output.
  for m in $(xrandr --listmonitors | awk 'NR > 1 && $2 !~ /^\+/ {sub(/^\*/, "", $2); print $2}'); do
    xrandr --delmonitor "$m" >/dev/null
  done
  [ $# -lt 4 ] || xrandr --setmonitor "$3" "$4" none >/dev/null
  xrandr --setmonitor "$1" "$2" screen >/dev/null
  [ "$(xrandr --listmonitors | head -n1)" = "Monitors: $(($# / 2))" ] || fail "$(xrandr --listmonitors)"
}

LEFT=1024/270x768/200+0+0
RIGHT=1024/270x768/200+1024+0
WIDE=2048/540x768/200+0+0

# The shown windows of the saver other than its form.
covers() { xdotool search --all --onlyvisible --pid "$KPID" 2>/dev/null | grep -vx "$SAVER" || true; }

# covered PX PY PW PH: the primary's rectangle shows the animation and nothing else, and
# the rest of the screen is black.
covered() {
  import -window root -depth 8 "$WORK/screen.ppm"
  # Picture 1 measures 298 x 298; the desktop's grey would make one picture of all.
  read -r L _ PW PH _ STRAY <<<"$(frame_stats "$WORK/screen.ppm" "$@")"
  [ "$L" != none ] && [ "$PW" -le 298 ] && [ "$PH" -le 298 ] && [ "$STRAY" -eq 0 ] || return 1
  python3 "$E2E_DIR/outside.py" "$WORK/screen.ppm" "$@"
}

# the change | what ends the saver afterwards | the primary's rectangle afterwards
cases=(
  "the right monitor taken away|key|0 0 1024 768"
  "the right monitor taken away|move 1500 400|0 0 1024 768"
  "both replaced by one wide primary|move 1500 400|0 0 2048 768"
  "the right monitor made the primary|key|1024 0 1024 768"
  "the right monitor made the primary|move 500 400|1024 0 1024 768"
)
for c in "${cases[@]}"; do
  IFS='|' read -r change input primary <<<"$c"
  note "$change, then a $input"
  set_monitors left "$LEFT" right "$RIGHT"
  write_settings "00 01 00 00 00 00 01 00 32 00 32 00 60 00 96 00"
  xdotool mousemove $((SCREEN_W - 5)) $((SCREEN_H - 5))
  start_kestrava /s
  wait_window "Kestrava Screen Saver"
  SAVER=$WIN
  wait_geometry "$SAVER" 0 0 1024 768
  wait_for 10 eval '[ "$(covers | wc -l)" -eq 1 ]' || fail "$(covers | wc -l) covers shown"
  COVER=$(covers)
  if [ "$input" = key ]; then
    # The pointer rests on the cover: a click there gives it the focus and ends nothing.
    xdotool click 1
    wait_for 5 eval '[ "$(xdotool getwindowfocus)" -eq "$COVER" ]' || fail "the cover has no focus"
  fi
  still_running 0.5 "the start"

  case $change in
    *"taken away") xrandr --delmonitor right >/dev/null ;;
    *"wide primary") set_monitors wide "$WIDE" ;;
    *"the primary") set_monitors right "$RIGHT" left "$LEFT" ;;
  esac
  read -r PX PY PW PH <<<"$primary"
  wait_for 5 geometry_is "$SAVER" "$PX" "$PY" "$PW" "$PH" || {
    geometry "$SAVER"
    fail_later "$change: the saver at $X,$Y size ${W}x$H, not on the primary at $PX,$PY size ${PW}x$PH"
  }
  wait_for 5 covered "$PX" "$PY" "$PW" "$PH" ||
    fail_later "$change: not all the screen is covered, or the primary shows no animation"
  still_running 0.5 "$change"

  if [ "$input" = key ]; then
    xdotool type a
  else
    read -r _ MX MY <<<"$input"
    xdotool mousemove --sync "$MX" "$MY"
    sleep 0.3
    xdotool mousemove --sync $((MX + 10)) "$MY"
  fi
  wait_for 5 eval '! running' || {
    fail_later "$change: a $input does not end the saver"
    kill "$KPID"
  }
  wait "$KPID" || fail_later "$change: exit code $?"
done

# The focus is the form's again before the covers are made anew, whatever the window
# manager does meanwhile: a key typed as soon as the focused cover has gone, while the
# window manager answers nothing, is not lost on the screen's root.
for round in 1 2 3; do
  note "a key typed at once after the focused cover's monitor went (round $round)"
  set_monitors left "$LEFT" right "$RIGHT"
  xdotool mousemove $((SCREEN_W - 5)) $((SCREEN_H - 5))
  start_kestrava /s
  wait_window "Kestrava Screen Saver"
  SAVER=$WIN
  wait_for 10 eval '[ "$(covers | wc -l)" -eq 1 ]' || fail "$(covers | wc -l) covers shown"
  COVER=$(covers)
  # Given by a client, as xdotool gives it, the focus reverts to the cover's parent, the
  # window manager's frame, when the cover goes.
  xdotool windowfocus --sync "$COVER"
  still_running 0.3 "the start"
  # A window manager busy elsewhere answers no request meanwhile.
  kill -STOP "$OPENBOX_PID"
  xrandr --delmonitor right >/dev/null
  gone=no
  wait_for 5 eval '! covers | grep -qx "$COVER"' && gone=yes
  [ "$gone" = no ] || xdotool type a
  kill -CONT "$OPENBOX_PID"
  [ "$gone" = yes ] || fail "the cover stays"
  wait_for 5 eval '! running' || {
    fail_later "round $round: the key typed at once was lost (focus on $(xdotool getwindowfocus))"
    kill "$KPID"
  }
  wait "$KPID" || fail_later "round $round: exit code $?"
done
finish
