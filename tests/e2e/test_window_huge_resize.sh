# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# A window made far larger than the screen, as the window manager or the user may make
# it: the program draws on no more than twice the screen per side, so its memory stays
# put, it goes on animating, closes with exit code 0 and stores the size it drew.
source "$(dirname "$0")/lib.sh" "$@"

# Stars, more of them, no cycling; the window near the top left.
write_settings "00 01 00 01 00 00 01 00 $(le16 10) $(le16 10) $(le16 400) $(le16 420)"
start_kestrava
wait_window "Kestrava"
WINDOW=$WIN
wait_for 10 eval 'geometry "$WINDOW"; [ "$(colours_in "$WINDOW" 0 0 "$W" "$H")" -gt 1 ]' || true

peak_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$KPID/status"; }

BEFORE=$(peak_kb)
xdotool windowsize "$WINDOW" 32767 32767
wait_for 10 eval 'geometry $WINDOW; [ "$W" -gt $((2 * SCREEN_W)) ]' ||
  fail "the window manager did not make the window larger than the bound: ${W}x$H"
note "client ${W}x$H; peak resident memory before ${BEFORE} kB"
# Two frames drawn since, the later one after the program has taken in the new size.
wait_change 10 screen_sum && wait_change 10 screen_sum || true
running || fail "kestrava ended after the resize"
AFTER=$(peak_kb)
note "peak resident memory after ${AFTER} kB"
[ $((AFTER - BEFORE)) -le $((100 * 1024)) ] ||
  fail "peak resident memory grew by $(((AFTER - BEFORE) / 1024)) MB"

# Stars twinkle all over the part of the window on the screen.
FIRST=$(screen_sum)
wait_for 5 eval '[ "$(screen_sum)" != "$FIRST" ]' || true
[ "$(screen_sum)" != "$FIRST" ] || fail "nothing moves on the screen after the resize"

xdotool windowactivate --sync "$WINDOW" key alt+F4
expect_exit_code 0
# The window manager may have moved the window; the size is the program's.
STORED_SIZE=$(settings_hex | cut -d' ' -f13-16)
[ "$STORED_SIZE" = "$(le16 $((2 * SCREEN_W))) $(le16 $((2 * SCREEN_H)))" ] ||
  fail "stored client size [$STORED_SIZE], not twice the screen"
