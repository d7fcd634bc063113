# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# Sourced by the tests of two runs side by side: starting each mode beside another one,
# changing what it changes, and ending it as a user or a daemon would.

START="00 01 00 00 00 01 01 00 $(le16 120) $(le16 90) $(le16 400) $(le16 420)"

# run_other MODE: a run that stays while the test goes on; its pid is in OTHER.
run_other() {
  case $1 in
    saver)
      start_kestrava /s
      wait_window "Kestrava Screen Saver"
      ;;
    hosted)
      [ -n "${HOST:-}" ] || start_plain_window 320 200
      start_kestrava -window-id "$HOST"
      wait_for 10 eval '[ "$(children_of "$HOST" | wc -l)" -ge 1 ]' || fail "nothing drawn in the host"
      ;;
    window)
      start_kestrava
      wait_window "Kestrava"
      ;;
    dialog)
      start_kestrava /c
      wait_window "Kestrava Screen Saver"
      ;;
  esac
  OTHER=$KPID
  OTHER_WIN=${WIN:-}
  OTHER_MODE=$1
}

# end_other: ends it as its user or its daemon does, and it exits with 0.
end_other() {
  KPID=$OTHER
  case $OTHER_MODE in
    saver) xdotool mousemove --sync 300 200 sleep 0.3 mousemove --sync 320 220 ;;
    hosted) kill -TERM "$OTHER" ;;
    window | dialog) xdotool windowactivate --sync "$OTHER_WIN" key alt+F4 ;;
  esac
  expect_exit_code 0
}

# dialog_saves_fast: "/c" ticks "Move Faster", the first control, and its close saves.
dialog_saves_fast() {
  start_kestrava /c
  wait_window "Kestrava Screen Saver"
  xdotool windowactivate --sync "$WIN" sleep 0.3 key space sleep 0.2 key alt+F4
  expect_exit_code 0
}

# window_saves_place X Y: a window mode moved there; its close saves its place, which is
# in PLACE then.
window_saves_place() {
  start_kestrava
  wait_window "Kestrava"
  xdotool windowmove --sync "$WIN" "$1" "$2"
  sleep 0.3
  geometry "$WIN"
  PLACE="$(le16 "$FX") $(le16 "$FY") $(le16 "$W") $(le16 "$H")"
  xdotool windowactivate --sync "$WIN" key alt+F4
  expect_exit_code 0
}
