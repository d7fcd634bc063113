# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# A window mode saves its new place while a dialog, a saver, a hosted run or another
# window runs beside it; when that run ends later, the place stays as the window stored it.
source "$(dirname "$0")/lib.sh" "$@"
source "$E2E_DIR/side_by_side.sh"

x=200
for other in dialog saver hosted window; do
  note "a window saves its place beside a $other run, which then ends"
  write_settings "$START"
  run_other "$other"
  window_saves_place "$x" 150
  expect_settings "${START% * * * * * * * *} $PLACE"
  end_other
  settings=$(settings_hex)
  [ "$settings" = "${START% * * * * * * * *} $PLACE" ] ||
    fail_later "the $other run's close left [$settings], expected [${START% * * * * * * * *} $PLACE]"
  x=$((x + 20))
done
finish
