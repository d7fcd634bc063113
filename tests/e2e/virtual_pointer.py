# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

"""A pointer for a compositor that has no input device: a virtual pointer on its seat,
which gives the seat its pointer, so that the compositor's own cursor moves
(`swaymsg seat - cursor ...`) reach the programs under it. It is held until the process
is ended. The Wayland wire protocol is spoken here directly, so it needs nothing beyond
Python.

    virtual_pointer.py   (WAYLAND_DISPLAY and XDG_RUNTIME_DIR name the compositor)
"""
import os
import socket
import struct
import sys

DISPLAY, REGISTRY, SYNC, SEAT, MANAGER, POINTER = 1, 2, 3, 4, 5, 6
MANAGER_INTERFACE = "zwlr_virtual_pointer_manager_v1"


def string(s):
    data = s.encode() + b"\0"
    return struct.pack("=I", len(data)) + data + b"\0" * (-len(data) % 4)


def request(sock, obj, opcode, body=b""):
    sock.sendall(struct.pack("=II", obj, (8 + len(body)) << 16 | opcode) + body)


def messages(sock, buffer):
    """The whole messages among what has arrived, as (object, opcode, body)."""
    data = sock.recv(65536)
    if not data:
        sys.exit(0)  # the compositor has ended
    buffer += data
    while len(buffer) >= 8:
        obj, word = struct.unpack_from("=II", buffer)
        size = word >> 16
        if len(buffer) < size:
            break
        if obj == DISPLAY and word & 0xFFFF == 0:
            sys.exit("the compositor reports an error")
        yield obj, word & 0xFFFF, bytes(buffer[8:size])
        del buffer[:size]


def bind(sock, name, interface, new_id):
    request(sock, REGISTRY, 0, struct.pack("=I", name) + string(interface) +
            struct.pack("=II", 1, new_id))


def main():
    path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"])
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    sock.connect(path)
    request(sock, DISPLAY, 1, struct.pack("=I", REGISTRY))  # get_registry
    request(sock, DISPLAY, 0, struct.pack("=I", SYNC))  # sync: all globals come before
    names, buffer, synced = {}, bytearray(), False
    while not synced:
        for obj, opcode, body in messages(sock, buffer):
            if obj == REGISTRY and opcode == 0:  # global
                name, length = struct.unpack_from("=II", body)
                names[body[8:8 + length - 1].decode()] = name
            synced = synced or (obj == SYNC and opcode == 0)
    for interface in ("wl_seat", MANAGER_INTERFACE):
        if interface not in names:
            sys.exit(f"the compositor offers no {interface}")
    bind(sock, names["wl_seat"], "wl_seat", SEAT)
    bind(sock, names[MANAGER_INTERFACE], MANAGER_INTERFACE, MANAGER)
    request(sock, MANAGER, 0, struct.pack("=II", SEAT, POINTER))  # create_virtual_pointer
    print("ready", flush=True)
    # What the compositor sends is read and dropped, so that its queue to us never fills.
    while True:
        for _ in messages(sock, buffer):
            pass


if __name__ == "__main__":
    main()
