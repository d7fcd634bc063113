# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# "/c" saves "Move Faster" while a saver, a hosted run, a window or another dialog runs
# beside it; when that run ends later, its save leaves the option as the dialog stored it.
source "$(dirname "$0")/lib.sh" "$@"
source "$E2E_DIR/side_by_side.sh"

for other in saver hosted window dialog; do
  note "\"/c\" saves beside a $other run, which then ends"
  write_settings "$START"
  run_other "$other"
  dialog_saves_fast
  expect_settings "01 ${START#00 }"
  end_other
  settings=$(settings_hex)
  [ "$settings" = "01 ${START#00 }" ] ||
    fail_later "the $other run's close left [$settings], expected [01 ${START#00 }]"
done
finish
