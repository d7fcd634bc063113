# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# The settings folder on a disk that is full: the saver's save, which has a file longer
# than one record to shorten, shows "Disk full.", the file keeps what it held with
# nothing left beside it, and the program still ends with exit code 0.
source "$(dirname "$0")/lib.sh" "$@"

STORED="01 00 01 01 01 00 03 00 $(le16 70) $(le16 60) $(le16 400) $(le16 420)"
mount -t tmpfs -o size=16k kestrava-e2e "$XDG_CONFIG_HOME" 2>/dev/null ||
  skip "this user cannot mount a small filesystem"
write_settings "$STORED ee"
head -c 1M /dev/zero >"$XDG_CONFIG_HOME/filler" 2>/dev/null || true
BEFORE=$(ls -A "$SETTINGS_DIR")

expect_saver_save_to_fail "Disk full."
expect_settings "$STORED ee"
[ "$(ls -A "$SETTINGS_DIR")" = "$BEFORE" ] ||
  fail "the settings folder holds [$(ls -A "$SETTINGS_DIR" | tr '\n' ' ')], not [$BEFORE]"
