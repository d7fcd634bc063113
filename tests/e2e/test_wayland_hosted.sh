# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# "--root" and "-window-id" draw in an X window: in a Wayland session without an X
# server they end at once with one line on stderr and exit code 1; under Xwayland they
# run as on X11, whatever platform the session prefers.
source "$(dirname "$0")/wayland.sh" "$1" 800x600
SWAY_XWAYLAND=enable start_sway

note "no X server: one line and exit code 1"
for args in "--root" "-root" "-window-id 0x200001" "--window-id 0x200001"; do
  # shellcheck disable=SC2086 # the words of the command line
  status=0
  as_user "$KESTRAVA" $args >"$WORK/out" 2>"$WORK/err" || status=$?
  [ "$status" -eq 1 ] || fail "$args: exit code $status"
  [ "$(wc -l <"$WORK/err")" -eq 1 ] && [ ! -s "$WORK/out" ] ||
    fail "$args: not one line on stderr: $(cat "$WORK/out" "$WORK/err")"
  note "  $args: $(cat "$WORK/err")"
done

note "under Xwayland, -window-id draws in the host's window"
export DISPLAY=$XWAYLAND_DISPLAY
write_settings "01 01 00 00 00 00 02 00 32 00 32 00 60 00 96 00"
as_user "$PLAIN_WINDOW" 640 400 >"$WORK/host.out" 2>&1 &
HOST_PID=$!
PIDS=("$HOST_PID" "${PIDS[@]}")
wait_for 10 eval '[ -s "$WORK/host.out" ]' || fail "the plain window did not open"
HOST=$(head -n1 "$WORK/host.out")
wait_sway_window host 10 "$HOST_PID"
start_kestrava -window-id "$HOST"
still_running 2 "its start"
# The stars come in a few a tick: a loaded machine's first seconds may show fewer.
wait_for 10 eval 'shot HEADLESS-1 "$WORK/host.ppm" &&
  shows_animation 10 "$WORK/host.ppm" "$WX" "$WY" "$WW" "$WH"' ||
  fail "the host's window shows no animation: $L, $STARS stars, $STRAY stray pixels"
[ "$(windows_of | wc -l)" -eq 0 ] || fail "a window of its own is shown: $(windows_of)"
kill "$HOST_PID"
expect_exit_code 0

note "under Xwayland, --root runs until it is ended"
start_kestrava --root
still_running 2 "its start"
kill -TERM "$KPID"
expect_exit_code 0
finish
