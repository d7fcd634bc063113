# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# The manual page renders without a single warning from mandoc's linter, from groff with
# all warnings on, and from man itself.
set -euo pipefail

PAGE=${1:?usage: $0 PAGE}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/kestrava-man.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
failures=0

# check NAME COMMAND...: the command succeeds and prints nothing on standard error.
check() {
  local name=$1
  shift
  if ! "$@" >"$WORK/out" 2>"$WORK/err" || [ -s "$WORK/err" ]; then
    echo "FAIL: $name:" >&2
    cat "$WORK/err" >&2
    failures=$((failures + 1))
  fi
}

check "mandoc -T lint" mandoc -T lint -W all "$PAGE"
# mandoc's linter reports on standard output.
[ ! -s "$WORK/out" ] || { echo "FAIL: mandoc -T lint:" >&2; cat "$WORK/out" >&2; failures=$((failures + 1)); }
check "groff -ww" groff -ww -t -man -z "$PAGE"
check "man --warnings -l" env LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$PAGE"

# Every section a reader looks for is there.
for section in NAME SYNOPSIS DESCRIPTION "RUN MODES" "THE FIRST ARGUMENT" FILES ENVIRONMENT \
  "STARTING WHEN IDLE" LIMITATIONS "EXIT STATUS"; do
  grep -q "^\.SH \"\?$section\"\?$" "$PAGE" || { echo "FAIL: no section $section" >&2; failures=$((failures + 1)); }
done

[ "$failures" -eq 0 ] || exit 1
echo "manual page: clean"
