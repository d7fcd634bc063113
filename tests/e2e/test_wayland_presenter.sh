# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# The animation reaches a Wayland compositor in buffers of its own, as the protocol log
# shows: opaque XRGB8888 buffers, two of them, each written again only once released
# and never copied whole; a commit per shown frame, paced by the frame callback, that
# damages only the rectangles drawn; none while the window is hidden, and the whole
# picture back when it shows again. At scale 1 and 2, in the window mode (Qt's window)
# and in "/s" (a window on a connection of the saver's own, which Qt's reading threads
# take no part in).
source "$(dirname "$0")/wayland.sh" "$1" 1280x960

# commits_of LOG [FROM_LINE]: sets the facts wayland_commits.py prints.
commits_of() {
  local facts
  facts=$(python3 "$E2E_DIR/wayland_commits.py" "$@") || fail "the protocol log: $facts"
  note "  $facts"
  eval "$facts"
}

# expect_clean_window SHOT: the window's part of the shot shows the animation whole.
expect_clean_window() {
  convert "$1" -crop "$((SCALE * WW))x$((SCALE * WH))+$((SCALE * WX))+$((SCALE * WY))" \
    +repage -sample "$((100 / SCALE))%" "$WORK/logical.ppm"
  read -r L _ _ _ STARS STRAY <<<"$(frame_stats "$WORK/logical.ppm")"
  [ "$L" != none ] && [ "$STARS" -ge 10 ] && [ "$STRAY" -eq 0 ] ||
    fail_later "$2: $L, $STARS stars, $STRAY stray pixels"
}

# resident_share PID: the most of any shared mapping of a megabyte or more (the buffers
# the compositor reads) that is in memory, in per mille: a buffer written all over, as
# by a copy of a whole frame, is all in memory; one written only where something was
# drawn is not, in the first seconds, while most of the window is black.
resident_share() {
  python3 - "/proc/$1/smaps" <<'PY'
import sys
most, size, shared = 0, 0, False
for line in open(sys.argv[1]):
    f = line.split()
    if "-" in f[0] and len(f) >= 5:
        shared = f[1][3] == "s"
    elif f[0] == "Size:":
        size = int(f[1])
    elif f[0] == "Rss:" and shared and size >= 1024:
        most = max(most, 1000 * int(f[1]) // size)
print(most)
PY
}

for SCALE in 1 2; do
 for MODE in window /s; do
  start_sway "$SCALE"
  note "scale $SCALE: the $MODE's commits"
  write_settings "00 01 00 00 00 00 02 00 32 00 32 00 60 00 96 00"
  LOG="$WORK/protocol$SCALE${MODE#/}.log"
  if [ "$MODE" = window ]; then
    TITLE=Kestrava
    as_user env WAYLAND_DEBUG=1 "$KESTRAVA" 2>"$LOG" &
  else
    TITLE="Kestrava Screen Saver"
    as_user env WAYLAND_DEBUG=1 "$KESTRAVA" /s 2>"$LOG" &
  fi
  KPID=$!
  PIDS=("$KPID" "${PIDS[@]}")
  wait_sway_window "$TITLE"
  wait_for 10 eval '[ "$(grep -c "wl_buffer@[0-9]*\.release()" "$LOG")" -ge 20 ]' ||
    fail "no buffers released: $(tail -n 20 "$LOG")"
  commits_of "$LOG"
  [ "$formats" = 1 ] || fail_later "buffers of formats $formats, not XRGB8888 alone"
  [ "$buffers" -le 2 ] || fail_later "$buffers buffers of the window's size"
  [ "$unreleased" -eq 0 ] || fail_later "$unreleased buffers written before their release"
  [ "$unpaced" -eq 0 ] || fail_later "$unpaced commits before the last one was shown"
  # A tick draws the picture's frame and a few stars: a small part of the window. Only a
  # scene change, after every second bounce, clears all of it.
  [ $((5 * whole)) -le "$commits" ] || fail_later "$whole of $commits commits damage all"
  resident=$(resident_share "$KPID")
  note "  the buffers are $resident per mille in memory"
  [ "$resident" -le 800 ] || fail_later "a buffer is $resident per mille in memory: copied whole"
  [ "$share" -le 250 ] || fail_later "commits damage $share per mille of the buffer"
  if [ "$MODE" = /s ]; then
    # Each tick's answers from the compositor, a batch, would wake them several times.
    WAKES=$(qt_reader_wakes "$KPID")
    sleep 2
    WAKES=$(($(qt_reader_wakes "$KPID") - WAKES))
    [ "$WAKES" -le 10 ] || fail_later "Qt's reading threads woke $WAKES times in 2 s"
  fi

  note "scale $SCALE: none while the window is hidden"
  sway_msg workspace 2 >/dev/null
  wait_for 5 eval '[ -z "$(windows_of)" ]' || fail "the window still shows: $(sway_windows)"
  # A commit already on its way may still be shown.
  sleep 0.3
  FROM=$(wc -l <"$LOG")
  still_running 1.5 "its hiding"
  commits_of "$LOG" "$FROM"
  [ "$commits" -eq 0 ] || fail_later "$commits commits while hidden"

  note "scale $SCALE: the whole picture back when it shows again"
  sway_msg workspace 1 >/dev/null
  wait_sway_window "$TITLE"
  wait_for 5 eval '[ "$(python3 "$E2E_DIR/wayland_commits.py" "$LOG" "$FROM" |
    sed "s/ .*//")" != commits=0 ]' || fail "no commits once shown again"
  sleep 0.3
  shot HEADLESS-1 "$WORK/shown$SCALE.ppm"
  expect_clean_window "$WORK/shown$SCALE.ppm" "shown again"
  commits_of "$LOG" "$FROM"
  [ "$unpaced" -eq 0 ] && [ "$unreleased" -eq 0 ] || fail_later "unpaced after the show"
  sway_msg kill >/dev/null
  expect_exit_code 0
  kill "$SWAY_PID"
  wait "$SWAY_PID" 2>/dev/null || true
 done
done
finish
