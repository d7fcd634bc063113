# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

"""What the KDE tests ask of a headless KWin (WAYLAND_DISPLAY, XDG_RUNTIME_DIR and
DBUS_SESSION_BUS_ADDRESS name it):

    kwin.py input FIFO   input for a KWin that has no input device, through its fake-input
                         protocol (org_kde_kwin_fake_input, which KWin grants any client
                         when it runs with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1)
    kwin.py shot FILE    what the workspace shows, as PPM, through KWin's screenshot
                         service (KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1)

Each line written to the input's FIFO is one command:

    key CODE...    presses and releases each evdev key code in turn
    move DX DY     moves the pointer by so many pixels

"ready" on standard output once the compositor has taken the client in, "done" after
each command. The Wayland wire protocol is spoken here directly.
"""
import os
import socket
import struct
import sys

from virtual_pointer import messages, request, string

DISPLAY, REGISTRY, SYNC, FAKE_INPUT, DONE_SYNC = 1, 2, 3, 4, 5
INTERFACE = "org_kde_kwin_fake_input"
AUTHENTICATE, POINTER_MOTION, KEYBOARD_KEY = 0, 1, 10


def fixed(value):
    return struct.pack("=i", round(value * 256))


def roundtrip(sock, buffer, callback):
    """Waits until the compositor has handled every request sent so far."""
    request(sock, DISPLAY, 0, struct.pack("=I", callback))  # sync
    while True:
        for obj, opcode, _ in messages(sock, buffer):
            if obj == callback and opcode == 0:
                return


def fake_input(fifo):
    path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"])
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    sock.connect(path)
    request(sock, DISPLAY, 1, struct.pack("=I", REGISTRY))  # get_registry
    request(sock, DISPLAY, 0, struct.pack("=I", SYNC))
    names, buffer, synced = {}, bytearray(), False
    while not synced:
        for obj, opcode, body in messages(sock, buffer):
            if obj == REGISTRY and opcode == 0:  # global
                name, length = struct.unpack_from("=II", body)
                version = struct.unpack_from("=I", body, 8 + length + (-length % 4))[0]
                names[body[8:8 + length - 1].decode()] = (name, version)
            synced = synced or (obj == SYNC and opcode == 0)
    if INTERFACE not in names or names[INTERFACE][1] < 4:
        sys.exit(f"the compositor offers no {INTERFACE} with keys")
    # Bound at version 4, the first with keyboard_key.
    request(sock, REGISTRY, 0, struct.pack("=I", names[INTERFACE][0]) + string(INTERFACE) +
            struct.pack("=II", 4, FAKE_INPUT))
    request(sock, FAKE_INPUT, AUTHENTICATE, string("kestrava tests") + string("typing"))
    callback = DONE_SYNC
    roundtrip(sock, buffer, callback)
    print("ready", flush=True)
    while True:
        # Opened anew for each writer: the shell's end closes it after every line.
        with open(fifo) as lines:
            for line in lines:
                command, *args = line.split()
                if command == "key":
                    for code in args:
                        for state in (1, 0):
                            request(sock, FAKE_INPUT, KEYBOARD_KEY,
                                    struct.pack("=II", int(code), state))
                elif command == "move":
                    request(sock, FAKE_INPUT, POINTER_MOTION,
                            fixed(float(args[0])) + fixed(float(args[1])))
                callback += 1
                roundtrip(sock, buffer, callback)
                print("done", flush=True)


def shot(path):
    import dbus  # only here: the input needs nothing beyond Python

    screenshot = dbus.Interface(
        dbus.SessionBus().get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"),
        "org.kde.KWin.ScreenShot2")
    read_end, write_end = os.pipe()
    # The image comes down the pipe once the call has returned.
    results = screenshot.CaptureWorkspace({"include-cursor": False, "native-resolution": True},
                                          dbus.types.UnixFd(write_end))
    os.close(write_end)
    with os.fdopen(read_end, "rb") as pipe:
        data = pipe.read()
    width, height, stride = (int(results[k]) for k in ("width", "height", "stride"))
    # QImage's ARGB32 and RGB32 formats (4, 5, 6), little endian: B G R A in memory.
    if int(results["format"]) not in (4, 5, 6):
        sys.exit("an image format not read here: %d" % results["format"])
    pixels = bytearray(3 * width * height)
    for y in range(height):
        row, out = data[y * stride:y * stride + 4 * width], 3 * width * y
        for channel in range(3):
            pixels[out + channel:out + 3 * width:3] = row[2 - channel::4]
    with open(path, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (width, height) + pixels)


if __name__ == "__main__":
    {"input": fake_input, "shot": shot}[sys.argv[1]](*sys.argv[2:])
