# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

"""The windows in sway's tree (swaymsg -t get_tree, on standard input), one a line:
"PID<tab>TITLE<tab>OUTPUT<tab>X Y W H<tab>FULL", the client area in layout coordinates
(without sway's frame), FULL 1 for a full-screen window.
"""
import json
import sys


def walk(node, output):
    if node.get("type") == "output":
        output = node["name"]
    if node.get("pid") and node.get("visible", True):
        r, c = node["rect"], node["window_rect"]
        print("%d\t%s\t%s\t%d %d %d %d\t%d" % (node["pid"], node.get("name") or "", output,
              r["x"] + c["x"], r["y"] + c["y"], c["width"], c["height"],
              node.get("fullscreen_mode", 0)))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child, output)


walk(json.load(sys.stdin), "")
