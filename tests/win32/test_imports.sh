# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# kestrava.scr needs nothing but DLLs every Windows has: the run times are linked in.
#
#   test_imports.sh OBJDUMP kestrava.scr
set -euo pipefail
objdump=$1
program=$2
system="advapi32 comctl32 comdlg32 gdi32 kernel32 msvcrt ole32 oleaut32 shell32 user32 version winmm"
imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
[ -n "$imports" ] || { echo "no imports found in $program" >&2; exit 1; }
status=0
for dll in $imports; do
  grep -qw "${dll%.dll}" <<<"$system" || { echo "imports $dll, no system DLL" >&2; status=1; }
done
echo "imports:" $imports
exit "$status"
