# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# Sourced by the KDE end-to-end tests: a private headless KWin (kwin_wayland --virtual, no
# Xwayland) run by an unprivileged user inside its own session bus, with fake input on its
# seat, and helpers to drive the program there and look at it. The rest of lib.sh (the
# program, the settings file, clean-up on exit, failures) holds as for the X11 tests; the
# program runs as that user too.
#
#   source kwin.sh PROGRAM [WIDTHxHEIGHT]   (the screen; start_kwin starts it)
#
# From start_kwin on, WAYLAND_DISPLAY and DBUS_SESSION_BUS_ADDRESS name the session.

E2E_WITHOUT_X=1 source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1" "${2:-1920x1080}x24"
AS_USER=1

command -v kwin_wayland >/dev/null || skip "kwin_wayland is not installed"

# start_kwin: the session bus, then KWin on it, with its fake input ready.
start_kwin() {
  wayland_session KDE
  start_bus DBUS_SESSION_BUS_ADDRESS

  # The packaged binary carries a file capability, which a container may refuse to
  # execute; a plain copy runs the same.
  cp /usr/bin/kwin_wayland "$WORK/kwin_wayland"
  # The two checks let the tests' own clients type and take screenshots; a script's
  # print is a debug message.
  start_as_user kwin.log env KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
    KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 QT_LOGGING_RULES="kwin_scripting.debug=true" \
    "$WORK/kwin_wayland" --virtual --width "$SCREEN_W" --height "$SCREEN_H" \
    --no-lockscreen --no-global-shortcuts --no-kactivities --socket wayland-kwin
  export WAYLAND_DISPLAY=wayland-kwin
  wait_for 30 eval 'kwin_call /KWin org.freedesktop.DBus.Peer.Ping >/dev/null' ||
    fail "kwin did not start: $(tail -n 20 "$WORK/kwin.log")"

  mkfifo "$WORK/input"
  chmod 0666 "$WORK/input"
  start_as_user input.log python3 "$E2E_DIR/kwin.py" input "$WORK/input"
  wait_for 10 grep -q ready "$WORK/input.log" || fail "no fake input: $(cat "$WORK/input.log")"
}

# kwin_call PATH METHOD ARGS...: a call to KWin on the session bus. (In a subshell of
# its own, as the user's command takes the subshell's place.)
kwin_call() {
  local path=$1 method=$2
  shift 2
  (as_user gdbus call --session -d org.kde.KWin -o "$path" -m "$method" "$@")
}

# fake_input COMMAND: one command of kwin.py's input, done once KWin has it.
fake_input() {
  tell_helper "$WORK/input" "$WORK/input.log" done "$*" ||
    fail "KWin did not take \"$*\": $(cat "$WORK/input.log")"
}

# type_keys CODE...: presses and releases each evdev key code (30 is A, 1 Escape, 28
# Return), as a user's keyboard would; pointer_by DX DY moves the pointer.
type_keys() { fake_input key "$@"; }
pointer_by() { fake_input move "$1" "$2"; }

# The windows KWin manages, one a line: "PID<tab>TITLE<tab>X Y W H<tab>FULL<tab>ACTIVE",
# FULL and ACTIVE 1 or 0; read by a KWin script, whose prints reach KWin's log.
kwin_windows() {
  # Often called in a subshell: the name is new without a counter.
  local name="kestrava-windows-$(date +%s%N)"
  local script="$WORK/home/$name.js"
  cat >"$script" <<JS
for (const w of workspace.clientList()) {
  const g = w.frameGeometry;
  print("$name\t" + w.pid + "\t" + w.caption + "\t" + [g.x, g.y, g.width, g.height].join(" ") +
        "\t" + (w.fullScreen ? 1 : 0) + "\t" + (w.active ? 1 : 0));
}
print("$name\tend");
JS
  # Loaded scripts run at the next start.
  kwin_call /Scripting org.kde.kwin.Scripting.loadScript "$script" "$name" >/dev/null
  kwin_call /Scripting org.kde.kwin.Scripting.start >/dev/null
  wait_for 5 grep -q "$name	end" "$WORK/kwin.log" || fail "the KWin script did not run"
  kwin_call /Scripting org.kde.kwin.Scripting.unloadScript "$name" >/dev/null
  grep -a "$name	" "$WORK/kwin.log" | grep -v "	end" | sed "s/^.*$name	//"
}

# windows_of [PID]: the windows of the program, as kwin_windows gives them.
windows_of() { kwin_windows | awk -F'\t' -v pid="${1:-$KPID}" '$1 == pid' || true; }

# wait_kwin_window TITLE [TIMEOUT [PID]]: the one window of that title; sets WX WY WW WH,
# WFULL and WACTIVE from it.
wait_kwin_window() {
  local title=$1 timeout=${2:-10} pid=${3:-$KPID}
  wait_for "$timeout" eval \
    '[ "$(windows_of "$pid" | awk -F"\t" -v t="$title" "\$2 == t" | wc -l)" -eq 1 ]' ||
    fail "no single window \"$title\" of $pid after ${timeout}s: $(kwin_windows)"
  local geometry
  IFS=$'\t' read -r _ _ geometry WFULL WACTIVE < <(windows_of "$pid" |
    awk -F'\t' -v t="$title" '$2 == t')
  read -r WX WY WW WH <<<"$geometry"
}

# shot FILE: what the screen shows, as PPM.
shot() {
  as_user python3 "$E2E_DIR/kwin.py" shot "$WORK/home/shot.ppm" || fail "no screenshot"
  cp "$WORK/home/shot.ppm" "$1"
}

# The brightest channel sum of a picture file: 0 for all black.
brightest() { convert "$1" -format '%[fx:maxima.r+maxima.g+maxima.b]' info:; }
