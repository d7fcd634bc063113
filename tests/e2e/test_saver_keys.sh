# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# The saver ends on every key that types a character and on no other.
source "$(dirname "$0")/lib.sh" "$@"

start_saver() {
  start_kestrava /s
  wait_window "Kestrava Screen Saver"
  xdotool windowactivate --sync "$WIN"
}

note "keys that type nothing leave it running"
start_saver
for key in shift ctrl Left Down F5 Caps_Lock Delete KP_Delete Insert Home; do
  xdotool key "$key"
  still_running 0.3 "the key $key"
done
xdotool key Caps_Lock  # back off, for the keys below
xdotool key a
expect_exit_code 0

for key in space Return KP_Enter Escape BackSpace Tab z 7 comma; do
  note "$key ends it"
  start_saver
  xdotool key "$key"
  expect_exit_code 0
done
