#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# wine_run.sh runs no program where no window manager comes up: it ends at once, not 0,
# with a line that says why, instead of running it where every hidden window waits.
# The window manager here is one that dies at once, found first on PATH.
#
#   WINEPREFIX=<build>/wineprefix test_wine_run.sh PROGRAM.exe
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
dead=$(mktemp -d "${TMPDIR:-/tmp}/kestrava-dead-wm.XXXXXX")
trap 'rm -rf "$dead"' EXIT
printf '#!/bin/sh\nexit 1\n' >"$dead/openbox"
chmod +x "$dead/openbox"

start=$SECONDS
out=$(PATH="$dead:$PATH" bash "$here/wine_run.sh" "$1" --gtest_list_tests 2>&1)
rc=$?
[ "$rc" -ne 0 ] || { echo "FAIL: the program ran without a window manager: $out" >&2; exit 1; }
grep -q 'openbox does not manage the screen' <<<"$out" ||
  { echo "FAIL: no word of the window manager: $out" >&2; exit 1; }
[ $((SECONDS - start)) -lt 20 ] || { echo "FAIL: it took $((SECONDS - start)) s to give up" >&2; exit 1; }
echo "wine_run.sh ends with $rc: $out"
