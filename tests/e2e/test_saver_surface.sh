# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# What "/s", the window mode and a run in another program's window show is their surface,
# pixel for pixel, and on a scaled desktop (Qt's QT_SCALE_FACTOR, or the X resource
# Xft.dpi) the surface scaled by the device pixel ratio, nearest neighbour: window pixel
# (x, y) shows the surface's (floor(x / ratio), floor(y / ratio)). A host's window is in
# its own pixels, so the surface there is its size divided by the ratio, rounded up. The program is stopped for a moment, and the
# window is read beside the surface itself, read from the program's memory. The memory
# the X server shares is a file passed to it, never a segment with an id another client
# could attach.
source "$(dirname "$0")/lib.sh" "$1" 1920x1200x24

# Prints the pixels in which the window's shot and the surface scaled differ, and how
# many colours the shot shows.
compare() {  # WIDTH HEIGHT RATIO
  python3 "$E2E_DIR/surface.py" compare "$KPID" "$WORK/screen.rgb" "$@"
}

# expect_surface WINDOW RATIO WHAT: the window shows the surface at the ratio.
expect_surface() {
  local window=$1 ratio=$2 what=$3 result="" attempt
  geometry "$window"
  for attempt in 1 2 3 4 5; do
    kill -STOP "$KPID"
    sleep 0.1  # the server has taken the last flush
    import -silent -window "$window" -depth 8 "rgb:$WORK/screen.rgb"
    result=$(compare "$W" "$H" "$ratio")
    kill -CONT "$KPID"
    [ "${result%% *}" = 0 ] && break
    sleep 0.3
  done
  note "$what at $ratio, ${W}x$H: $result (differing pixels, colours in the window)"
  local differ colours
  read -r differ colours <<<"$result"
  [ "$differ" = 0 ] || fail "$what at $ratio: the window is not the surface: $result"
  [ "$colours" -gt 20 ] || fail "$what at $ratio: only $colours colours in the window"
}

# No segment of ours has an id: the server got the memory as a file.
expect_no_segment_id() {
  local ids
  ids=$(awk -v pid="$KPID" 'NR > 1 && $5 == pid' /proc/sysvipc/shm | wc -l)
  [ "$ids" = 0 ] || fail "$1: $ids shared memory segments with an id"
  grep -q '/memfd:kestrava-surface' "/proc/$KPID/maps" || fail "$1: the surface is not shared"
}

# The black of a new surface is never written: the memory the server shares came as
# zeros, and a zero word is black in a window of depth 24, so all of the surface but the
# frame and the stars still holds zero words (written black, they would be 0xFF000000).
expect_black_unwritten() {
  local share
  share=$(python3 "$E2E_DIR/surface.py" zeros "$KPID")
  note "$1: $share % of the surface's words are still zero"
  [ -n "$share" ] && [ "$share" -gt 50 ] || fail "$1: the surface was written black (${share:-no} % zero)"
}

# Stars in colours, more of them, cycling, "Move Faster"; the window at (100, 80).
OPTIONS="01 01 01 01 00 01 01 00"

# run_both RATIO: "/s" and the window mode, with whatever scales the desktop now.
run_both() {
  local ratio=$1
  write_settings "$OPTIONS $(le16 100) $(le16 80) $(le16 400) $(le16 300)"
  start_kestrava /s
  wait_window "Kestrava Screen Saver"
  wait_geometry "$WIN" 0 0 "$SCREEN_W" "$SCREEN_H"
  wait_for 10 eval '[ "$(colours_in "$WIN" 0 0 "$W" "$H")" -gt 1 ]' || true
  expect_surface "$WIN" "$ratio" '"/s"'
  expect_no_segment_id '"/s"'
  expect_black_unwritten '"/s"'
  # One monitor, all of it the saver's: no cover beside it.
  local covers
  covers=$(xwininfo -root -children | grep -c '"kestrava": ("kestrava"' || true)
  [ "$covers" = 0 ] || fail "/s at $ratio: $covers covers beside the saver on one monitor"
  xdotool type x
  expect_exit_code 0

  start_kestrava
  wait_window "Kestrava"
  wait_for 10 eval 'geometry "$WIN"; [ "$(colours_in "$WIN" 0 0 "$W" "$H")" -gt 1 ]' || true
  expect_surface "$WIN" "$ratio" "the window"
  xdotool windowactivate --sync "$WIN" key alt+F4
  expect_exit_code 0

  rm -f "$WORK/host.out"  # the last host's
  start_plain_window 700 500
  start_kestrava -window-id "$HOST"
  wait_for 10 eval '[ -n "$(children_of "$HOST")" ]' || fail "nothing in the host's window"
  wait_for 10 eval 'geometry "$HOST"; [ "$(colours_in "$HOST" 0 0 "$W" "$H")" -gt 1 ]' || true
  expect_surface "$HOST" "$ratio" "the host's window"
  kill "$KPID"
  expect_exit_code 0
  kill "$HOST_PID"
}

run_both 1
for factor in 1.5 2; do
  QT_SCALE_FACTOR=$factor run_both "$factor"
done
for dpi in 144 192; do
  echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
  run_both "$(awk -v d="$dpi" 'BEGIN { print d / 96 }')"
done
xrdb -remove
