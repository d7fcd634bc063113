# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# Hosted by XScreenSaver: with a ~/.xscreensaver that selects only Kestrava, run as
# "kestrava --root", an activation shows the disc and stars on black at once, and a
# deactivation ends Kestrava with exit code 0, writing the saver's bytes. XScreenSaver
# refuses to run as root, so it runs, and runs Kestrava, as an unprivileged user.
source "$(dirname "$0")/lib.sh" "$@"
source "$(dirname "$0")/xscreensaver.sh"

xscreensaver_runs --root
xscreensaver_activate
# Cycling is on by default: any of the seven, all at least 244 x 129.
[ "$PW" -ge 230 ] && [ "$PH" -ge 120 ] || fail "the picture measures ${PW}x$PH"
[ "$STARS" -ge 30 ] || fail "only $STARS stars"
[ "$STRAY" -eq 0 ] || fail "$STRAY pixels away from the picture are not black or stars"
expect_settings "(no file)"

note "a deactivation ends it with exit code 0, writing the defaults"
xscreensaver_deactivate
expect_settings "$DEFAULT_SETTINGS"
