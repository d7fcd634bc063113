# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# Only one saver runs, also when the runtime directory cannot hold the lock: a second
# "/s" still ends at once, and a link in the lock's place is never followed. The program
# runs as an unprivileged user, for whom a directory can be out of bounds.
source "$(dirname "$0")/lib.sh" "$@"

LOCK="$XDG_RUNTIME_DIR/kestrava.lock"
ELSEWHERE="$WORK/elsewhere"

# Each spoils the usual place in its own way.
runtime_not_writable() { chmod 0500 "$XDG_RUNTIME_DIR"; }
lock_is_a_directory() { mkdir "$LOCK"; }
lock_is_a_link() { ln -s "$ELSEWHERE" "$LOCK"; }
# Relative to where each saver starts, so that each would find a lock of its own.
runtime_is_relative() {
  mkdir -p "$WORK/cwd1/runtime" "$WORK/cwd2/runtime"
  chmod 0777 "$WORK/cwd1/runtime" "$WORK/cwd2/runtime"
  RELATIVE=1
}

savers_shown() {
  xdotool search --all --onlyvisible --name '^Kestrava Screen Saver$' 2>/dev/null | wc -l
}

# start_saver_in DIR: "/s" as the unprivileged user, started in DIR.
start_saver_in() {
  mkdir -p "$1"
  cd "$1"
  if [ "$RELATIVE" = 1 ]; then
    XDG_RUNTIME_DIR=runtime AS_USER=1 start_kestrava /s
  else
    AS_USER=1 start_kestrava /s
  fi
  cd "$WORK"
}

for spoil in runtime_not_writable lock_is_a_directory lock_is_a_link runtime_is_relative; do
  note "$spoil: two savers, one window"
  chmod 0700 "$XDG_RUNTIME_DIR"
  rm -rf "$LOCK" "$ELSEWHERE" "$SETTINGS_DIR/kestrava.lock"
  RELATIVE=0
  $spoil
  start_saver_in "$WORK/cwd1"
  FIRST=$KPID
  wait_window "Kestrava Screen Saver"
  start_saver_in "$WORK/cwd2"
  SECOND=$KPID
  wait_for 5 eval '! running $SECOND' || fail "$spoil: the second saver still runs"
  [ "$(savers_shown)" -eq 1 ] || fail "$spoil: $(savers_shown) saver windows"
  [ ! -e "$ELSEWHERE" ] || fail "$spoil: the link in the lock's place was followed"
  KPID=$FIRST
  running || fail "$spoil: the first saver ended"
  kill "$FIRST"
  wait "$FIRST" 2>/dev/null || true
done
