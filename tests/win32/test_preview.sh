# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# "/p HWND" under Wine: the preview draws in the given window and opens none of its own,
# takes no part in the one-saver rule, and ends with exit code 0, having saved as "/s"
# does, when that window goes. A window that does not exist: exit code 1 at once. (Under
# Wine a child window of another process shows nothing it draws, so only this logic is
# seen here.)
source "$(dirname "$0")/e2e_lib.sh" "$@"

HOST_PROGRAM=${PREVIEW_HOST:?PREVIEW_HOST names the stand-in preview host}
QUIT="$WORK/quit"

wine "$HOST_PROGRAM" "Z:$(printf '%s' "$QUIT" | tr / '\\')" >"$WORK/host.out" 2>"$WORK/host.err" &
HOST_PID=$!
PIDS=("$HOST_PID" "${PIDS[@]}")
host_window() { tr -d '\r' <"$WORK/host.out" | grep -E '^[0-9]+$'; }
wait_for "$WINE_START" host_window || fail "the preview host printed no window: $(cat "$WORK/host.err")"
HWND=$(host_window)
note "the host's window is $HWND"

note "a saver beside the preview starts, and the preview goes on"
start_kestrava /p "$HWND"
PREVIEW=$KPID
still_running 3 "the start of the preview"
[ -z "$(windows_named "Kestrava Screen Saver")$(windows_named Kestrava)" ] ||
  fail "the preview opened a window of its own"
start_kestrava /s
wait_window "Kestrava Screen Saver" "$WINE_START"
KPID=$PREVIEW
still_running 0 "a saver beside it"
xdotool windowfocus --sync "$WIN" type x

note "the host's window goes, and the preview ends with it"
touch "$QUIT"
expect_exit_code 0 10
expect_settings "$DEFAULT_SETTINGS"

note "a window that does not exist"
start_kestrava /p 4242424
expect_exit_code 1 "$WINE_START"
grep -q "no window" "$WORK/kestrava.$KPID.log" || fail "no word of the missing window"
finish
