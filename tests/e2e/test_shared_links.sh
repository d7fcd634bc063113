# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# A link that another user made in a sticky folder that everyone may write is not
# followed by a save, as the kernel's protected_symlinks rule would have it; the user's
# own link there is. Two users: the program's (as_user) and another one, who plants the
# link.
source "$(dirname "$0")/lib.sh" "$@"

[ "$(id -u)" -eq 0 ] || skip "two users need root to switch between them"
OTHER_UID=65533
as_other() { setpriv --reuid=$OTHER_UID --regid=$OTHER_UID --clear-groups -- "$@"; }
as_user true # makes the test's folders the user's
USER_UID=$(stat -c %u "$XDG_CONFIG_HOME")

SHARED="$WORK/shared"
mkdir -m 1777 "$SHARED"
mkdir -p -m 0700 "$SETTINGS_DIR"
chown "$USER_UID:$USER_UID" "$SETTINGS_DIR"

note "a save does not write through another user's link in a sticky shared folder"
PRECIOUS="$WORK/home/precious"
as_user sh -c "printf 'keep me\n' >'$PRECIOUS'"
as_user ln -sfn "$SHARED/name" "$SETTINGS"
as_other ln -s "$PRECIOUS" "$SHARED/name"
AS_USER=1 expect_saver_save_to_fail "File access denied."
[ "$(cat "$PRECIOUS")" = "keep me" ] || fail "the user's file now holds $(wc -c <"$PRECIOUS") bytes"
[ -L "$SETTINGS" ] && [ -L "$SHARED/name" ] || fail "a link was replaced"

note "the user's own link there is followed"
RECORD="$WORK/home/record"
rm -f "$SHARED/name"
as_user ln -s "$RECORD" "$SHARED/name"
AS_USER=1 start_kestrava /s
wait_window "Kestrava Screen Saver"
xdotool type a
expect_exit_code 0
[ "$(od -An -v -tx1 "$RECORD" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')" = "$DEFAULT_SETTINGS" ] ||
  fail "the record through the user's own link holds [$(od -An -tx1 "$RECORD" 2>&1)]"
rm -f "$SETTINGS"
finish
