# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# Started when idle by xss-lock, as the README says: each activation of the X server's
# screen saver starts "kestrava /s", a typed character ends it with exit code 0, and
# the next activation starts it again. xss-lock asks the login manager for its session
# and tells it the locked state; a stand-in on a private system bus answers.
source "$(dirname "$0")/lib.sh" "$@"

command -v xss-lock >/dev/null || skip "xss-lock is not installed"
command -v dbus-daemon >/dev/null || skip "dbus-daemon is not installed"
# The system's own Python, which has the D-Bus bindings.
/usr/bin/python3 -c "import dbus, gi" 2>/dev/null || skip "python3-dbus or python3-gi is missing"

BUS="$WORK/system_bus"
dbus-daemon --session --nofork --address="unix:path=$BUS" >"$WORK/dbus.log" 2>&1 &
PIDS=("$!" "${PIDS[@]}")
wait_for 10 test -S "$BUS" || fail "the bus did not start: $(cat "$WORK/dbus.log")"
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$BUS"
/usr/bin/python3 "$E2E_DIR/fake_logind.py" >"$WORK/logind.log" 2>&1 &
PIDS=("$!" "${PIDS[@]}")
wait_for 10 grep -q ready "$WORK/logind.log" || fail "no login manager: $(cat "$WORK/logind.log")"

RECORD="$WORK/record"
make_recorder "$RECORD"
xss-lock -- "$RECORD" "$KESTRAVA" /s >"$WORK/xss-lock.log" 2>&1 &
XSS=$!
PIDS=("$XSS" "${PIDS[@]}")
wait_for 10 grep -q "^Inhibit sleep delay" "$WORK/logind.log" ||
  fail "xss-lock did not get going: $(cat "$WORK/xss-lock.log" "$WORK/logind.log")"

for round in first second; do
  note "the $round activation starts the saver"
  rm -f "$RECORD.pid"
  xset s activate
  wait_for 10 eval '[ -s "$RECORD.pid" ]' || fail "nothing started: $(cat "$WORK/xss-lock.log")"
  KPID=$(cat "$RECORD.pid")
  ln -sf xss-lock.log "$WORK/kestrava.$KPID.log"
  wait_window "Kestrava Screen Saver" 10 "$KPID"
  xdotool type a
  wait_for 10 eval '! running $KPID' || fail "a typed character did not end it"
  wait_for 5 eval '[ -s "$RECORD.status" ]' || fail "the recorder saw no exit"
  [ "$(cat "$RECORD.status")" = 0 ] || fail "it ended with exit code $(cat "$RECORD.status")"
  expect_settings "$DEFAULT_SETTINGS"
  running "$XSS" || fail "xss-lock ended: $(cat "$WORK/xss-lock.log")"
done
grep -c "SetLockedHint True" "$WORK/logind.log" | grep -qx 2 ||
  fail "the locked hint went: $(grep SetLockedHint "$WORK/logind.log" | tr '\n' ' ')"
