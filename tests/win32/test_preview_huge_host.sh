# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# "/p HWND" in a host's window far larger than any monitor: the surface is bounded by the
# monitors (twice their span per side), not by the host, so memory stays put, and the
# host's end still ends the preview with exit code 0.
source "$(dirname "$0")/e2e_lib.sh" "$@"

HOST_PROGRAM=${PREVIEW_HOST:?PREVIEW_HOST names the stand-in preview host}
QUIT="$WORK/quit"

wine "$HOST_PROGRAM" "Z:$(printf '%s' "$QUIT" | tr / '\\')" 32767 32767 >"$WORK/host.out" \
  2>"$WORK/host.err" &
PIDS=("$!" "${PIDS[@]}")
host_window() { tr -d '\r' <"$WORK/host.out" | grep -E '^[0-9]+$'; }
wait_for "$WINE_START" host_window || fail "the preview host printed no window: $(cat "$WORK/host.err")"
HWND=$(host_window)

peak_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$KPID/status"; }

start_kestrava /p "$HWND"
still_running 5 "the start in a host of 32767 x 32767"
PEAK=$(peak_kb)
note "peak resident memory ${PEAK} kB"
[ "$PEAK" -le $((300 * 1024)) ] || fail "peak resident memory $((PEAK / 1024)) MB"

touch "$QUIT"
expect_exit_code 0 10
finish
