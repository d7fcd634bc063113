# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# swayidle starts the saver once the compositor has been idle for its timeout, as the
# README has it (`swayidle timeout 600 'kestrava /s'`, here 2 seconds), without -w: a
# later timeout (a lock or a screen turned off, here a file touched) still comes while
# the saver runs. A key ends the saver with exit code 0 and the settings written.
source "$(dirname "$0")/wayland.sh" "$1" 800x600
start_sway

saver_shown() { [ "$(sway_windows | awk -F'\t' '$2 == "Kestrava Screen Saver"' | wc -l)" -eq 1 ]; }

rm -f "$SETTINGS"
make_recorder "$WORK/home/record"
# Activity now, so that the idle time starts with swayidle.
pointer_by 1 0
as_user swayidle timeout 2 "'$WORK/home/record' '$KESTRAVA' /s" \
  timeout 4 "touch '$WORK/home/later'" >"$WORK/swayidle.log" 2>&1 &
IDLE_PID=$!
PIDS=("$IDLE_PID" "${PIDS[@]}")
sleep 1
! saver_shown || fail "the saver started before the idle timeout"
wait_for 10 saver_shown || fail "no saver after the idle timeout: $(cat "$WORK/swayidle.log")"
KPID=$(cat "$WORK/home/record.pid")
wait_for 10 eval '[ -e "$WORK/home/later" ]' || fail "the later timeout did not come while the saver ran"
running || fail "the saver ended before the later timeout"
# Only this one start is looked at: the key below is new activity.
kill "$IDLE_PID"
type_keys a
wait_for 10 eval '[ -e "$WORK/home/record.status" ]' || fail "the saver still runs after a key"
[ "$(cat "$WORK/home/record.status")" = 0 ] ||
  fail "the saver ended with exit code $(cat "$WORK/home/record.status")"
expect_settings "$DEFAULT_SETTINGS"
finish
