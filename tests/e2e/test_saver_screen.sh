# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# "/s" without a settings file: one frameless, full-screen window above the others,
# which neither Shift nor a click ends; a typed character ends it and writes the
# defaults back.
source "$(dirname "$0")/lib.sh" "$@"

start_kestrava /s
wait_window "Kestrava Screen Saver"
SAVER=$WIN
wait_geometry "$SAVER" 0 0 "$SCREEN_W" "$SCREEN_H"
geometry "$SAVER"
[ "$FX $FY $FW $FH" = "0 0 $SCREEN_W $SCREEN_H" ] || fail "framed: frame $FX,$FY ${FW}x$FH"
state=$(window_state "$SAVER")
grep -q _NET_WM_STATE_FULLSCREEN <<<"$state" || fail "not in the full-screen state: $state"
grep -q _NET_WM_STATE_ABOVE <<<"$state" || fail "not kept above others: $state"
[ "$(xdotool search --all --onlyvisible --pid "$KPID" --name . | wc -l)" -eq 1 ] ||
  fail "more than one window shown"

note "another window, even when active, stays below the saver"
xmessage -title intruder "an ordinary window" &
OTHER=$!
PIDS=("$OTHER" "${PIDS[@]}")
# xmessage tells no pid, so it is found by its title alone.
wait_for 10 eval '[ -n "$(xdotool search --name "^intruder\$")" ]' || fail "xmessage did not show"
INTRUDER=$(xdotool search --name '^intruder$' | head -n1)
wait_for 5 managed "$INTRUDER"
xdotool windowactivate --sync "$INTRUDER" windowraise "$INTRUDER"
sleep 0.3
[ "$(top_window)" -eq "$SAVER" ] || fail "window $(top_window), not the saver, is on top"
kill "$OTHER"
xdotool windowactivate --sync "$SAVER"

note "Shift alone and a click without movement leave it running"
xdotool key shift
still_running 0.5 "Shift"
xdotool click 1
still_running 0.5 "a click"
expect_settings "(no file)"

note "a typed character ends it, writing the defaults"
xdotool type a
expect_exit_code 0
expect_settings "$DEFAULT_SETTINGS"
