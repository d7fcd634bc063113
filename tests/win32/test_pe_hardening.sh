#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

# The Windows programs ask the loader for what hardens them, in the PE header's
# DllCharacteristics: a random base (DYNAMIC_BASE) anywhere in the 64-bit space
# (HIGH_ENTROPY_VA) and no code run from data (NX_COMPAT). A 64-bit image each; the saver
# keeps its relocations, without which its base could not move.
#
#   test_pe_hardening.sh kestrava.scr [kestrava-setup.exe]
set -euo pipefail
status=0
for program in "$@"; do
  python3 - "$program" "$(basename "$program")" <<'PY' || status=1
import struct, sys

path, name = sys.argv[1], sys.argv[2]
data = open(path, "rb").read()
def u16(at): return struct.unpack_from("<H", data, at)[0]
def u32(at): return struct.unpack_from("<I", data, at)[0]

pe = u32(0x3C)
if data[:2] != b"MZ" or data[pe:pe + 4] != b"PE\0\0":
    sys.exit(f"FAIL: {name} is no PE image")
coff = pe + 4
optional = coff + 20
magic = u16(optional)
if magic != 0x20B:
    sys.exit(f"FAIL: {name} is not a 64-bit image (optional header magic {magic:#x})")
flags = u16(optional + 70)
wanted = {"HIGH_ENTROPY_VA": 0x0020, "DYNAMIC_BASE": 0x0040, "NX_COMPAT": 0x0100}
missing = [flag for flag, bit in wanted.items() if not flags & bit]
print(f"{name}: DllCharacteristics {flags:#06x}")
if missing:
    sys.exit(f"FAIL: {name} lacks {', '.join(missing)}")
if name.endswith(".scr"):
    relocations_stripped = u16(coff + 18) & 0x0001
    relocation_size = u32(optional + 112 + 5 * 8 + 4)
    if relocations_stripped or relocation_size == 0:
        sys.exit(f"FAIL: {name} has no base relocations, so its base cannot move")
PY
done
exit "$status"
