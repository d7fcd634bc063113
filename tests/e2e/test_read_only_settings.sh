# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# A read-only settings file: the saver runs on the defaults, and its save shows
# "File access denied." and still ends with exit code 0.
source "$(dirname "$0")/lib.sh" "$@"

STORED="01 00 01 01 01 00 03 00 $(le16 70) $(le16 60) $(le16 400) $(le16 420)"
write_settings "$STORED"
chmod 0444 "$SETTINGS"
if [ "$(id -u)" -eq 0 ]; then
  # Root writes past the mode bits; only an immutable file stops it.
  chattr +i "$SETTINGS" 2>/dev/null || skip "root, and $WORK cannot hold an immutable file"
fi

start_kestrava /s
wait_window "Kestrava Screen Saver"
SAVER=$WIN
xdotool type a
wait_error_box "File access denied." "$SAVER"
dismiss_error_box
expect_exit_code 0
expect_settings "$STORED"
