# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# A lock that another user holds does not keep the user's saver from running: not in a
# runtime folder that is not the user's alone, nor in a shared settings folder. Two
# users: the program's (as_user) and another one, who plants and holds the locks.
source "$(dirname "$0")/lib.sh" "$@"

[ "$(id -u)" -eq 0 ] || skip "two users need root to switch between them"
OTHER_UID=65533
as_other() { setpriv --reuid=$OTHER_UID --regid=$OTHER_UID --clear-groups -- "$@"; }
as_user true # makes the test's folders the user's
USER_UID=$(stat -c %u "$XDG_CONFIG_HOME")
mkdir -p -m 0700 "$SETTINGS_DIR"
chown "$USER_UID:$USER_UID" "$SETTINGS_DIR"

# plant_lock DIR: the other user's lock file there, open to all and held by them.
plant_lock() {
  as_other touch "$1/kestrava.lock"
  chmod 0666 "$1/kestrava.lock"
  # One process, the one that is killed, holds it.
  as_other bash -c 'exec 9<>"$1" && flock --shared 9 && exec sleep 60' _ "$1/kestrava.lock" \
    >/dev/null 2>&1 &
  PIDS=("$!" "${PIDS[@]}")
  LOCKER=$!
  wait_for 5 eval 'grep -q "$(stat -c %i "$1/kestrava.lock")" /proc/locks' ||
    fail "the other user holds no lock in $1"
}

# saver_runs WHAT RUNTIME: the user's "/s", with that runtime folder, stays and shows its
# window. as_user would make the folder the user's, so the user is taken on here.
saver_runs() {
  setpriv --reuid="$USER_UID" --regid="$USER_UID" --clear-groups -- \
    env HOME="$WORK/home" XDG_RUNTIME_DIR="$2" "$KESTRAVA" /s >"$WORK/saver.log" 2>&1 &
  KPID=$!
  PIDS=("$KPID" "${PIDS[@]}")
  wait_for 10 eval '[ -n "$(windows_named "Kestrava Screen Saver")" ] || ! running' || true
  if running; then
    wait_window "Kestrava Screen Saver"
    # Only its start counts here: in the shared settings folder its save is refused, and
    # the box would wait for an OK.
    kill -KILL "$KPID"
  else
    fail_later "$1: the saver ended at once: $(cat "$WORK/saver.log")"
  fi
  wait "$KPID" 2>/dev/null || true
  kill "$LOCKER" 2>/dev/null || true
}

for folder in other_users open_to_others; do
  note "a runtime folder that is not the user's alone ($folder): the lock there does not count"
  RUNTIME="$WORK/runtime-$folder"
  mkdir -m 0777 "$RUNTIME"
  [ "$folder" = other_users ] && chown "$OTHER_UID:$OTHER_UID" "$RUNTIME"
  [ "$folder" = open_to_others ] && chown "$USER_UID:$USER_UID" "$RUNTIME"
  plant_lock "$RUNTIME"
  saver_runs "$folder" "$RUNTIME"
done

note "another user's lock in a shared settings folder does not count either"
rm -f "$SETTINGS_DIR/kestrava.lock" # the user's own, from the runs above
chmod 0711 "$XDG_CONFIG_HOME"
chmod 1777 "$SETTINGS_DIR"
plant_lock "$SETTINGS_DIR"
saver_runs "shared settings folder" "$WORK/no-runtime"
finish
