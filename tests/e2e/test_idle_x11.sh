# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# `kestrava --idle` on X11 (Xvfb and openbox), from the server's IDLETIME: with no input
# the saver starts after the idle time, a key ends it, and it starts again after the next
# idle period. Where nobody serves org.freedesktop.ScreenSaver on the session bus the
# watcher does: an inhibit keeps the saver away until UnInhibit, or until its caller's
# bus name goes. One watcher per session, with a bus or without; none at all without an
# idle source.
source "$(dirname "$0")/lib.sh" "$1" 800x600x24
source "$E2E_DIR/idle.sh"
command -v dbus-daemon >/dev/null || skip "dbus-daemon is not installed"
/usr/bin/python3 -c "import dbus, gi" 2>/dev/null || skip "python3-dbus or python3-gi is missing"

# Nothing to watch: no display and no session bus, with no compositor or one named that
# is not there, and without a runtime folder.
for nothing in "-u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR" "WAYLAND_DISPLAY=wayland-none"; do
  # shellcheck disable=SC2086 # the words are env's
  run_to_end none.log env -u DISPLAY $nothing DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/none" \
    "$KESTRAVA" --idle
  [ "$EXIT_CODE" -ne 0 ] || fail "a watcher without a source exited 0"
  [ "$(wc -l <"$WORK/none.log")" -eq 1 ] ||
    fail "not one line without a source ($nothing): $(cat "$WORK/none.log")"
done

# Without a session bus, one watcher for the display all the same.
DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/none" start_watcher 10
# The file alone says nothing: the watchers without a source above left theirs.
wait_for 10 holds_lock "$XDG_RUNTIME_DIR/kestrava-idle-$DISPLAY.lock" "$WATCHER" ||
  fail "the watcher without a bus holds no lock: $(cat "$WORK/kestrava.$WATCHER.log")"
DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/none" run_to_end second.log "$KESTRAVA" --idle
[ "$EXIT_CODE" -eq 0 ] || fail "a second watcher without a bus exited with $EXIT_CODE"
grep -q . "$WORK/second.log" || fail "a second watcher without a bus said nothing"
kill "$WATCHER"
expect_exit_code 0

BUS="$WORK/bus"
dbus-daemon --session --nofork --address="unix:path=$BUS" >"$WORK/dbus.log" 2>&1 &
PIDS=("$!" "${PIDS[@]}")
wait_for 10 test -S "$BUS" || fail "the bus did not start: $(cat "$WORK/dbus.log")"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$BUS"

saver_shown() { [ "$(windows_named "Kestrava Screen Saver" "$SAVER" | wc -l)" -eq 1 ]; }
press_key() { xdotool key a; }
# Input that the server counts, away from any window.
touch_input() { xdotool key shift; }
served() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.ScreenSaver | grep -q 'boolean true'
}

touch_input
start_watcher
wait_for 10 served || fail "the watcher does not serve org.freedesktop.ScreenSaver"
run_to_end second.log "$KESTRAVA" --idle 1
[ "$EXIT_CODE" -eq 0 ] || fail "a second watcher exited with $EXIT_CODE"
grep -q . "$WORK/second.log" || fail "a second watcher said nothing"
no_saver_for 1 "before the idle time"
wait_saver "after the idle time"
end_saver "after a key"
wait_saver "after the next idle period"
end_saver "after the second key"

# start_player: a player holding an inhibit; its pid is PLAYER.
start_player() {
  /usr/bin/python3 "$E2E_DIR/screensaver_inhibit.py" >"$WORK/player.log" 2>&1 &
  PLAYER=$!
  PIDS=("$PLAYER" "${PIDS[@]}")
  wait_for 10 grep -q inhibited "$WORK/player.log" ||
    fail "the player could not inhibit: $(cat "$WORK/player.log")"
}

start_player
touch_input
no_saver_for $((IDLE_SECONDS + 2)) "while a player held an inhibit"
kill -USR1 "$PLAYER"
wait_for 10 grep -q released "$WORK/player.log" || fail "the player could not release"
touch_input
wait_saver "after UnInhibit"
end_saver "after a key"

# A player that crashes: its inhibit ends with its bus name.
start_player
touch_input
no_saver_for $((IDLE_SECONDS + 2)) "while a second player held an inhibit"
kill -KILL "$PLAYER"
touch_input
wait_saver "after the player holding the inhibit was killed"

expect_watcher_ends_with_saver
finish
