# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# A saver never starts beside a running instance, whatever mode that one is in: it ends
# at once, shows nothing and leaves the settings file alone. A dialog or a window does
# start beside one.
source "$(dirname "$0")/lib.sh" "$@"

# Distinct from the defaults, so that a stray save would show.
STORED="01 00 01 01 01 00 03 00 $(le16 70) $(le16 60) $(le16 400) $(le16 420)"

# The second saver must end at once, silently.
expect_saver_refused() {
  local first=$KPID stamp before
  stamp=$(stat -c '%y %z %i' "$SETTINGS")
  before=$(xdotool search --all --onlyvisible --pid "$first" --name . | sort)
  start_kestrava /s
  expect_exit_code 0 5
  [ -z "$(xdotool search --all --pid "$KPID" --name . 2>/dev/null)" ] ||
    fail "the refused saver left a window"
  [ "$(stat -c '%y %z %i' "$SETTINGS")" = "$stamp" ] || fail "the refused saver touched the file"
  expect_settings "$STORED"
  [ "$(xdotool search --all --onlyvisible --pid "$first" --name . | sort)" = "$before" ] ||
    fail "the running instance changed its windows"
  KPID=$first
  running || fail "the running instance ended"
}

# mode ARGUMENT TITLE: the first instance.
modes=(
  "|Kestrava"
  "/c|Kestrava Screen Saver"
  "/s|Kestrava Screen Saver"
)
for m in "${modes[@]}"; do
  arg=${m%%|*}
  title=${m#*|}
  note "a saver beside an instance started with \"$arg\""
  write_settings "$STORED"
  if [ -n "$arg" ]; then start_kestrava "$arg"; else start_kestrava; fi
  wait_window "$title"
  expect_saver_refused
  kill "$KPID"
  wait "$KPID" 2>/dev/null || true
done

note "a dialog and a window start beside a running saver"
write_settings "$STORED"
start_kestrava /s
wait_window "Kestrava Screen Saver"
SAVER=$KPID
start_kestrava /c
wait_window "Kestrava Screen Saver"
DIALOG=$KPID
start_kestrava
wait_window "Kestrava"
kill "$KPID" "$DIALOG" "$SAVER"
