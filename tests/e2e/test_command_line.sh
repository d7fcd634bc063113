# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# The first argument is the one the user typed, also when Qt's own options come first:
# Qt takes them out of argv (and may still act on them) before the program reads it. A
# window to draw in that does not exist is a start that cannot be made.
source "$(dirname "$0")/lib.sh" "$@"

STORED="00 01 00 00 00 01 01 00 $(le16 60) $(le16 70) $(le16 400) $(le16 420)"

# expect_face FACE: the program shows the window, the dialog or the saver.
expect_face() {
  case $1 in
    window)
      wait_window "Kestrava" 5
      geometry "$WIN"
      [ "$W $H" = "400 420" ] || fail "window mode with a client of ${W}x$H"
      ;;
    dialog)
      wait_window "Kestrava Screen Saver" 5
      wait_for 5 eval 'geometry $WIN; [ "$W $H" = "326 369" ]' || fail "dialog client ${W}x$H"
      ;;
    saver)
      wait_window "Kestrava Screen Saver" 5
      wait_geometry "$WIN" 0 0 "$SCREEN_W" "$SCREEN_H"
      ;;
  esac
}

# what it shows | the arguments, split at blanks
cases=(
  "window|-reverse /c"
  "window|-style fusion /c"
  "window|-display $DISPLAY /s"
  "window|-session x /s"
  "window|-platform xcb /c"
  "dialog|/c -reverse"
  "saver|/s -style fusion"
  # A window argument without a window number is one more argument of the window mode.
  "window|-window-id"
  "window|--window-id nonsense"
  "window|-window-id 0"
  "window|-window-id -5"
)
for c in "${cases[@]}"; do
  face=${c%%|*}
  read -r -a args <<<"${c#*|}"
  note "kestrava ${args[*]}: the $face"
  write_settings "$STORED"
  start_kestrava "${args[@]}"
  expect_face "$face"
  kill "$KPID"
  wait "$KPID" 2>/dev/null || true
done

note "a window number that names no window: one line on standard error, exit code 1"
rm -f "$SETTINGS"
start_kestrava -window-id 0x1ffffffe
expect_exit_code 1
LOG="$WORK/kestrava.$KPID.log"
[ "$(cat "$LOG")" = "kestrava: there is no window 0x1ffffffe to draw in" ] || fail "it said: $(cat "$LOG")"
expect_settings "(no file)"
