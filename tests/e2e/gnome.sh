# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# Sourced by the GNOME end-to-end tests: a private headless GNOME Shell (a Wayland
# compositor, no Xwayland) on one virtual monitor, run by an unprivileged user inside its
# own session bus, with a keyboard on its seat, and helpers to drive the program there and
# look at it. The rest of lib.sh (the program, the settings file, clean-up on exit,
# failures) holds as for the X11 tests; the program runs as that user too.
#
#   source gnome.sh PROGRAM [WIDTHxHEIGHT]   (the monitor; start_gnome starts it)
#
# From start_gnome on, WAYLAND_DISPLAY and DBUS_SESSION_BUS_ADDRESS name the session, and
# the shell's own services (org.gnome.Mutter.IdleMonitor, org.gnome.Shell.Introspect and
# the rest) answer there.

E2E_WITHOUT_X=1 source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1" "${2:-1920x1080}x24"
AS_USER=1

command -v gnome-shell >/dev/null || skip "gnome-shell is not installed"

# start_gnome [session]: the session bus, then the shell on it, out of its overview and with
# its keyboard ready. With "session", GNOME's session manager (gnome-session) starts the
# shell as its one required component, as at a login, and answers on the bus as
# org.gnome.SessionManager (inhibits, presence); no other start-up application runs.
start_gnome() {
  wayland_session GNOME
  # The desktop's settings in a file of the test's, which `as_user gsettings set` changes
  # while the desktop runs; none of the machine's user's leak in.
  export GSETTINGS_BACKEND=keyfile
  # The system bus is a private one too: the shell asks it for a login manager, which
  # a container has no way to give, and a test must not reach the machine's services.
  start_bus DBUS_SYSTEM_BUS_ADDRESS
  start_bus DBUS_SESSION_BUS_ADDRESS

  # Unsafe mode lets a test ask for the window list and run the shell's script.
  local shell=(gnome-shell --unsafe-mode --headless --wayland --no-x11
    --virtual-monitor "${SCREEN_W}x$SCREEN_H")
  if [ "${1:-}" = session ]; then
    start_session "${shell[*]}"
  else
    start_as_user gnome-shell.log "${shell[@]}"
  fi
  wait_for 30 eval 'shell_eval "Main.layoutManager._startingUp" | grep -q false' ||
    fail "gnome-shell did not start: $(tail -n 20 "$WORK/gnome-shell.log")"
  # The session manager's child too is ended with the test.
  PIDS=("$(as_user gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
    -m org.freedesktop.DBus.GetConnectionUnixProcessID org.gnome.Shell |
    tr -dc 0-9)" "${PIDS[@]}")
  WAYLAND_DISPLAY=$(cd "$XDG_RUNTIME_DIR" && compgen -G 'wayland-[0-9]' | head -n1)
  export WAYLAND_DISPLAY
  # A session starts in the overview, which would cover every window.
  shell_eval "Main.overview.hide()" >/dev/null
  wait_for 10 eval 'shell_eval "Main.overview.visible" | grep -q false' ||
    fail "the shell stays in its overview"

  mkfifo "$WORK/keys"
  chmod 0666 "$WORK/keys"
  start_as_user keyboard.log python3 "$E2E_DIR/gnome_shell.py" keyboard "$WORK/keys"
  wait_for 10 grep -q ready "$WORK/keyboard.log" ||
    fail "no remote-desktop keyboard: $(cat "$WORK/keyboard.log")"
}

# start_session SHELL_COMMAND: gnome-session with a session of the shell alone, its own
# folders of sessions and start-up applications (empty) first.
start_session() {
  command -v gnome-session >/dev/null || skip "gnome-session is not installed"
  local share="$WORK/home/share"
  mkdir -p "$share/gnome-session/sessions" "$share/applications" "$WORK/home/autostart"
  printf '%s\n' "[GNOME Session]" "Name=Test" "RequiredComponents=kestrava-test-shell;" \
    >"$share/gnome-session/sessions/kestrava-test.session"
  printf '%s\n' "[Desktop Entry]" "Type=Application" "Name=Shell" "Exec=$1" "NoDisplay=true" \
    "X-GNOME-Autostart-Phase=DisplayServer" "X-GNOME-AutoRestart=false" \
    >"$share/applications/kestrava-test-shell.desktop"
  start_as_user gnome-shell.log env XDG_DATA_DIRS="$share:/usr/share" gnome-session --builtin \
    --session=kestrava-test --disable-acceleration-check -a "$WORK/home/autostart"
  # Its ICE socket is in the machine's /tmp.
  OUTSIDE+=("/tmp/.ICE-unix/$!")
  wait_for 30 eval 'session_call IsInhibited 8 >/dev/null' ||
    fail "gnome-session does not answer: $(tail -n 20 "$WORK/gnome-shell.log")"
}

# session_call METHOD ARGS...: what the session manager answers.
session_call() {
  local method=$1
  shift
  (as_user gdbus call --session -d org.gnome.SessionManager -o /org/gnome/SessionManager \
    -m "org.gnome.SessionManager.$method" "$@")
}

# start_inhibit [FLAGS]: a player's inhibit on the session manager (8, idleness, unless
# given), held until INHIBIT_PID ends.
start_inhibit() {
  start_as_user inhibit.log python3 "$E2E_DIR/gnome_shell.py" inhibit "${1:-8}"
  INHIBIT_PID=$!
  wait_for 10 grep -q inhibited "$WORK/inhibit.log" ||
    fail "no inhibit: $(cat "$WORK/inhibit.log")"
}

# shell_eval SCRIPT: what the shell's script gives, "true" or the value as text.
shell_eval() {
  as_user gdbus call --session -d org.gnome.Shell -o /org/gnome/Shell \
    -m org.gnome.Shell.Eval "$1" | sed -n "s/^(true, '\(.*\)')\$/\1/p"
}

# type_keys CODE...: presses and releases each evdev key code (30 is A, 1 Escape, 28
# Return) on the session's keyboard, as a user's keyboard would.
type_keys() {
  tell_helper "$WORK/keys" "$WORK/keyboard.log" typed "$*" ||
    fail "the keys were not typed: $(cat "$WORK/keyboard.log")"
}

# The windows the shell shows, one a line: "TITLE<tab>WM_CLASS<tab>WIDTH HEIGHT<tab>FOCUS
# <tab>HIDDEN", FOCUS 1 for the focused one.
gnome_windows() { as_user python3 "$E2E_DIR/gnome_shell.py" windows; }

# wait_gnome_window TITLE [TIMEOUT]: the one shown window of that title; sets WW WH and
# WFOCUS from it.
wait_gnome_window() {
  local title=$1 timeout=${2:-10}
  wait_for "$timeout" eval \
    '[ "$(gnome_windows | awk -F"\t" -v t="$title" "\$1 == t && \$5 == 0" | wc -l)" -eq 1 ]' ||
    fail "no single window \"$title\" after ${timeout}s: $(gnome_windows)"
  local geometry
  IFS=$'\t' read -r _ _ geometry WFOCUS _ < <(gnome_windows | awk -F'\t' -v t="$title" '$1 == t')
  read -r WW WH <<<"$geometry"
}

# shot FILE: what the monitor shows, as PPM.
shot() {
  local png="$WORK/home/shot.png"
  as_user python3 "$E2E_DIR/gnome_shell.py" shot "$png" || fail "no screenshot"
  convert "$png" -depth 8 "$1"
}

# The brightest channel sum of a picture file: 0 for all black.
brightest() { convert "$1" -format '%[fx:maxima.r+maxima.g+maxima.b]' info:; }
