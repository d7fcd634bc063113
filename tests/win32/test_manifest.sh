#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# kestrava.scr holds the manifest Windows reads at its start, as resource 24/1, well formed,
# asking for the common controls 6 (themed), per-monitor DPI awareness and naming the
# versions of Windows it supports.
#
#   test_manifest.sh kestrava.scr
set -euo pipefail
program=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrava-manifest.XXXXXX")
trap 'rm -rf "$work"' EXIT

wrestool -x --raw --type=24 --name=1 "$program" >"$work/manifest.xml"
[ -s "$work/manifest.xml" ] || { echo "no manifest resource (24/1) in $program" >&2; exit 1; }
xmllint --noout "$work/manifest.xml"

status=0
# Each check: what it is, an XPath whose string value must equal the expected text.
check() {
  local got
  got=$(xmllint --xpath "$2" "$work/manifest.xml" 2>/dev/null || true)
  if [ "$got" != "$3" ]; then
    echo "$1: '$got', want '$3'" >&2
    status=1
  fi
}
ns='*[local-name()="assembly"]'
controls="//*[local-name()='dependentAssembly']/*[local-name()='assemblyIdentity']"
check "common controls" "string($controls/@name)" "Microsoft.Windows.Common-Controls"
check "their version" "string($controls/@version)" "6.0.0.0"
check "their key" "string($controls/@publicKeyToken)" "6595b64144ccf1df"
check "DPI awareness" "normalize-space(//*[local-name()='dpiAwareness'])" "PerMonitorV2, PerMonitor"
check "DPI awareness before 1703" "normalize-space(//*[local-name()='dpiAware'])" "true/pm"
check "level" "string(//*[local-name()='requestedExecutionLevel']/@level)" "asInvoker"
for id in 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a 1f676c76-80e1-4239-95bb-83d0f6d0da78 \
  4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 35138b9a-5d96-4fbd-8e2d-a2440225f93a; do
  check "supported OS $id" "count(//*[local-name()='supportedOS'][@Id='{$id}'])" "1"
done
[ "$(xmllint --xpath "count(/$ns)" "$work/manifest.xml")" = 1 ] || { echo "no assembly" >&2; status=1; }
exit "$status"
