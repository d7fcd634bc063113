#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# The dialog and the window at 96, 120, 144 and 192 DPI: the prefix's LogPixels set to
# each in turn, the DPI tests run under it, and the prefix's own value put back at the end.
#
#   WINEPREFIX=<build>/wineprefix test_dpi.sh kestrava_dpi_tests.exe
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/wine_env.sh"
wine_prefix_ready || { echo "test_dpi.sh: no Wine prefix at $WINEPREFIX" >&2; exit 1; }
program=$1
key='HKCU\Control Panel\Desktop'
log=$(mktemp)

restore() {
  rm -f "$log"
  wine reg delete "$key" /v LogPixels /f >/dev/null 2>&1
  wineserver -w
}
trap restore EXIT

status=0
for dpi in 96 120 144 192; do
  echo "== $dpi DPI"
  wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 || {
    echo "test_dpi.sh: could not set LogPixels" >&2
    exit 1
  }
  wineserver -w
  # A program that ends on its own midway exits 0 too: only gtest's summary says the
  # tests ran to their end.
  KESTRAVA_TEST_DPI=$dpi "$here/wine_run.sh" "$program" | tee "$log" || status=1
  grep -q '^\[  PASSED  \]' "$log" || {
    echo "test_dpi.sh: at $dpi DPI the tests did not run to their end" >&2
    status=1
  }
done
exit "$status"
