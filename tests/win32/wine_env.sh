# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# Sourced by what runs the Windows build under Wine: the build tree's own prefix, made on
# first use, quiet, and without the Mono and Gecko installers, which would ask to fetch
# them. Debian's `wine` starts 64-bit programs too.
#
#   WINEPREFIX=<build>/wineprefix source wine_env.sh

: "${WINEPREFIX:?WINEPREFIX names the prefix in the build tree}"
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Tests may start side by side; one of them makes the prefix, the others wait for it.
wine_prefix_ready() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.kestrava-ready" ]; then
      rm -rf "$WINEPREFIX"
      wineboot -i >/dev/null 2>&1 && wineserver -w && touch "$WINEPREFIX/.kestrava-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
}

# The roaming application data of the prefix's user, as a Linux path.
wine_appdata() {
  echo "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming"
}
