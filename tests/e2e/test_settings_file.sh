# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# What the saver reads from a settings file and writes back: a whole record is kept
# byte for byte, a longer file loses its tail, a shorter one gives the defaults.
source "$(dirname "$0")/lib.sh" "$@"

RECORD="01 00 ff 02 00 00 ff ff $(le16 -20) $(le16 -30) $(le16 400) $(le16 420)"
# file contents | what the saver leaves
cases=(
  "$RECORD aa bb cc dd|$RECORD"
  "$RECORD|$RECORD"
  "01 00 01 01 01 00 03 00 05 00 06 00 07 00 08|$DEFAULT_SETTINGS"
  "|$DEFAULT_SETTINGS"
)
for c in "${cases[@]}"; do
  given=${c%%|*}
  want=${c#*|}
  note "a file of [$given]"
  write_settings "$given"
  start_kestrava /s
  wait_window "Kestrava Screen Saver"
  xdotool key space
  expect_exit_code 0
  expect_settings "$want"
done
