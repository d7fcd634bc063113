# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# Hosted by XScreenSaver with flags on its "programs:" line, as its settings write them:
# "kestrava --root -no-stars -bogus -no-cycle -picture 7" shows picture 7 alone on black,
# while the settings file says stars, cycling and picture 2; the flag it does not know
# costs one line on standard error and nothing else; the file keeps its bytes when the
# daemon ends the run. XScreenSaver refuses to run as root, so it runs, and runs Kestrava,
# as an unprivileged user.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/xscreensaver.sh"

xscreensaver_runs --root -no-stars -bogus -no-cycle -picture 7

# Stars, cycling and picture 2 in the file.
FILE_SETTINGS="00 01 00 00 00 01 02 00 32 00 32 00 60 00 96 00"
write_settings $FILE_SETTINGS

xscreensaver_activate
# Picture 7 is the only one wider than 300 pixels; cycling would have shown picture 2 at
# the first tick.
[ "$PW" -ge 310 ] && [ "$PH" -ge 170 ] || fail "the picture measures ${PW}x$PH, not picture 7's"
[ "$STARS" -eq 0 ] || fail "$STARS stars, with -no-stars"
[ "$STRAY" -eq 0 ] || fail "$STRAY pixels away from the picture are not black"
expect_settings "$FILE_SETTINGS"
COMPLAINTS=$(grep -c '^kestrava: unknown option "-bogus", ignored$' "$WORK/xscreensaver.log" || true)
[ "$COMPLAINTS" = 1 ] || fail "$COMPLAINTS lines on -bogus: $(grep -i kestrava: "$WORK/xscreensaver.log")"

note "a deactivation ends it with exit code 0, the file as it was"
xscreensaver_deactivate
expect_settings "$FILE_SETTINGS"
