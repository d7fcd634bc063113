# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# Runs closed together, as a session's end closes them: six dialogs, each changing an
# option of its own, a window moved and resized, and two hosted runs, all ended by one
# burst of SIGTERM. Every change is in the file afterwards, whichever run saved last.
source "$(dirname "$0")/lib.sh" "$@"

START="00 01 00 00 00 01 01 00 $(le16 120) $(le16 90) $(le16 400) $(le16 420)"
# Tabs from "Move Faster" to each option's box, in the dialog's tab order; the button
# "Save && Exit" stands between "Transparent Picture" and "Cycle ...".
TABS=(0 1 2 3 4 6)
start_plain_window 320 200

for round in 1 2 3; do
  note "round $round"
  write_settings "$START"
  RUNS=()
  for tabs in "${TABS[@]}"; do
    start_kestrava /c
    wait_window "Kestrava Screen Saver"
    xdotool windowactivate --sync "$WIN" sleep 0.2
    [ "$tabs" -eq 0 ] || xdotool key --repeat "$tabs" --delay 30 Tab
    xdotool key space
    RUNS+=("$KPID")
  done
  start_kestrava
  wait_window "Kestrava"
  xdotool windowmove --sync "$WIN" 200 150 windowsize --sync "$WIN" 410 430
  WINDOW=$WIN
  RUNS+=("$KPID")
  for hosted in 1 2; do
    start_kestrava -window-id "$HOST"
    RUNS+=("$KPID")
  done
  wait_for 10 eval '[ "$(children_of "$HOST" | wc -l)" -eq 2 ]' || fail "the hosted runs draw nothing"
  sleep 0.5
  geometry "$WINDOW"
  PLACE="$(le16 "$FX") $(le16 "$FY") $(le16 410) $(le16 430)"

  kill -TERM "${RUNS[@]}"
  for KPID in "${RUNS[@]}"; do expect_exit_code 0; done
  expect_settings "01 00 01 01 01 00 01 00 $PLACE"
done
finish
