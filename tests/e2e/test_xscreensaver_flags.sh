# Hosted by XScreenSaver with flags on its "programs:" line, as its settings write them:
# "kestrava --root -no-stars -bogus -no-cycle -picture 7" shows picture 7 alone on black,
# while the settings file says stars, cycling and picture 2; the flag it does not know
# costs one line on standard error and nothing else; the file keeps its bytes when the
# daemon ends the run. XScreenSaver refuses to run as root, so it runs, and runs Kestrava,
# as an unprivileged user.
source "$(dirname "$0")/lib.sh" "$@"

command -v xscreensaver >/dev/null || skip "xscreensaver is not installed"

# The daemon ends what it started with SIGTERM; the recorder passes that on and writes
# down how Kestrava ended.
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
programs: $RECORD $KESTRAVA --root -no-stars -bogus -no-cycle -picture 7 \n\\

EOF

# Stars, cycling and picture 2 in the file.
FILE_SETTINGS="00 01 00 00 00 01 02 00 32 00 32 00 60 00 96 00"
write_settings $FILE_SETTINGS

as_user xscreensaver -no-splash -verbose >"$WORK/xscreensaver.log" 2>&1 &
DAEMON=$!
PIDS=("$DAEMON" "${PIDS[@]}")
wait_for 10 as_user xscreensaver-command -version >/dev/null ||
  fail "xscreensaver does not answer: $(cat "$WORK/xscreensaver.log")"

note "an activation runs Kestrava in the daemon's window"
as_user xscreensaver-command -activate >/dev/null
wait_for 10 eval '[ -s "$RECORD.pid" ]' ||
  fail "xscreensaver started nothing: $(tail -n 5 "$WORK/xscreensaver.log")"
KPID=$(cat "$RECORD.pid")
ln -sf xscreensaver.log "$WORK/kestrava.$KPID.log"
sleep 2
import -window root -depth 8 "$WORK/saver.ppm"
read -r L T PW PH STARS STRAY <<<"$(frame_stats "$WORK/saver.ppm")"
note "picture at $L,$T ${PW}x$PH, $STARS stars, $STRAY stray pixels"
[ "$L" != none ] || fail "no picture on the screen"
# Picture 7 is the only one wider than 300 pixels; cycling would have shown picture 2 at
# the first tick.
[ "$PW" -ge 310 ] && [ "$PH" -ge 170 ] || fail "the picture measures ${PW}x$PH, not picture 7's"
[ "$STARS" -eq 0 ] || fail "$STARS stars, with -no-stars"
[ "$STRAY" -eq 0 ] || fail "$STRAY pixels away from the picture are not black"
expect_settings "$FILE_SETTINGS"
COMPLAINTS=$(grep -c '^kestrava: unknown option "-bogus", ignored$' "$WORK/xscreensaver.log" || true)
[ "$COMPLAINTS" = 1 ] || fail "$COMPLAINTS lines on -bogus: $(grep -i kestrava: "$WORK/xscreensaver.log")"

note "a deactivation ends it with exit code 0, the file as it was"
as_user xscreensaver-command -deactivate >/dev/null
wait_for 10 eval '! running $KPID' || fail "Kestrava still runs after the deactivation"
wait_for 5 eval '[ -s "$RECORD.status" ]' || fail "the recorder saw no exit"
[ "$(cat "$RECORD.status")" = 0 ] || fail "Kestrava ended with exit code $(cat "$RECORD.status")"
expect_settings "$FILE_SETTINGS"
