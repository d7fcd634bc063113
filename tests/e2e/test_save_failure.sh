# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# A settings file that cannot be written: every save shows one error box and the
# program goes on, or ends when it was closing, with exit code 0. A full disk fails
# every writer, root included.
source "$(dirname "$0")/lib.sh" "$@"

mkdir -p -m 0700 "$SETTINGS_DIR"
ln -s /dev/full "$SETTINGS"

note "the saver: a key shows \"Disk full.\" above it, and OK ends it"
expect_saver_save_to_fail "Disk full."
[ -L "$SETTINGS" ] || fail "the settings file was replaced"

note "window mode: a failed save on a click keeps the window"
start_kestrava
wait_window "Kestrava"
WINDOW=$WIN
geometry "$WINDOW"
BEFORE="$X $Y $W $H"
click_at "$WINDOW" 20 20
wait_error_box "Disk full." "$WINDOW"
dismiss_error_box
still_running 0.3 "a failed save on a click"
geometry "$WINDOW"
[ "$X $Y $W $H" = "$BEFORE" ] || fail "the window changed to $X $Y $W $H after a failed save"
expect_actions "$WINDOW" +MINIMIZE +RESIZE

note "window mode: a close whose save fails still ends the program, with one box"
xdotool windowactivate --sync "$WINDOW" key alt+F4
wait_error_box "Disk full." "$WINDOW"
dismiss_error_box
expect_exit_code 0
