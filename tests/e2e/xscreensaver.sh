# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# What the tests hosted by XScreenSaver share, sourced after lib.sh: a private HOME whose
# ~/.xscreensaver selects only Kestrava, run with the given arguments; the daemon, run as
# the unprivileged user (it refuses root); an activation read back from the screen; and a
# deactivation that ends Kestrava with exit code 0.

command -v xscreensaver >/dev/null || skip "xscreensaver is not installed"

# The daemon ends what it started with SIGTERM; the recorder passes that on and writes
# down how Kestrava ended.
xscreensaver_runs() {
  mkdir -p -m 0700 "$WORK/home"
  RECORD="$WORK/home/record"
  make_recorder "$RECORD"
  cat >"$WORK/home/.xscreensaver" <<EOF
mode: one
selected: 0
lock: False
fade: False
unfade: False
splash: False
timeout: 0:30:00
programs: $RECORD $KESTRAVA $* \n\\

EOF
}

# Starts the daemon and activates it; KPID is Kestrava's, and L T PW PH STARS STRAY what
# frame_stats reads from the screen two seconds later.
xscreensaver_activate() {
  start_as_user xscreensaver.log xscreensaver -no-splash -verbose
  DAEMON=$!
  wait_for 10 as_user xscreensaver-command -version >/dev/null ||
    fail "xscreensaver does not answer: $(cat "$WORK/xscreensaver.log")"
  note "an activation runs Kestrava in the daemon's window"
  as_user xscreensaver-command -activate >/dev/null
  wait_for 10 eval '[ -s "$RECORD.pid" ]' ||
    fail "xscreensaver started nothing: $(tail -n 5 "$WORK/xscreensaver.log")"
  KPID=$(cat "$RECORD.pid")
  ln -sf xscreensaver.log "$WORK/kestrava.$KPID.log"
  wait_for 10 eval 'root_shot "$WORK/saver.ppm" && shows_animation 0 "$WORK/saver.ppm"' || true
  import -window root -depth 8 "$WORK/saver.ppm"
  read -r L T PW PH STARS STRAY <<<"$(frame_stats "$WORK/saver.ppm")"
  note "picture at $L,$T ${PW}x$PH, $STARS stars, $STRAY stray pixels"
  [ "$L" != none ] || fail "no picture on the screen"
}

xscreensaver_deactivate() {
  as_user xscreensaver-command -deactivate >/dev/null
  wait_for 10 eval '! running $KPID' || fail "Kestrava still runs after the deactivation"
  wait_for 5 eval '[ -s "$RECORD.status" ]' || fail "the recorder saw no exit"
  [ "$(cat "$RECORD.status")" = 0 ] || fail "Kestrava ended with exit code $(cat "$RECORD.status")"
}
