# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# "/c:HWND" under Wine with a window that exists, as Windows' screen-saver settings start
# the setup: the dialog is owned by that window (Wine tells the window manager so as
# WM_TRANSIENT_FOR), and saving ends the program with exit code 0, the owner still there.
source "$(dirname "$0")/e2e_lib.sh" "$@"

HOST_PROGRAM=${PREVIEW_HOST:?PREVIEW_HOST names the stand-in settings window}
QUIT="$WORK/quit"

wine "$HOST_PROGRAM" "Z:$(printf '%s' "$QUIT" | tr / '\\')" >"$WORK/host.out" 2>"$WORK/host.err" &
HOST_PID=$!
PIDS=("$HOST_PID" "${PIDS[@]}")
host_window() { tr -d '\r' <"$WORK/host.out" | grep -E '^[0-9]+$'; }
wait_for "$WINE_START" host_window || fail "the stand-in printed no window: $(cat "$WORK/host.err")"
HWND=$(host_window)
wait_window "Preview host" "$WINE_START" "$HOST_PID"
OWNER=$WIN

start_kestrava "/c:$HWND"
wait_window "Kestrava Screen Saver" "$WINE_START"
DIALOG=$WIN
TRANSIENT=$(xprop -id "$DIALOG" WM_TRANSIENT_FOR | grep -oE '0x[0-9a-f]+' || true)
[ -n "$TRANSIENT" ] && [ $((TRANSIENT)) -eq $((OWNER)) ] ||
  fail "the dialog is transient for [$TRANSIENT], not the settings' window $OWNER"

xdotool windowfocus --sync "$DIALOG"
xdotool key Tab Tab Tab Tab Tab
xdotool key Return
expect_exit_code 0 10
expect_settings "$DEFAULT_SETTINGS"
running "$HOST_PID" || fail "the settings' window went with the dialog"
touch "$QUIT"
finish
