#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# Runs one Windows program of the build under Wine, on an X server of its own with a
# window manager (Wine needs a server for any window, hidden ones too), with the CR that Wine adds to each line of
# standard output taken out. The exit code is the program's.
#
#   WINEPREFIX=<build>/wineprefix wine_run.sh PROGRAM.exe [ARGS...]
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine_env.sh"
wine_prefix_ready || { echo "wine_run.sh: no Wine prefix at $WINEPREFIX" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kestrava-wine.XXXXXX")
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
xvfb=$!
wm=""
finish() {
  # Wine's own processes (the desktop, services) end with the server they were shown on.
  wineserver -k 2>/dev/null
  kill $wm "$xvfb" 2>/dev/null
  wait $wm "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
read -r -t 20 display <"$work/displayfd" || {
  echo "wine_run.sh: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
  exit 1
}
export DISPLAY=":$display"
# Without a window manager Wine waits two seconds for each window it hides, and windows
# mapped before it has taken in those already there can stay unmanaged: the program
# starts once openbox has run its start-up command and says it manages the screen, or
# not at all.
openbox --config-file "$(dirname "${BASH_SOURCE[0]}")/../e2e/openbox-rc.xml" \
  --startup "touch '$work/openbox.started'" >"$work/openbox.log" 2>&1 &
wm=$!
wm_ready() {
  [ -e "$work/openbox.started" ] &&
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id #'
}
deadline=$((SECONDS + 30))
until wm_ready; do
  if ! kill -0 "$wm" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
    echo "wine_run.sh: openbox does not manage the screen: $(cat "$work/openbox.log")" >&2
    exit 1
  fi
  sleep 0.05
done

wine "$@" | tr -d '\r'
exit "${PIPESTATUS[0]}"
