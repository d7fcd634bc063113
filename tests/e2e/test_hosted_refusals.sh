# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# What cannot hold the program's window is no host: a pixmap, a window that takes input
# only, the root window of another screen of the display or a window on that screen. Each
# is refused as a window that does not exist is: one line on standard error, exit code 1,
# nothing shown and no settings written.
source "$(dirname "$0")/lib.sh" "$@"

# A display of two screens; the program opens the first, as DISPLAY names it.
start_x -screen 1 640x480x24
: "${PLAIN_WINDOW:?the test needs PLAIN_WINDOW, the helper that opens a plain window}"

# make ARGS...: what the helper makes with these arguments, kept while the test runs; its
# number is in MADE.
MADE_COUNT=0
make() {
  MADE_COUNT=$((MADE_COUNT + 1))
  local out="$WORK/made.$MADE_COUNT"
  "$PLAIN_WINDOW" "$@" >"$out" 2>&1 &
  PIDS=("$!" "${PIDS[@]}")
  wait_for 10 eval '[ -s "$out" ]' || fail "the helper made nothing of: $*"
  MADE=$(head -n1 "$out")
}

make pixmap
PIXMAP=$MADE
make input-only
INPUT_ONLY=$MADE
DISPLAY=$DISPLAY.1 make
OTHER_WINDOW=$MADE
OTHER_ROOT=$(xwininfo -root -display "$DISPLAY.1" | awk '/Window id:/ {print $4}')
[ -n "$OTHER_ROOT" ] || fail "no root window on the second screen"
note "pixmap $PIXMAP, input only $INPUT_ONLY, other screen $OTHER_ROOT, $OTHER_WINDOW"

# what | the arguments | XSCREENSAVER_WINDOW | what standard error says of the window
cases=(
  "a pixmap|-window-id $PIXMAP||there is no window $PIXMAP to draw in"
  "a pixmap from the daemon|--root|$PIXMAP|there is no window $PIXMAP to draw in"
  "a window that takes input only|-window-id $INPUT_ONLY||window $INPUT_ONLY takes input only: nothing can be drawn in it"
  "the root window of another screen|-window-id $OTHER_ROOT||window $OTHER_ROOT is on another screen than the display's"
  "a window on another screen|--root|$OTHER_WINDOW|window $OTHER_WINDOW is on another screen than the display's"
)
for c in "${cases[@]}"; do
  IFS='|' read -r what arguments daemon said <<<"$c"
  note "$what is refused"
  read -r -a args <<<"$arguments"
  rm -f "$SETTINGS"
  if [ -n "$daemon" ]; then
    XSCREENSAVER_WINDOW=$daemon start_kestrava "${args[@]}"
  else
    start_kestrava "${args[@]}"
  fi
  wait_for 5 eval '! running' || {
    fail_later "$what: still runs, showing $(xdotool search --all --onlyvisible --pid "$KPID" 2>/dev/null | wc -l) windows"
    kill "$KPID"
    wait "$KPID" 2>/dev/null || true
    continue
  }
  expect_exit_code 1
  LOG="$WORK/kestrava.$KPID.log"
  [ "$(cat "$LOG")" = "kestrava: $said" ] || fail_later "$what: it said: $(cat "$LOG")"
  [ "$(settings_hex)" = "(no file)" ] || fail_later "$what: the settings were written"
done
finish
