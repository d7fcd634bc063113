# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# Sourced by the Wayland end-to-end tests: a private headless sway, run by an unprivileged
# user as sway refuses root, with a pointer on its seat, and helpers to drive the program
# there and look at it. The rest of lib.sh (the program, the settings file, clean-up on
# exit, failures) holds as for the X11 tests; the program runs as that user too.
#
#   source wayland.sh PROGRAM [WIDTHxHEIGHT]   (the first output; start_sway starts it)

E2E_WITHOUT_X=1 source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1" "${2:-800x600}x24"
AS_USER=1

# start_sway [SCALE]: sway on one headless output HEADLESS-1 of the size given, at that
# scale (1 unless given); WAYLAND_DISPLAY and SWAYSOCK name it from then on. With
# SWAY_XWAYLAND=enable it runs Xwayland too, whose display is in XWAYLAND_DISPLAY. Its
# process is SWAY_PID.
start_sway() {
  local scale=${1:-1}
  wayland_session sway
  unset SWAYSOCK
  cat >"$WORK/home/sway.conf" <<CONF
output HEADLESS-1 resolution ${SCREEN_W}x${SCREEN_H} position 0 0 scale $scale
xwayland ${SWAY_XWAYLAND:-disable}
exec echo "\$DISPLAY" >"$WORK/home/x-display"
CONF
  # No direct scan-out: the headless backend would take a full-screen client's own buffer
  # as the output's, and its screen copies then show an older frame than the client's.
  start_as_user sway.log env WLR_BACKENDS=headless WLR_RENDERER=pixman \
    WLR_LIBINPUT_NO_DEVICES=1 sway -D noscanout -c "$WORK/home/sway.conf"
  SWAY_PID=${PIDS[0]}
  wait_for 20 eval 'compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock" >/dev/null' ||
    fail "sway did not start: $(cat "$WORK/sway.log")"
  SWAYSOCK=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock")
  WAYLAND_DISPLAY=$(cd "$XDG_RUNTIME_DIR" && compgen -G 'wayland-[0-9]' | head -n1)
  export SWAYSOCK WAYLAND_DISPLAY
  wait_for 10 eval 'sway_msg -t get_version >/dev/null' || fail "sway does not answer"
  wait_for 10 eval '[ -s "$WORK/home/x-display" ]' || fail "sway ran no start-up command"
  XWAYLAND_DISPLAY=$(cat "$WORK/home/x-display")
  start_as_user pointer.log python3 "$E2E_DIR/virtual_pointer.py"
  wait_for 10 grep -q ready "$WORK/pointer.log" || fail "no pointer: $(cat "$WORK/pointer.log")"
  pointer_at $((SCREEN_W - 5)) $((SCREEN_H - 5))
}

sway_msg() { as_user swaymsg "$@"; }

# add_output WIDTH HEIGHT X: a second headless output, HEADLESS-2, right of the first.
add_output() {
  sway_msg create_output >/dev/null
  sway_msg output HEADLESS-2 resolution "$1x$2" position "$3" 0 >/dev/null
}

# The pointer, at a place of the layout or moved by so much, as the compositor moves it.
pointer_at() { sway_msg seat - cursor set "$1" "$2" >/dev/null; }
pointer_by() { sway_msg seat - cursor move "$1" "$2" >/dev/null; }

# qt_reader_wakes [PID]: the wake-ups of Qt's threads that read its Wayland connection.
qt_reader_wakes() {
  local task wakes=0
  for task in /proc/"${1:-$KPID}"/task/*; do
    [ "$(cat "$task/comm")" = WaylandEventThr ] || continue
    wakes=$((wakes + $(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status")))
  done
  echo "$wakes"
}

# Types keys with a new virtual keyboard; the pause lets its key map reach the program
# before the first key.
type_keys() { as_user wtype -s 300 "$@"; }

# The windows sway shows, one a line: "PID<tab>TITLE<tab>OUTPUT<tab>X Y W H<tab>FULL",
# the client area in layout coordinates (without sway's frame), FULL 1 for a full-screen
# window.
sway_windows() {
  sway_msg -t get_tree | python3 "$E2E_DIR/sway_windows.py"
}

# windows_of [PID]: the windows of the program, as sway_windows gives them.
windows_of() { sway_windows | awk -F'\t' -v pid="${1:-$KPID}" '$1 == pid' || true; }

# wait_sway_window TITLE [TIMEOUT [PID]]: the one window of that title; sets WOUT, WX WY
# WW WH and WFULL from it.
wait_sway_window() {
  local title=$1 timeout=${2:-10} pid=${3:-$KPID}
  wait_for "$timeout" eval \
    '[ "$(windows_of "$pid" | awk -F"\t" -v t="$title" "\$2 == t" | wc -l)" -eq 1 ]' ||
    fail "no single window \"$title\" of $pid after ${timeout}s: $(sway_windows)"
  local line
  line=$(windows_of "$pid" | awk -F'\t' -v t="$title" '$2 == t')
  IFS=$'\t' read -r _ _ WOUT geometry WFULL <<<"$line"
  read -r WX WY WW WH <<<"$geometry"
}

# shot OUTPUT FILE [GRIM_ARGS...]: what the output shows, in its own pixels, as PPM.
shot() {
  local output=$1 file=$2
  shift 2
  as_user grim -t ppm "$@" -o "$output" - >"$file" || fail "grim failed on $output"
}

# The brightest channel sum of a picture file: 0 for all black.
brightest() { convert "$1" -format '%[fx:maxima.r+maxima.g+maxima.b]' info:; }

# uneven_blocks FILE SCALE [X Y W H]: how many SCALE × SCALE blocks (from X Y, in the
# file's pixels) are not of one colour; 0 where each of the program's pixels became a
# whole block.
uneven_blocks() {
  python3 "$E2E_DIR/uneven_blocks.py" "$@"
}
