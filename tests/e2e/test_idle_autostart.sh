# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# The idle watcher's menu entry, which a user adds to the start-up applications: what its
# Exec line says, run as a session's start-up runs it (the program found on PATH), on a
# headless GNOME Shell, is the watcher: it stays up with no window and ends with exit
# code 0 on SIGTERM, as the session's end sends it.
source "$(dirname "$0")/gnome.sh" "$1" 1024x768
ENTRY="$E2E_DIR/../../resources/desktop/kestrava-idle.desktop"

"$KESTRAVA" --help | grep -q -- '--idle' || skip "this build has no idle watcher"

EXEC=$(sed -n 's/^Exec=//p' "$ENTRY")
read -r -a COMMAND <<<"$EXEC"
[ "${COMMAND[0]}" = kestrava ] || fail "the entry runs ${COMMAND[0]}, not kestrava"
mkdir -p "$WORK/bin"
ln -s "$KESTRAVA" "$WORK/bin/kestrava"
chmod 0755 "$WORK/bin"

start_gnome
KESTRAVA=kestrava PATH="$WORK/bin:$PATH" start_kestrava "${COMMAND[@]:1}"
sleep 2
running || fail "\"$EXEC\" ended at once"
! gnome_windows | awk -F'\t' '$2 == "kestrava"' | grep -q . || fail "\"$EXEC\" shows a window: $(gnome_windows)"
kill -TERM "$KPID"
expect_exit_code 0
