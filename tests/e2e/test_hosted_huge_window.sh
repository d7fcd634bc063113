# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# A host's window far larger than any monitor: the surface is bounded by the monitors of
# the host's screen (twice their span per side), not by the host, so memory stays put; the
# animation goes on in the host's top left corner, the rest of the host is black, and the
# host's end still ends the program with exit code 0.
# The X screen is larger than its one 512 x 384 RandR monitor, so the whole of the bound
# (1024 x 768) and a strip beyond it can be seen in a shot of the screen.
source "$(dirname "$0")/lib.sh" "$1" 2048x1536x24

xrandr --setmonitor only 512/135x384/100+0+0 screen >/dev/null
[ "$(xrandr --listmonitors | head -n1)" = "Monitors: 1" ] || fail "$(xrandr --listmonitors)"
BOUND_W=1024
BOUND_H=768

peak_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$KPID/status"; }

# Fast, no stars, picture 2 (244 x 129).
write_settings "01 00 00 00 00 00 02 00 32 00 32 00 60 00 96 00"
for size in 32767 65535; do
  note "a host of $size x $size"
  start_plain_window 320 200
  # The window manager fits a new window to the screen, but lets it grow afterwards.
  xdotool windowsize "$HOST" "$size" "$size"
  wait_for 5 eval 'geometry $HOST; [ "$W" -ge 32767 ] && [ "$H" -ge 32767 ]' ||
    fail "the host is ${W}x$H"
  start_kestrava -window-id "$HOST"
  # Qt makes no window larger than 32767 per side, the most any screen can show.
  CHILD="$((W < 32767 ? W : 32767))x$((H < 32767 ? H : 32767))+0+0"
  wait_for 10 eval '[ "$(children_of "$HOST" | cut -d" " -f2)" = "$CHILD" ]' ||
    fail "no child of the host's size in it: $(children_of "$HOST")"
  wait_for 10 eval 'geometry "$HOST" && root_shot "$WORK/first.ppm" &&
    shows_animation 0 "$WORK/first.ppm" "$X" "$Y" "$BOUND_W" "$BOUND_H"' || true
  running || fail "kestrava ended in a host of $size x $size"
  PEAK=$(peak_kb)
  note "peak resident memory ${PEAK} kB"
  [ "$PEAK" -le $((150 * 1024)) ] || fail "peak resident memory $((PEAK / 1024)) MB"

  geometry "$HOST"
  import -window root -depth 8 "$WORK/first.ppm"
  read -r L1 T1 _ _ _ STRAY <<<"$(frame_stats "$WORK/first.ppm" "$X" "$Y" "$BOUND_W" "$BOUND_H")"
  [ "$L1" != none ] && [ "$STRAY" -eq 0 ] || fail "no picture on the surface: $L1, $STRAY stray"
  # Right of the surface and below it the host is covered in black; its own is white.
  for strip in "$((2048 - X - BOUND_W))x$((1536 - Y))+$((X + BOUND_W))+$Y" \
    "${BOUND_W}x$((1536 - Y - BOUND_H))+$X+$((Y + BOUND_H))"; do
    lit=$(convert "$WORK/first.ppm" -crop "$strip" +repage -format '%[fx:maxima]' info:)
    [ "$lit" = 0 ] || fail "the host beyond the surface is not black at $strip"
  done
  wait_for 10 eval 'root_shot "$WORK/second.ppm" && [ "$(frame_stats "$WORK/second.ppm" "$X" "$Y" \
    "$BOUND_W" "$BOUND_H" | cut -d" " -f1,2)" != "$L1 $T1" ]' || true
  import -window root -depth 8 "$WORK/second.ppm"
  read -r L2 T2 _ <<<"$(frame_stats "$WORK/second.ppm" "$X" "$Y" "$BOUND_W" "$BOUND_H")"
  [ "$L2 $T2" != "$L1 $T1" ] || fail "the picture stays at $L1,$T1"
  [ "$(peak_kb)" -le $((150 * 1024)) ] || fail "peak resident memory grew to $(peak_kb) kB"

  xkill -id "$HOST" >/dev/null
  expect_exit_code 0
done
finish
