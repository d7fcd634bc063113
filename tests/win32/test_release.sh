#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# What a user's copy of kestrava.scr holds: the main icon first at the old platform's
# 32 x 32, then the 16, 48 and 256 that Windows shows beside it; the version's description
# and product; and in a release build no debug information.
#
#   test_release.sh OBJDUMP kestrava.scr BUILD_TYPE
set -euo pipefail
objdump=$1
program=$2
build_type=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrava-release.XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0

wrestool -x --type=14 --name=MAINICON "$program" >"$work/main.ico"
sizes=$(icotool -l "$work/main.ico" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | tr '\n' ' ')
if [ "$sizes" != "32 16 48 256 " ]; then
  echo "the main icon's sizes: $sizes, want 32 16 48 256" >&2
  status=1
fi
depth=$(icotool -l "$work/main.ico" | head -1 | sed -n 's/.*--bit-depth=\([0-9]*\).*/\1/p')
[ "$depth" = 4 ] || { echo "the first image is not the 16-colour icon ($depth bits)" >&2; status=1; }

wrestool -x --raw --type=16 "$program" >"$work/version"
for field in FileDescription ProductName; do
  value=$(strings -el "$work/version" | grep -A1 -x "$field" | tail -1)
  if [ -z "$value" ] || [ "$value" = "$field" ]; then
    echo "VERSIONINFO has no $field" >&2
    status=1
  fi
done

if [ "$build_type" = Release ] || [ "$build_type" = MinSizeRel ]; then
  if "$objdump" -h "$program" | grep -q '\.debug_'; then
    echo "a release build carries debug information" >&2
    status=1
  fi
fi
echo "main icon: $sizes; $(stat -c %s "$program") bytes ($build_type)"
exit "$status"
