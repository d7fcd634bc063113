# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# Minimized in window mode, the window's icon shows the blue disc going round clockwise,
# one step a second; restored and minimized again, it goes on from where it stopped.
source "$(dirname "$0")/lib.sh" "$@"

# Where the disc of the window's _NET_WM_ICON lies: left, top, right or bottom; "other"
# for anything but one 32 x 32 image of 221 opaque blue pixels on full transparency.
disc_place() {
  xprop -id "$1" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= *//; s/,/ /g' | awk '
    NF < 2 + 32 * 32 || $1 != 32 || $2 != 32 || NF != 2 + 32 * 32 { print "other"; exit }
    {
      n = 0; sx = 0; sy = 0; stray = 0
      for (i = 0; i < 32 * 32; i++) {
        p = $(3 + i)
        if (p == 4278190335) { n++; sx += i % 32; sy += int(i / 32) }  # 0xFF0000FF
        else if (p >= 16777216) stray++                                # any other opaque
      }
      if (n != 221 || stray) { print "other"; exit }
      cx = sx / n; cy = sy / n
      if (cx < 12) print "left"; else if (cx > 20) print "right"
      else if (cy < 12) print "top"; else if (cy > 20) print "bottom"; else print "other"
    }'
}

clockwise_after() {
  case $1 in
    left) echo top ;;
    top) echo right ;;
    right) echo bottom ;;
    bottom) echo left ;;
    *) echo none ;;
  esac
}

now_ms() { date +%s%3N; }
iconic() { xprop -id "$1" WM_STATE | grep -q 'window state: Iconic'; }
normal() { xprop -id "$1" WM_STATE | grep -q 'window state: Normal'; }

# watch_steps WIN FROM COUNT TIMEOUT: waits for COUNT changes of the disc's place, each
# the clockwise step from the one before, starting after FROM; STEP_TIMES holds when
# each came, in ms since the call, and LAST the place shown last.
watch_steps() {
  local win=$1 from=$2 count=$3 timeout=$4
  local start place
  start=$(now_ms)
  STEP_TIMES=()
  LAST=$from
  while [ ${#STEP_TIMES[@]} -lt "$count" ]; do
    [ $(($(now_ms) - start)) -lt $((timeout * 1000)) ] ||
      fail "after ${#STEP_TIMES[@]} steps the disc stays $LAST for ${timeout}s"
    place=$(disc_place "$win")
    if [ "$place" != "$LAST" ]; then
      [ "$place" = "$(clockwise_after "$LAST")" ] ||
        fail "the disc went from $LAST to $place, not clockwise"
      STEP_TIMES+=($(($(now_ms) - start)))
      note "disc $place at ${STEP_TIMES[-1]} ms"
      LAST=$place
    fi
    sleep 0.05
  done
}

start_kestrava
wait_window Kestrava

# The program's own icon is the first of the four.
[ "$(disc_place "$WIN")" = left ] || fail "the icon before minimizing is $(disc_place "$WIN")"

xdotool windowminimize "$WIN"
wait_for 5 iconic "$WIN" || fail "the window did not minimize"

# The first tick shows the disc where it already is, so the first visible step comes
# with the second tick.
watch_steps "$WIN" left 5 12
[ "${STEP_TIMES[0]}" -le 2500 ] || fail "the first step came ${STEP_TIMES[0]} ms after minimizing"
for i in 1 2 3 4; do
  gap=$((STEP_TIMES[i] - STEP_TIMES[i - 1]))
  [ "$gap" -ge 500 ] && [ "$gap" -le 1900 ] || fail "$gap ms between two steps, not about a second"
done
[ "$LAST" = top ] || fail "five steps ended at $LAST"

# Restored, the icon stays the last one shown.
xdotool windowactivate "$WIN"
wait_for 5 normal "$WIN" || fail "the window did not come back"
sleep 2.5
[ "$(disc_place "$WIN")" = top ] || fail "restored, the icon changed to $(disc_place "$WIN")"

# Minimized again, the circuit goes on after the last icon shown.
xdotool windowminimize "$WIN"
wait_for 5 iconic "$WIN" || fail "the window did not minimize again"
watch_steps "$WIN" top 2 6
[ "${STEP_TIMES[0]}" -le 1700 ] || fail "the circuit resumed ${STEP_TIMES[0]} ms after minimizing"

running || fail "kestrava ended"
note "ok"
