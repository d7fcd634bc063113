# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# A hosted run ends on SIGTERM, SIGINT and SIGHUP through the normal close: exit code 0,
# the saver's bytes written; a save that fails there is one line on standard error, not
# a box. Hosted runs take no part in the one-saver rule: beside "/s" neither is refused.
source "$(dirname "$0")/lib.sh" "$@"

OPTIONS="01 01 00 00 00 00 02 00 32 00 32 00 60 00 96 00"
start_plain_window 640 400

# start_hosted: a hosted run in the plain window, drawing.
start_hosted() {
  start_kestrava -window-id "$HOST"
  wait_for 10 eval '[ "$(children_of "$HOST" | wc -l)" -ge 1 ]' || fail "nothing drawn in the host"
  wait_for 10 eval 'children_of "$HOST" | grep -q "640x400+0+0"' ||
    fail "no child of the host's size: $(children_of "$HOST")"
}

for signal in TERM INT HUP; do
  note "SIG$signal closes it, saving"
  write_settings "$OPTIONS"
  start_hosted
  rm "$SETTINGS"
  kill -"$signal" "$KPID"
  expect_exit_code 0
  expect_settings "$OPTIONS"
done

note "a failed save goes to standard error"
ln -sf /dev/full "$SETTINGS"
start_hosted
kill -TERM "$KPID"
expect_exit_code 0
LOG="$WORK/kestrava.$KPID.log"
[ "$(cat "$LOG")" = "Kestrava: Disk full." ] || fail "it said: $(cat "$LOG")"
rm "$SETTINGS"

note "a hosted run beside \"/s\": neither is refused"
start_hosted
HOSTED=$KPID
start_kestrava /s
wait_window "Kestrava Screen Saver"
SAVER=$KPID
start_hosted
still_running 1 "starting beside \"/s\" and another hosted run"
KPID=$HOSTED
still_running 0 "\"/s\" started beside it"
[ "$(children_of "$HOST" | wc -l)" -eq 2 ] || fail "the host holds $(children_of "$HOST" | wc -l) windows"
KPID=$SAVER
running || fail "\"/s\" was refused"
xdotool type a
expect_exit_code 0
