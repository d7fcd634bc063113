# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# Sourced by every end-to-end test: a private X server with a real window manager, fresh
# settings and runtime directories, and helpers to drive the program and look at it.
#
#   source lib.sh PROGRAM [WIDTHxHEIGHTxDEPTH]
#
# Everything the test starts is ended when it exits, however it exits.

set -euo pipefail

KESTRAVA=$(realpath "${1:?usage: $0 PATH_TO_KESTRAVA}")
SCREEN_SIZE=${2:-1024x768x24}
SCREEN_W=${SCREEN_SIZE%%x*}
SCREEN_H=${SCREEN_SIZE#*x}
SCREEN_H=${SCREEN_H%%x*}
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
TEST_NAME=$(basename "$0" .sh)

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kestrava-e2e.XXXXXX")
declare -a PIDS=()  # everything started here, the servers last
declare -a OUTSIDE=()  # files the servers make outside $WORK, removed once they are gone
KPID=""             # the kestrava started last

cleanup() {
  local rc=$?
  local pid
  # A process a test stopped takes its signal only once it goes on.
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null && kill -CONT "$pid" 2>/dev/null || true; done
  for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  # A pid that is not the shell's child (the shell a session manager started) is not
  # waited for by wait, and could still write in $WORK while it is removed.
  for pid in "${PIDS[@]}"; do
    wait_for 10 eval "! alive $pid" || kill -KILL "$pid" 2>/dev/null || true
  done
  rm -f "${OUTSIDE[@]}"
  # An immutable file, or a filesystem the test mounted, would outlive it otherwise.
  chattr -R -i "$WORK" 2>/dev/null || true
  awk -v w="$WORK/" 'index($2, w) == 1 {print $2}' /proc/mounts | sort -r |
    while read -r m; do umount -l "$m" || true; done
  rm -rf "$WORK"
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
  echo "FAIL [$TEST_NAME]: $*" >&2
  if [ -n "${KPID:-}" ] && [ -s "$WORK/kestrava.$KPID.log" ]; then
    echo "--- output of kestrava ($KPID):" >&2
    cat "$WORK/kestrava.$KPID.log" >&2
  fi
  exit 1
}

# A process that has not ended; a zombie has.
alive() {
  local state
  state=$(ps -o stat= -p "$1") && [[ $state != Z* ]]
}

note() { echo "[$TEST_NAME] $*"; }

# A fault that leaves the rest worth checking: reported, and failed by finish.
LATER=()
fail_later() {
  echo "FAIL [$TEST_NAME]: $*" >&2
  LATER+=("$*")
}
finish() {
  [ ${#LATER[@]} -eq 0 ] || fail "${#LATER[@]} check(s) failed above"
}

# The test's own skip, which CTest reports as skipped.
skip() {
  echo "SKIP [$TEST_NAME]: $*"
  exit 77
}

# wait_for TIMEOUT_SECONDS COMMAND...: true as soon as the command succeeds.
wait_for() {
  local timeout=$1
  shift
  local deadline=$((SECONDS + timeout))
  until "$@" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# wait_change TIMEOUT COMMAND...: true once the command prints other than it printed
# first, as a digest of the screen does once the animation has moved on.
wait_change() {
  local timeout=$1
  shift
  CHANGE_FROM=$("$@")
  wait_for "$timeout" changed_from "$@"
}
changed_from() { [ "$("$@")" != "$CHANGE_FROM" ]; }

# A digest of what the whole screen shows.
screen_sum() { import -silent -window root -depth 8 rgb:- | md5sum; }

# root_shot FILE: the whole screen, as PPM.
root_shot() { import -silent -window root -depth 8 "$1"; }

# --- the X server and the window manager ------------------------------------------------

# start_x [XVFB_ARGS...]: a server (with more options for Xvfb, such as extensions left
# out) and its window manager; DISPLAY names it from then on. A test may start another.
start_x() {
  SERVERS=$((${SERVERS:-0} + 1))
  local fifo="$WORK/displayfd.$SERVERS"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$SCREEN_SIZE" -nolisten tcp -noreset "$@" 3>"$fifo" \
    >"$WORK/xvfb.log" 2>&1 &
  PIDS=("$!" "${PIDS[@]}")
  local display
  read -r -t 20 display <"$fifo" || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$display"
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
  private_folders

  # A window mapped before openbox has taken in the windows already there can go
  # unmanaged and unmapped for good; its start-up command runs once that is done.
  openbox --config-file "$E2E_DIR/openbox-rc.xml" --startup "touch '$WORK/openbox.started'" \
    >"$WORK/openbox.log" 2>&1 &
  OPENBOX_PID=$!
  PIDS=("$!" "${PIDS[@]}")
  wait_for 20 eval '[ -e "$WORK/openbox.started" ] && wm_ready' ||
    fail "openbox does not manage windows: $(cat "$WORK/openbox.log")"
  # A known place for the pointer, away from where windows open.
  xdotool mousemove $((SCREEN_W - 5)) $((SCREEN_H - 5))
}

wm_ready() {
  xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id #'
}

# private_folders: the user's configuration, runtime and cache folders, fresh ones in
# $WORK and none of the machine's; SETTINGS is where the settings file lives in them.
private_folders() {
  mkdir -p -m 0700 "$WORK/config" "$WORK/runtime" "$WORK/cache"
  export XDG_CONFIG_HOME="$WORK/config"
  export XDG_RUNTIME_DIR="$WORK/runtime"
  export XDG_CACHE_HOME="$WORK/cache"
  export XDG_CONFIG_DIRS=/etc/xdg
  SETTINGS_DIR="$XDG_CONFIG_HOME/kestrava"
  SETTINGS="$SETTINGS_DIR/M_EARTH.DAT"
}

# wayland_session DESKTOP: the private folders and the user's home, and the variables of
# a Wayland session of that desktop as a login manager starts it: no X server, and Qt
# picks its platform. The compositor, started next, names its display.
wayland_session() {
  private_folders
  mkdir -p -m 0700 "$WORK/home"
  unset DISPLAY QT_QPA_PLATFORM WAYLAND_DISPLAY
  export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=$1
}

# --- the program ------------------------------------------------------------------------

# start_kestrava ARGS...: runs it in the background; its pid is in KPID. With AS_USER=1
# in the environment it runs as the unprivileged user of as_user.
start_kestrava() {
  # The shell opens the log before the program starts, so it is named after the pid only
  # through a link made once the pid is known.
  LAUNCHES=$((${LAUNCHES:-0} + 1))
  local launcher=()
  [ "${AS_USER:-0}" = 1 ] && launcher=(as_user)
  "${launcher[@]}" "$KESTRAVA" "$@" >"$WORK/kestrava.launch$LAUNCHES.log" 2>&1 &
  KPID=$!
  ln -sf "kestrava.launch$LAUNCHES.log" "$WORK/kestrava.$KPID.log"
  PIDS=("$KPID" "${PIDS[@]}")
}

running() { kill -0 "${1:-$KPID}" 2>/dev/null; }

# wait_exit [TIMEOUT [PID]]: waits for the process to end and sets EXIT_CODE.
wait_exit() {
  local timeout=${1:-10} pid=${2:-$KPID}
  wait_for "$timeout" eval "! running $pid" || fail "kestrava ($pid) still runs after ${timeout}s"
  EXIT_CODE=0
  wait "$pid" || EXIT_CODE=$?
}

expect_exit_code() {
  local want=$1
  wait_exit "${2:-10}"
  [ "$EXIT_CODE" -eq "$want" ] || fail "exit code $EXIT_CODE, expected $want"
}

# still_running SECONDS WHAT: the program must survive a while after WHAT.
still_running() {
  sleep "$1"
  running || fail "kestrava ended after $2"
}

# --- an unprivileged user ---------------------------------------------------------------

# as_user COMMAND...: runs any command as an unprivileged user (nobody when the test runs
# as root, which writes everywhere; the test's own user otherwise), with the test's
# DISPLAY, XDG variables and the rest of its environment, and HOME a private directory.
# The test's directories (config, runtime, cache, that home) become the user's; their
# modes stay as the test set them. In a subshell the command takes the subshell's place,
# so after `as_user COMMAND &` $! is the command's own pid.
as_user() {
  mkdir -p -m 0700 "$WORK/home"
  if [ "$(id -u)" -eq 0 ]; then
    local uid gid
    uid=$(id -u nobody 2>/dev/null || echo 65534)
    gid=$(id -g nobody 2>/dev/null || echo 65534)
    chmod 0711 "$WORK"
    chown -R "$uid:$gid" "$WORK/home" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$XDG_CACHE_HOME"
    set -- setpriv --reuid="$uid" --regid="$gid" --clear-groups -- env HOME="$WORK/home" "$@"
  else
    set -- env HOME="$WORK/home" "$@"
  fi
  if [ "$BASHPID" != "$$" ]; then exec "$@"; fi
  "$@"
}

# start_as_user LOG COMMAND...: the command in the background as the user of as_user,
# its output in $WORK/LOG, ended with the test; its pid is in $! as after `COMMAND &`.
start_as_user() {
  local log=$1
  shift
  as_user "$@" >"$WORK/$log" 2>&1 &
  PIDS=("$!" "${PIDS[@]}")
}

# tell_helper FIFO LOG WORD LINE: LINE to a helper of the test that reads its commands
# from FIFO and writes WORD to LOG for each one done; true once it has done this one, false
# after 5 s. A helper that is gone holds up the write no longer than that.
tell_helper() {
  local fifo=$1 log=$2 word=$3 line=$4 before
  before=$(grep -c "$word" "$log" || true)
  timeout 5 bash -c 'echo "$1" >"$2"' _ "$line" "$fifo" &&
    wait_for 5 eval '[ "$(grep -c "$word" "$log")" -gt "$before" ]'
}

# start_bus VARIABLE: a private bus run by the user (a session bus's rules serve for the
# system's too); VARIABLE, exported, holds its address.
start_bus() {
  local fifo="$WORK/$1.fifo" address
  mkfifo "$fifo"
  as_user dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$fifo" \
    >"$WORK/$1.log" 2>&1 &
  PIDS=("$!" "${PIDS[@]}")
  read -r -t 10 address <"$fifo" || fail "no bus for $1: $(cat "$WORK/$1.log")"
  export "$1=$address"
}

# --- windows ----------------------------------------------------------------------------

# The visible top-level windows of a process whose title is exactly NAME.
windows_named() {
  local name=$1 pid=${2:-$KPID}
  xdotool search --all --onlyvisible --pid "$pid" --name "^$(printf '%s' "$name" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$" \
    2>/dev/null || true
}

# wait_window NAME [TIMEOUT [PID]]: sets WIN to the one mapped window of that title.
wait_window() {
  local name=$1 timeout=${2:-10} pid=${3:-$KPID}
  wait_for "$timeout" one_window "$name" "$pid" ||
    fail "no single mapped window \"$name\" of $pid after ${timeout}s (found: $(windows_named "$name" "$pid" | wc -l))"
  WIN=$(windows_named "$name" "$pid")
  wait_for 5 viewable "$WIN" || fail "window \"$name\" not viewable"
  wait_for 5 managed "$WIN" || fail "window \"$name\" not managed by the window manager"
}

one_window() { [ "$(windows_named "$1" "$2" | wc -l)" -eq 1 ]; }
viewable() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
managed() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -q '='; }

# geometry WIN: sets X Y W H of the client area, in screen pixels, and FX FY FW FH of
# the frame around it (equal to the client's when there is none).
geometry() {
  local info
  info=$(xwininfo -id "$1")
  X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  W=$(awk '/Width:/ {print $2}' <<<"$info")
  H=$(awk '/Height:/ {print $2}' <<<"$info")
  local left right top bottom
  read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS |
    sed -n 's/.*= *//p' | tr -d ',')
  FX=$((X - ${left:-0}))
  FY=$((Y - ${top:-0}))
  FW=$((W + ${left:-0} + ${right:-0}))
  FH=$((H + ${top:-0} + ${bottom:-0}))
}

# wait_geometry WIN X Y W H: the client area settles there.
wait_geometry() {
  local win=$1
  shift
  wait_for 5 geometry_is "$win" "$@" || {
    geometry "$win"
    fail "client area at $X,$Y size ${W}x$H, expected $1,$2 size ${3}x$4"
  }
}
geometry_is() {
  geometry "$1"
  [ "$X $Y $W $H" = "$2 $3 $4 $5" ]
}

# The window is centred on the screen with its frame, as the old form library does it.
expect_centred() {
  geometry "$1"
  local cx=$(((SCREEN_W - FW) / 2)) cy=$(((SCREEN_H - FH) / 2))
  [ "$cx" -ge 0 ] || cx=0
  [ "$cy" -ge 0 ] || cy=0
  [ "$FX $FY" = "$cx $cy" ] || fail_later "frame at $FX,$FY size ${FW}x$FH, not centred at $cx,$cy"
}

window_state() { xprop -id "$1" _NET_WM_STATE; }
allowed_actions() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS; }

# expect_actions WIN [+|-]ACTION...: what the window manager lets the user do with it.
expect_actions() {
  local win=$1 actions a
  shift
  actions=$(allowed_actions "$win")
  for a in "$@"; do
    case $a in
      +*) grep -q "_NET_WM_ACTION_${a#+}\b" <<<"$actions" || fail "${a#+} not allowed: $actions" ;;
      -*) ! grep -q "_NET_WM_ACTION_${a#-}\b" <<<"$actions" || fail "${a#-} allowed: $actions" ;;
    esac
  done
}

# expect_mwm WIN [+|-]FUNCTION...: the functions and title bar boxes the window asks
# its frame for, in the Motif hints that window managers read.
expect_mwm() {
  local win=$1 hints flags functions decorations f bit box
  shift
  hints=$(xprop -id "$win" _MOTIF_WM_HINTS | sed -n 's/.*= *//p' | tr -d ',')
  read -r flags functions decorations _ <<<"$hints"
  [ -n "$flags" ] || fail "no Motif hints on the window"
  for f in "$@"; do
    case ${f#?} in
      MINIMIZE) bit=0x08 box=0x20 ;;
      MAXIMIZE) bit=0x10 box=0x40 ;;
      RESIZE) bit=0x02 box=0x04 ;;
      *) fail "unknown Motif function $f" ;;
    esac
    case $f in
      +*) ((functions & bit)) && ((decorations & box)) || fail "does not ask for ${f#+}: $hints" ;;
      -*) ! ((functions & bit)) && ! ((decorations & box)) || fail "asks for ${f#-}: $hints" ;;
    esac
  done
}

# The topmost managed window, as the window manager stacks them.
top_window() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr ',' '\n' | tail -n1 |
    xargs printf '%d\n'
}

# Points at a client pixel of the window and clicks there.
click_at() {
  local win=$1 x=$2 y=$3
  geometry "$win"
  xdotool mousemove --sync $((X + x)) $((Y + y)) click 1
}

# The number of colours in a client rectangle: 1 for an empty patch of panel.
colours_in() {
  local win=$1 x=$2 y=$3 w=$4 h=$5
  import -silent -window "$win" -crop "${w}x${h}+${x}+${y}" +repage -format '%k' info:
}

# The text a window shows, read off the screen.
screen_text() {
  local win=$1
  import -silent -window "$win" -colorspace Gray -resize 400% "$WORK/ocr.png"
  tesseract "$WORK/ocr.png" - 2>/dev/null | tr -s ' \n' ' '
}

# wait_error_box TEXT [NOT_WIN]: the one error box, titled as the application, above all
# windows and saying TEXT; sets BOX.
wait_error_box() {
  local text=$1 not=${2:-}
  wait_for 10 eval '[ "$(windows_named Kestrava | grep -vx "${not:-none}" | wc -l)" -eq 1 ]' ||
    fail "no single error box titled \"Kestrava\" ($(windows_named Kestrava | wc -l) windows)"
  BOX=$(windows_named Kestrava | grep -vx "${not:-none}")
  wait_for 5 viewable "$BOX" || fail "the error box is not viewable"
  wait_for 5 eval '[ "$(top_window)" -eq "$BOX" ]' || fail "the error box is not on top"
  local shown
  shown=$(screen_text "$BOX")
  grep -qF "$text" <<<"$shown" || fail "the error box says \"$shown\", expected \"$text\""
}

# Presses the box's OK.
dismiss_error_box() {
  xdotool windowactivate --sync "$BOX" key Return
  wait_for 5 eval '! viewable $BOX' || fail "the error box stays after OK"
}

# A saver whose save fails: a typed key ends it, the one box says TEXT above it, and its
# OK ends the program with exit code 0.
expect_saver_save_to_fail() {
  start_kestrava /s
  wait_window "Kestrava Screen Saver"
  local saver=$WIN
  xdotool type a
  wait_error_box "$1" "$saver"
  dismiss_error_box
  expect_exit_code 0
}

# --- the settings file ------------------------------------------------------------------

# write_settings HEX...: the file holds exactly these bytes.
write_settings() {
  mkdir -p -m 0700 "$SETTINGS_DIR"
  printf '%s' "$*" | xxd -r -p >"$SETTINGS"
}

settings_hex() {
  [ -e "$SETTINGS" ] || {
    echo "(no file)"
    return
  }
  od -An -v -tx1 "$SETTINGS" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

expect_settings() {
  local got
  got=$(settings_hex)
  [ "$got" = "$*" ] || fail "settings file holds [$got], expected [$*]"
}

# Little-endian 16-bit fields, as the record holds them.
le16() {
  local v=$(($1 & 0xFFFF))
  printf '%02x %02x' $((v & 0xFF)) $((v >> 8))
}

DEFAULT_SETTINGS="00 01 00 00 00 01 01 00 32 00 32 00 60 00 96 00"

# A Wayland test (wayland.sh) starts its compositor instead.
if [ "${E2E_WITHOUT_X:-0}" != 1 ]; then start_x; fi

# --- a host's window ----------------------------------------------------------------------

# start_plain_window [WIDTH HEIGHT]: another program's plain window, mapped; its number is
# in HOST, its pid in HOST_PID, and the keys and buttons it hears in $WORK/host.out.
start_plain_window() {
  : "${PLAIN_WINDOW:?the test needs PLAIN_WINDOW, the helper that opens a plain window}"
  # A second host's number is not read from the first one's output.
  rm -f "$WORK/host.out"
  "$PLAIN_WINDOW" "$@" >"$WORK/host.out" 2>&1 &
  HOST_PID=$!
  PIDS=("$HOST_PID" "${PIDS[@]}")
  wait_for 10 eval '[ -s "$WORK/host.out" ]' || fail "the plain window did not open"
  HOST=$(head -n1 "$WORK/host.out")
  wait_for 10 viewable "$HOST" || fail "the plain window is not shown: $(xwininfo -id "$HOST")"
  wait_for 5 managed "$HOST" || fail "the plain window is not managed"
}

# frame_stats SHOT [X Y W H]: "left top width height stars stray" of the picture in the
# shot (or a part of it), or "none"; see frame_stats.py.
frame_stats() {
  python3 "$E2E_DIR/frame_stats.py" "$@"
}

# shows_animation MIN_STARS SHOT [X Y W H]: the shot, or that part of it, shows the picture
# with at least MIN_STARS stars clear of it and nothing else; sets L PT PW PH STARS STRAY.
shows_animation() {
  local min=$1
  shift
  read -r L PT PW PH STARS STRAY <<<"$(frame_stats "$@")"
  [ "$L" != none ] && [ "$STARS" -ge "$min" ] && [ "$STRAY" -eq 0 ]
}

# The child windows of a window, one "id WIDTHxHEIGHT+X+Y" a line.
children_of() {
  xwininfo -children -id "$1" | awk '/^ +0x[0-9a-f]+ / {print $1, $(NF-1)}'
}

# make_recorder PATH: a stand-in command for a daemon to start in Kestrava's place, as
# `PATH COMMAND...`: it runs the command, writes its pid to PATH.pid, passes SIGTERM,
# SIGINT and SIGHUP on to it and writes its exit code (128 and the signal for one that
# killed it) to PATH.status when it ends. Python's wait, unlike the shell's, keeps the
# child's code when a passed-on signal comes just as the child ends.
make_recorder() {
  cat >"$1" <<'PY'
#!/usr/bin/python3
import os, signal, subprocess, sys

record = sys.argv[0]
if os.path.exists(record + ".status"):
    os.remove(record + ".status")
# The daemon's descriptors reach the command, as they would without the recorder.
child = subprocess.Popen(sys.argv[1:], close_fds=False)
with open(record + ".pid", "w") as out:
    print(child.pid, file=out)
for passed in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
    signal.signal(passed, lambda number, _: child.send_signal(number))
code = child.wait()
with open(record + ".status", "w") as out:
    print(128 - code if code < 0 else code, file=out)
PY
  chmod 0755 "$1"
}
