# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# SIGTERM, SIGHUP and SIGINT, as idle daemons and session managers end a program, are a
# close in "/s", "/c" and the window: the close saves what the run changed, exit code 0.
# A save that fails there shows its box, as any close's does; a second signal while it is
# up ends the program.
source "$(dirname "$0")/lib.sh" "$@"

START="00 01 00 00 00 01 01 00 $(le16 120) $(le16 90) $(le16 400) $(le16 420)"

for signal in TERM HUP INT; do
  note "SIG$signal closes the dialog, saving its ticked box"
  write_settings "$START"
  start_kestrava /c
  wait_window "Kestrava Screen Saver"
  xdotool windowactivate --sync "$WIN" sleep 0.3 key space
  sleep 0.3
  kill -"$signal" "$KPID"
  expect_exit_code 0
  expect_settings "01 ${START#00 }"

  note "SIG$signal closes the window, saving its new size"
  write_settings "$START"
  start_kestrava
  wait_window "Kestrava"
  xdotool windowsize --sync "$WIN" 410 430
  wait_for 5 eval 'geometry $WIN; [ "$W $H" = "410 430" ]' || fail "the window was not resized"
  sleep 0.3
  geometry "$WIN"
  kill -"$signal" "$KPID"
  expect_exit_code 0
  expect_settings "00 01 00 00 00 01 01 00 $(le16 "$FX") $(le16 "$FY") $(le16 410) $(le16 430)"

  note "SIG$signal closes the saver, which writes the missing file"
  rm -f "$SETTINGS"
  start_kestrava /s
  wait_window "Kestrava Screen Saver"
  kill -"$signal" "$KPID"
  expect_exit_code 0
  expect_settings "$DEFAULT_SETTINGS"
done

note "a failed save's box after a signal, and a second signal ends it"
ln -sf /dev/full "$SETTINGS"
start_kestrava /s
wait_window "Kestrava Screen Saver"
kill -TERM "$KPID"
wait_error_box "Disk full." "$WIN"
kill -TERM "$KPID"
expect_exit_code 0
rm "$SETTINGS"
finish
