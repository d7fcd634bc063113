# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# Sourced by the idle watcher's tests, after their desktop's harness: the watcher started
# as the desktop's user, and its saver, seen as the watcher's child running "/s".
#
# IDLE_MINUTES is the watcher's delay; IDLE_SECONDS the same, rounded up, for waits.
IDLE_MINUTES=0.04
IDLE_SECONDS=3

# start_watcher [ARGS...]: `kestrava --idle IDLE_MINUTES` (or ARGS) as the user; its pid
# is WATCHER.
start_watcher() {
  start_kestrava --idle "${@:-$IDLE_MINUTES}"
  WATCHER=$KPID
}

# run_to_end LOG COMMAND...: a watcher that is to end by itself (nothing to watch, or
# another holds the session), in the foreground with its output in $WORK/LOG; its exit
# code is in EXIT_CODE. One still running after 10 s fails the test.
run_to_end() {
  local log=$1
  shift
  EXIT_CODE=0
  timeout -k 2 10 "$@" >"$WORK/$log" 2>&1 || EXIT_CODE=$?
  [ "$EXIT_CODE" -ne 124 ] && [ "$EXIT_CODE" -ne 137 ] ||
    fail "still running after 10 s: $* ($(cat "$WORK/$log"))"
}

# holds_lock FILE PID: the process holds its flock on the file, as the kernel lists it.
holds_lock() {
  [ -e "$1" ] && grep -q "^[0-9]*: FLOCK .* $2 [0-9a-f]*:[0-9a-f]*:$(stat -c %i "$1") " /proc/locks
}

saver_pid() { pgrep -P "$WATCHER" -f -- ' /s$' || true; }

# wait_saver WHAT: the saver starts within the idle time and a margin; its pid is SAVER.
wait_saver() {
  wait_for $((IDLE_SECONDS + 10)) eval '[ -n "$(saver_pid)" ]' ||
    fail "no saver $1: $(cat "$WORK/kestrava.$WATCHER.log")"
  SAVER=$(saver_pid)
}

# no_saver_for SECONDS WHAT: no saver starts for that long.
no_saver_for() {
  ! wait_for "$1" eval '[ -n "$(saver_pid)" ]' || fail "a saver started $2"
}

# wait_saver_gone WHAT: the saver ends, and the watcher runs on.
wait_saver_gone() {
  wait_for 10 eval '! kill -0 "$SAVER"' || fail "the saver still runs $1"
  running "$WATCHER" || fail "the watcher ended with its saver"
}

# end_saver WHAT: a key typed once the saver shows (the test's saver_shown) ends it; one
# typed earlier would reach whatever had the focus. The test's press_key types it.
end_saver() {
  wait_for 10 saver_shown || fail "the saver shows no window $1"
  press_key
  wait_saver_gone "$1"
}

# start_inhibitor: a client holding the compositor's idle-inhibit, as a playing video does;
# its pid is INHIBITOR.
start_inhibitor() {
  start_as_user inhibitor.log "$IDLE_INHIBITOR"
  INHIBITOR=$!
  wait_for 10 grep -q inhibiting "$WORK/inhibitor.log" ||
    fail "the inhibitor did not start: $(cat "$WORK/inhibitor.log")"
}

# The watcher ends at SIGTERM with exit code 0, and takes its running saver with it.
expect_watcher_ends_with_saver() {
  kill -TERM "$WATCHER"
  KPID=$WATCHER
  expect_exit_code 0
  wait_for 5 eval '! kill -0 "$SAVER"' || fail "the saver outlived its watcher"
}
