# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# Sourced by the end-to-end tests of the Windows build: tests/e2e/lib.sh's X server,
# window manager and helpers, with kestrava.scr started under Wine in the build tree's
# prefix and the settings file where Windows keeps it.
#
#   source e2e_lib.sh PATH/kestrava.scr

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/wine_env.sh"
wine_prefix_ready || fail "no Wine prefix at $WINEPREFIX"

SETTINGS_DIR="$(wine_appdata)/Kestrava"
SETTINGS="$SETTINGS_DIR/M_EARTH.DAT"
rm -f "$SETTINGS"

# Wine's desktop and services end with this test's X server.
wine_cleanup() {
  local rc=$?
  wineserver -k 2>/dev/null || true
  set +e  # so that handing on a failure's code does not end the cleanup itself
  (exit "$rc")
  cleanup
}
trap wine_cleanup EXIT

# start_kestrava ARGS...: as lib.sh's, under Wine; the loader keeps the process id, so
# KPID is the program's and its exit code is the program's.
start_kestrava() {
  LAUNCHES=$((${LAUNCHES:-0} + 1))
  wine "$KESTRAVA" "$@" >"$WORK/kestrava.launch$LAUNCHES.log" 2>&1 &
  KPID=$!
  ln -sf "kestrava.launch$LAUNCHES.log" "$WORK/kestrava.$KPID.log"
  PIDS=("$KPID" "${PIDS[@]}")
}

# A Wine program takes a second or two to start.
WINE_START=30
