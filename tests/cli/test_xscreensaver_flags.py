# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

"""XScreenSaver's description of the hack parses, and every flag its settings can put on
the command line is one the program takes: run as XScreenSaver runs it, with no display,
the program complains of none of them, and it does complain of a flag it does not know.
That the description has a widget for each option and picture, and none other, the
documents test holds against the program's tables.

    python3 test_xscreensaver_flags.py PATH_TO_KESTRAVA PATH_TO_KESTRAVA_XML
"""

import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

kestrava, xml = sys.argv[1], sys.argv[2]
failures = []

hack = ET.parse(xml).getroot()
command = [c.get("arg") for c in hack.findall("command")]
booleans = hack.findall(".//boolean")
selects = hack.findall(".//select")
flags = []
for widget in booleans + hack.findall(".//select/option"):
    for attribute in ("arg-set", "arg-unset"):
        if widget.get(attribute):
            flags.append(widget.get(attribute))
if len(selects) != 1:
    failures.append("expected one select, of the pictures")
if len(set(flags)) != len(flags):
    failures.append(f"a flag given twice among {flags}")


def complaints(arguments):
    """The program's complaints about its arguments, started as the daemon starts it."""
    with tempfile.TemporaryDirectory() as home:
        env = {"PATH": os.environ.get("PATH", ""), "HOME": home, "QT_QPA_PLATFORM": "xcb",
               "DISPLAY": ":no-such-display"}
        run = subprocess.run([kestrava, *command, *arguments], env=env, stdin=subprocess.DEVNULL,
                             capture_output=True, text=True, errors="replace", timeout=30)
    return [line for line in run.stderr.splitlines() if "ignored" in line]


for flag in flags:
    said = complaints(flag.split())
    if said:
        failures.append(f"{flag}: {said}")
if not complaints(["-no-such-flag"]):
    failures.append("an unknown flag went without a complaint, so the check above sees nothing")
# The select's first entry keeps the stored picture, so its count is one past the last.
past_last = str(len(selects[0].findall("option"))) if selects else "0"
if not complaints(["-picture", past_last]):
    failures.append(f"-picture {past_last} went without a complaint")

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
