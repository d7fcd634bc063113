# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

"""The files that name a release agree with the project's version, the metainfo names
the licence the package's copyright gives, and XScreenSaver's description of the hack
reads as XScreenSaver expects it.

    python3 test_release_data.py VERSION DESKTOP_DATA_DIR DEBIAN_DIR
"""

import re
import sys
import xml.etree.ElementTree as ET

version, data, debian = sys.argv[1], sys.argv[2], sys.argv[3]
failures = []

metainfo = ET.parse(f"{data}/org.kestrava.kestrava.metainfo.xml").getroot()
newest = metainfo.find("releases/release")
if newest is None or newest.get("version") != version:
    failures.append(f"the metainfo's newest release is not {version}")

with open(f"{debian}/changelog") as f:
    first = f.readline()
if not re.match(rf"kestrava \({re.escape(version)}\) ", first):
    failures.append(f"the changelog's first entry is not {version}: {first.strip()}")

# The licence of every file, as the package's copyright says.
with open(f"{debian}/copyright") as f:
    stanzas = f.read().split("\n\n")
licences = [re.search(r"^License: (\S+)", s, re.M) for s in stanzas if s.startswith("Files: *\n")]
licence = licences[0].group(1) if licences and licences[0] else None
for field in ("project_license", "metadata_license"):
    if metainfo.findtext(field) != licence:
        failures.append(f"the metainfo's {field} is {metainfo.findtext(field)}, not {licence}")

hack = ET.parse(f"{data}/kestrava.xml").getroot()
if hack.tag != "screensaver" or hack.get("name") != "kestrava" or hack.get("_label") != "Kestrava":
    failures.append(f"kestrava.xml: <{hack.tag}> {hack.attrib}")
commands = [c.get("arg") for c in hack.findall("command")]
if commands != ["--root"]:
    failures.append(f"kestrava.xml: commands {commands}, expected --root alone")
description = " ".join((hack.findtext("_description") or "").split())
for needed in ("kestrava /c", "~/.config/kestrava/M_EARTH.DAT",
               "$XDG_CONFIG_HOME/kestrava/M_EARTH.DAT"):
    if needed not in description:
        failures.append(f"kestrava.xml: the description does not say {needed}")

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
