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

# The watcher ends at SIGTERM with exit code 0, and takes its running saver with it.
expect_watcher_ends_with_saver() {
  kill -TERM "$WATCHER"
  KPID=$WATCHER
  expect_exit_code 0
  wait_for 5 eval '! kill -0 "$SAVER"' || fail "the saver outlived its watcher"
}
