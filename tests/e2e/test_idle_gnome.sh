# `kestrava --idle` on a headless GNOME Shell, from its org.gnome.Mutter.IdleMonitor:
# with no input the saver starts after the idle time, focused full screen, a key on the
# session's keyboard ends it, and it starts again after the next idle period. An idle
# inhibit held through the real gnome-session (gnome-session-inhibit) keeps it away. A
# delay not shorter than GNOME's own idle-delay is said once on standard error.
source "$(dirname "$0")/gnome.sh" "$1" 1024x768
source "$E2E_DIR/idle.sh"
command -v gnome-session >/dev/null || skip "gnome-session is not installed"
command -v gnome-session-inhibit >/dev/null || skip "gnome-session-inhibit is not installed"
start_gnome

# The session manager, without components of its own: a user's session runs the shell
# under it, here the shell runs already.
mkdir -p "$WORK/home/no-autostart"
as_user gnome-session --builtin --session=gnome-dummy --disable-acceleration-check \
  -a "$WORK/home/no-autostart" >"$WORK/gnome-session.log" 2>&1 &
PIDS=("$!" "${PIDS[@]}")
inhibited() {
  as_user gdbus call --session -d org.gnome.SessionManager -o /org/gnome/SessionManager \
    -m org.gnome.SessionManager.IsInhibited 8
}
wait_for 20 eval 'inhibited | grep -q false' ||
  fail "gnome-session does not answer: $(tail -n 5 "$WORK/gnome-session.log")"

# GNOME's idle-delay is 5 minutes unless set: a watcher of 5 minutes comes too late.
start_watcher 5
wait_for 10 grep -q "idle-delay" "$WORK/kestrava.$WATCHER.log" ||
  fail "no word of GNOME's own idle-delay: $(cat "$WORK/kestrava.$WATCHER.log")"
[ "$(wc -l <"$WORK/kestrava.$WATCHER.log")" -eq 1 ] ||
  fail "more than one line: $(cat "$WORK/kestrava.$WATCHER.log")"
kill "$WATCHER"
KPID=$WATCHER
expect_exit_code 0

type_keys 42
start_watcher
no_saver_for 1 "before the idle time"
wait_saver "after the idle time"
wait_gnome_window "Kestrava Screen Saver"
[ "$WW $WH $WFOCUS" = "1024 768 1" ] || fail "the saver is not focused full screen: $WW x $WH, focus $WFOCUS"
type_keys 30
wait_saver_gone "after a key"
wait_saver "after the next idle period"
type_keys 30
wait_saver_gone "after the second key"
[ ! -s "$WORK/kestrava.$WATCHER.log" ] || fail "the watcher said: $(cat "$WORK/kestrava.$WATCHER.log")"

# A playing video's inhibit, through the session manager.
as_user gnome-session-inhibit --inhibit idle --reason "a video plays" --inhibit-only \
  >"$WORK/inhibit.log" 2>&1 &
INHIBIT=$!
PIDS=("$INHIBIT" "${PIDS[@]}")
wait_for 10 eval 'inhibited | grep -q true' || fail "gnome-session-inhibit did not inhibit"
type_keys 42
no_saver_for $((IDLE_SECONDS + 2)) "while gnome-session held an idle inhibit"
kill "$INHIBIT"
wait_for 10 eval 'inhibited | grep -q false' || fail "the inhibit did not end"
type_keys 42
wait_saver "after the inhibit ended"

expect_watcher_ends_with_saver
finish
