# `kestrava --idle` on a headless KWin (kwin_wayland --virtual), from its
# ext-idle-notify-v1: with no input the saver starts after the idle time, a key typed
# through KWin's fake input ends it, and it starts again after the next idle period; a
# client holding the compositor's idle-inhibit keeps it away.
source "$(dirname "$0")/wayland.sh" "$1" 1024x768
source "$E2E_DIR/idle.sh"
command -v kwin_wayland >/dev/null || skip "kwin_wayland is not installed"
: "${IDLE_INHIBITOR:?the test needs IDLE_INHIBITOR, the client that holds idle-inhibit}"
: "${KWIN_KEYS:?the test needs KWIN_KEYS, the client that types on KWin}"

# start_kwin: KWin on a private session bus, as the user; WAYLAND_DISPLAY names it.
start_kwin() {
  mkdir -p -m 0700 "$WORK/config" "$WORK/runtime" "$WORK/cache" "$WORK/home"
  export XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/runtime"
  export XDG_CACHE_HOME="$WORK/cache" XDG_CONFIG_DIRS=/etc/xdg
  unset DISPLAY QT_QPA_PLATFORM WAYLAND_DISPLAY
  export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE
  local fifo="$WORK/bus.fifo"
  mkfifo "$fifo"
  as_user dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$fifo" \
    >"$WORK/dbus.log" 2>&1 &
  PIDS=("$!" "${PIDS[@]}")
  read -r -t 10 DBUS_SESSION_BUS_ADDRESS <"$fifo" || fail "no session bus: $(cat "$WORK/dbus.log")"
  export DBUS_SESSION_BUS_ADDRESS
  # The installed binary carries a file capability, which a container may refuse to
  # run; a plain copy runs.
  cp /usr/bin/kwin_wayland "$WORK/home/kwin_wayland"
  as_user env KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 "$WORK/home/kwin_wayland" --virtual \
    --width "$SCREEN_W" --height "$SCREEN_H" --socket wayland-kwin --no-lockscreen \
    --no-global-shortcuts --no-kactivities >"$WORK/kwin.log" 2>&1 &
  PIDS=("$!" "${PIDS[@]}")
  wait_for 30 test -S "$XDG_RUNTIME_DIR/wayland-kwin" ||
    fail "kwin_wayland did not start: $(tail -n 20 "$WORK/kwin.log")"
  export WAYLAND_DISPLAY=wayland-kwin
}

# kwin_keys CODE...: evdev key codes typed on KWin's seat.
kwin_keys() { as_user "$KWIN_KEYS" "$@" || fail "no keys typed on KWin"; }

start_kwin
kwin_keys 42
start_watcher
no_saver_for 1 "before the idle time"
wait_saver "after the idle time"
# The saver's window has the keyboard once a key ends it; until it is shown, one that
# arrives early goes nowhere.
wait_for 10 eval 'kwin_keys 30; ! kill -0 "$SAVER"' || fail "the saver still runs after keys"
wait_saver_gone "after a key"
wait_saver "after the next idle period"
wait_for 10 eval 'kwin_keys 30; ! kill -0 "$SAVER"' || fail "the saver still runs after keys"
wait_saver_gone "after the second key"

# A playing video's inhibit: no saver while it is held, one after it ends.
as_user "$IDLE_INHIBITOR" >"$WORK/inhibitor.log" 2>&1 &
INHIBITOR=$!
PIDS=("$INHIBITOR" "${PIDS[@]}")
wait_for 10 grep -q inhibiting "$WORK/inhibitor.log" ||
  fail "the inhibitor did not start: $(cat "$WORK/inhibitor.log")"
kwin_keys 42
no_saver_for $((IDLE_SECONDS + 2)) "while a client held idle-inhibit"
kill "$INHIBITOR"
wait_saver "after the inhibit ended"

expect_watcher_ends_with_saver
finish
