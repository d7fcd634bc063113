# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# `kestrava --idle` on a headless GNOME Shell, from its org.gnome.Mutter.IdleMonitor:
# with no input the saver starts after the idle time, focused full screen, a key on the
# session's keyboard ends it, and it starts again after the next idle period. An idle
# inhibit held through the real gnome-session (gnome-session-inhibit) keeps it away; the
# shell's idle monitor honours that one itself, so a stand-in for the session manager
# whose inhibit the monitor does not see shows that the watcher asks it too. A delay not
# shorter than GNOME's own idle-delay is said once on standard error.
source "$(dirname "$0")/gnome.sh" "$1" 1024x768
source "$E2E_DIR/idle.sh"
command -v gnome-session >/dev/null || skip "gnome-session is not installed"
command -v gnome-session-inhibit >/dev/null || skip "gnome-session-inhibit is not installed"
/usr/bin/python3 -c "import dbus, gi" 2>/dev/null || skip "python3-dbus or python3-gi is missing"
start_gnome

saver_shown() { gnome_windows | awk -F'\t' '$1 == "Kestrava Screen Saver" && $5 == 0' | grep -q .; }
press_key() { type_keys 30; }

# The session manager, without components of its own: a user's session runs the shell
# under it, here the shell runs already.
mkdir -p "$WORK/home/no-autostart"
start_as_user gnome-session.log gnome-session --builtin --session=gnome-dummy \
  --disable-acceleration-check -a "$WORK/home/no-autostart"
SESSION=$!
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
end_saver "after a key"
wait_saver "after the next idle period"
end_saver "after the second key"
[ ! -s "$WORK/kestrava.$WATCHER.log" ] || fail "the watcher said: $(cat "$WORK/kestrava.$WATCHER.log")"

# A playing video's inhibit, through the session manager.
start_as_user inhibit.log gnome-session-inhibit --inhibit idle --reason "a video plays" \
  --inhibit-only
INHIBIT=$!
wait_for 10 eval 'inhibited | grep -q true' || fail "gnome-session-inhibit did not inhibit"
type_keys 42
no_saver_for $((IDLE_SECONDS + 2)) "while gnome-session held an idle inhibit"
kill "$INHIBIT"
wait_for 10 eval 'inhibited | grep -q false' || fail "the inhibit did not end"
type_keys 42
wait_saver "after the inhibit ended"
end_saver "after a key"

# The stand-in in the real one's place, inhibiting from the start.
kill "$SESSION"
wait_for 10 eval '! inhibited' || fail "gnome-session did not end"
start_as_user stand-in.log /usr/bin/python3 "$E2E_DIR/gnome_session_stand_in.py"
STAND_IN=$!
wait_for 10 grep -q ready "$WORK/stand-in.log" || fail "no stand-in: $(cat "$WORK/stand-in.log")"
type_keys 42
wait_for $((IDLE_SECONDS + 10)) grep -q "IsInhibited 8" "$WORK/stand-in.log" ||
  fail "the watcher did not ask the session manager: $(cat "$WORK/stand-in.log")"
no_saver_for 1 "although the session manager said it was inhibited"
kill -USR1 "$STAND_IN"
wait_for 10 grep -q released "$WORK/stand-in.log" || fail "the stand-in did not release"
type_keys 42
wait_saver "after the session manager's inhibit ended"

expect_watcher_ends_with_saver
finish
