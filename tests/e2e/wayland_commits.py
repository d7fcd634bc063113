# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

"""What a client's protocol log (WAYLAND_DEBUG=1) shows of the buffers it commits to the
surface that shows the largest of them. Prints one line of facts, "key=value ...":

    commits     commits of that surface that attach a buffer
    formats     the wl_shm formats of the buffers attached there (1 is XRGB8888)
    buffers     the buffers of that size made over the run
    unreleased  attaches of a buffer the compositor had not released since its last one
    unpaced     commits made while the last commit's frame callback was still pending
    whole       commits at that size after its first two that damage the whole buffer
    share       the damaged share of the buffer, in per mille, over those commits

    wayland_commits.py LOG [FROM_LINE]   (commits from that line of the log on only)
"""
import re
import sys

CALL = re.compile(r"^\[[ \d.]+\]\s+(->)?\s*(\w+)@(\d+)\.(\w+)\((.*)\)$")

lines = open(sys.argv[1], errors="replace").read().splitlines()
start = int(sys.argv[2]) if len(sys.argv) > 2 else 0
buffers = {}    # wl_buffer id -> [format, width, height, released since attached]
made = []       # (width, height) of every buffer made
surfaces = {}   # wl_surface id -> list of commits: (line, buffer, damage rects)
pending = {}    # wl_surface id -> [buffer, damage]
frames = {}     # wl_callback id -> surface, while pending
waiting = {}    # wl_surface id -> a frame callback of its last commit is pending
unpaced = {}    # wl_surface id -> commits while waiting
unreleased = {}
for n, line in enumerate(lines):
    m = CALL.match(line.strip())
    if not m:
        continue
    out, iface, oid, method, args = m.groups()
    oid = int(oid)
    if iface == "wl_shm_pool" and method == "create_buffer":
        a = [v.strip() for v in args.split(",")]
        bid = int(a[0].split("@")[1])
        buffers[bid] = [int(a[5]), int(a[2]), int(a[3]), True]
        made.append((int(a[2]), int(a[3])))
    elif iface == "wl_buffer" and method == "release" and oid in buffers:
        buffers[oid][3] = True
    elif iface == "wl_surface" and out:
        p = pending.setdefault(oid, [None, []])
        if method == "attach":
            bid = args.split(",")[0].strip()
            p[0] = int(bid.split("@")[1]) if "@" in bid else None
        elif method in ("damage_buffer", "damage"):
            p[1].append(tuple(int(v) for v in args.split(",")))
        elif method == "frame":
            frames[int(args.split("@")[1])] = oid
        elif method == "commit":
            if p[0] is not None:
                b = buffers.get(p[0])
                if n >= start:
                    if waiting.get(oid):
                        unpaced[oid] = unpaced.get(oid, 0) + 1
                    if b and not b[3]:
                        unreleased[oid] = unreleased.get(oid, 0) + 1
                if b:
                    b[3] = False
                surfaces.setdefault(oid, []).append((n, p[0], list(p[1])))
                waiting[oid] = any(s == oid for s in frames.values())
            pending[oid] = [None, []]
    elif iface == "wl_callback" and method == "done" and oid in frames:
        waiting[frames.pop(oid)] = False

def area(surface):
    return max((buffers[b][1] * buffers[b][2] for _, b, _ in surfaces[surface] if b in buffers),
               default=0)

surface = max(surfaces, key=area)
size = max(((buffers[b][1], buffers[b][2]) for _, b, _ in surfaces[surface] if b in buffers),
           key=lambda s: s[0] * s[1])
commits = [c for c in surfaces[surface] if c[0] >= start]
formats = sorted({buffers[b][0] for _, b, _ in commits if b in buffers})
# The first two commits of the size fill its two buffers.
whole, damaged, total = 0, 0, 0
for n, b, rects in [c for c in surfaces[surface] if c[1] in buffers and
                    tuple(buffers[c[1]][1:3]) == size][2:]:
    if n < start:
        continue
    w, h = buffers[b][1], buffers[b][2]
    if any(r[0] <= 0 and r[1] <= 0 and r[0] + r[2] >= w and r[1] + r[3] >= h for r in rects):
        whole += 1
    damaged += sum(r[2] * r[3] for r in rects)
    total += w * h
print("commits=%d formats=%s buffers=%d unreleased=%d unpaced=%d whole=%d share=%d" % (
    len(commits), ",".join(map(str, formats)), made.count(size), unreleased.get(surface, 0),
    unpaced.get(surface, 0), whole, 1000 * damaged // total if total else 0))
