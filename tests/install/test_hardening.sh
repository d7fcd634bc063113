# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# The executable is hardened as hardening-check (devscripts) judges it: position
# independent, with the stack protector, fortified functions, and relocations read-only
# and bound at start. Control-flow protection is marked in an executable only when every
# object linked in carries it, the C library's start files too, and Debian 12's do not;
# so where they lack it the check is left to the objects of our own (OBJECTS: objects and
# archives), each of which must carry it on x86.
#
#   test_hardening.sh EXECUTABLE [OBJECTS...]
set -euo pipefail

EXE=${1:?usage: $0 EXECUTABLE [OBJECTS...]}
shift
CFI='x86 feature: IBT, SHSTK'
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

ignore=()
start_files=$(${CC:-cc} -print-file-name=Scrt1.o)
if ! readelf -n "$EXE" | grep -q "$CFI" && ! readelf -n "$start_files" | grep -q "$CFI"; then
  ignore=(--nocfprotection)
  echo "control-flow protection: not in $start_files, so not marked in the executable"
fi
hardening-check "${ignore[@]}" "$EXE" || fail "hardening-check $EXE"

if readelf -h "$EXE" | grep -Eq "Machine: .*(X86-64|80386)"; then
  for object in "$@"; do
    members=1
    [[ "$object" != *.a ]] || members=$(ar t "$object" | wc -l)
    marked=$(readelf -n "$object" | grep -c "$CFI" || true)
    [ "$marked" -eq "$members" ] ||
      fail "$(basename "$object"): $marked of $members objects carry control-flow protection"
  done
  [ $# -eq 0 ] || echo "control-flow protection: in all objects of $*"
fi

[ "$failures" -eq 0 ] || exit 1
echo "hardening: $EXE as a distribution builds it"
