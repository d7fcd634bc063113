# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# A settings folder that is not the user's own, or that others may write to, could hold a
# link planted to any file of the user's: a save there follows nothing and writes nothing,
# and shows "File access denied."; the program still ends with exit code 0. Two users: the
# program's and another one, who made the folder first or plants the link.
source "$(dirname "$0")/lib.sh" "$@"

[ "$(id -u)" -eq 0 ] || skip "two users need root to switch between them"
OTHER_UID=65533
as_user true # makes the test's folders the user's
USER_UID=$(stat -c %u "$XDG_CONFIG_HOME")
PRECIOUS="$WORK/home/precious"

# saver_in CONFIG_HOME: the user's "/s" with that XDG_CONFIG_HOME (as_user would make it
# the user's); a typed key ends it, and its save fails with the box.
saver_in() {
  setpriv --reuid="$USER_UID" --regid="$USER_UID" --clear-groups -- \
    env HOME="$WORK/home" XDG_CONFIG_HOME="$1" "$KESTRAVA" /s >"$WORK/saver.log" 2>&1 &
  KPID=$!
  PIDS=("$KPID" "${PIDS[@]}")
  ln -sf saver.log "$WORK/kestrava.$KPID.log"
  wait_window "Kestrava Screen Saver"
  local saver=$WIN
  xdotool type a
  wait_error_box "File access denied." "$saver"
  dismiss_error_box
  expect_exit_code 0
}

# folder kind | its owner | its mode
cases=(
  "made by another user first|other|0755"
  "the user's, open to everyone|user|1777"
  "the user's, open to its group|user|0770"
)
for c in "${cases[@]}"; do
  IFS='|' read -r kind owner mode <<<"$c"
  note "a settings folder $kind: the link there is not followed"
  CONFIG="$WORK/config-$owner-$mode"
  as_user sh -c "printf 'a file of the user, longer than a record\n' >'$PRECIOUS'"
  mkdir -p "$CONFIG/kestrava"
  chmod 0755 "$CONFIG"
  chmod "$mode" "$CONFIG/kestrava"
  if [ "$owner" = other ]; then
    chown -R "$OTHER_UID:$OTHER_UID" "$CONFIG"
  else
    chown -R "$USER_UID:$USER_UID" "$CONFIG"
  fi
  # Planted by the other user (a member of the group, in the last case).
  ln -s "$PRECIOUS" "$CONFIG/kestrava/M_EARTH.DAT"
  chown -h "$OTHER_UID:$OTHER_UID" "$CONFIG/kestrava/M_EARTH.DAT"
  BEFORE=$(ls -A "$CONFIG/kestrava")
  saver_in "$CONFIG"
  [ "$(cat "$PRECIOUS")" = "a file of the user, longer than a record" ] ||
    fail_later "$kind: the user's file now holds $(wc -c <"$PRECIOUS") bytes"
  [ -L "$CONFIG/kestrava/M_EARTH.DAT" ] || fail_later "$kind: the link was replaced"
  [ "$(ls -A "$CONFIG/kestrava")" = "$BEFORE" ] ||
    fail_later "$kind: the folder holds [$(ls -A "$CONFIG/kestrava" | tr '\n' ' ')]"
done
finish
