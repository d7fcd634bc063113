# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

"""What the GNOME tests ask of a headless GNOME Shell on the session bus
(DBUS_SESSION_BUS_ADDRESS names it):

    gnome_shell.py keyboard FIFO   a remote-desktop session held open, so that its keyboard
                                   is on the seat from the start; each line written to FIFO
                                   is evdev key codes, pressed and released in turn; "ready"
                                   on standard output once it is there, "typed" after a line
    gnome_shell.py windows         the windows the shell shows, one a line:
                                   "TITLE<tab>WM_CLASS<tab>WIDTH HEIGHT<tab>FOCUS<tab>HIDDEN"
    gnome_shell.py shot FILE       a screenshot of the whole screen, as PNG
    gnome_shell.py inhibit FLAGS   an inhibit held on the session manager, as a player
                                   holds it, until the process ends; "inhibited" once held
"""
import os
import socket
import struct
import sys
import time

import dbus

from virtual_pointer import bind, messages, request

REMOTE = "org.gnome.Mutter.RemoteDesktop"
LEFT_SHIFT = 42


def press(session, code):
    session.NotifyKeyboardKeycode(dbus.UInt32(code), True)
    session.NotifyKeyboardKeycode(dbus.UInt32(code), False)


def keyboard(bus, fifo):
    manager = dbus.Interface(bus.get_object(REMOTE, "/org/gnome/Mutter/RemoteDesktop"), REMOTE)
    session = dbus.Interface(bus.get_object(REMOTE, manager.CreateSession()), REMOTE + ".Session")
    session.Start()
    # The session's keyboard reaches the seat only with its first key, and a key typed
    # before a client has its keyboard is lost: a shift, which nothing takes for input,
    # brings it.
    press(session, LEFT_SHIFT)
    deadline = time.monotonic() + 10
    while not seat_has_keyboard():
        if time.monotonic() > deadline:
            sys.exit("the seat has no keyboard")
        time.sleep(0.1)
    print("ready", flush=True)
    while True:
        # Opened anew for each writer: the shell's end closes it after every line.
        with open(fifo) as lines:
            for line in lines:
                for code in line.split():
                    press(session, int(code))
                print("typed", flush=True)


def seat_has_keyboard():
    """Whether the compositor's seat tells a new client that it has a keyboard."""
    display, registry, sync, seat = 1, 2, 3, 4
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    sock.connect(os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"]))
    with sock:
        request(sock, display, 1, struct.pack("=I", registry))  # get_registry
        request(sock, display, 0, struct.pack("=I", sync))
        buffer, seat_bound = bytearray(), False
        while True:
            for obj, opcode, body in messages(sock, buffer):
                if obj == registry and opcode == 0 and not seat_bound:
                    name, length = struct.unpack_from("=II", body)
                    if body[8:8 + length - 1] == b"wl_seat":
                        bind(sock, name, "wl_seat", seat)
                        seat_bound = True
                elif obj == seat and opcode == 0:  # capabilities
                    return bool(struct.unpack_from("=I", body)[0] & 2)


def windows(bus):
    introspect = dbus.Interface(bus.get_object("org.gnome.Shell", "/org/gnome/Shell/Introspect"),
                                "org.gnome.Shell.Introspect")
    for window in introspect.GetWindows().values():
        print("%s\t%s\t%d %d\t%d\t%d" % (window.get("title", ""), window.get("wm-class", ""),
                                         window.get("width", 0), window.get("height", 0),
                                         window.get("has-focus", False),
                                         window.get("is-hidden", False)))


def shot(bus, path):
    screenshot = dbus.Interface(
        bus.get_object("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot"),
        "org.gnome.Shell.Screenshot")
    done, _ = screenshot.Screenshot(False, False, path)
    if not done:
        sys.exit("the shell took no screenshot")


def inhibit(bus, flags):
    manager = dbus.Interface(bus.get_object("org.gnome.SessionManager",
                                            "/org/gnome/SessionManager"),
                             "org.gnome.SessionManager")
    manager.Inhibit("kestrava-tests", dbus.UInt32(0), "a test plays a video",
                    dbus.UInt32(int(flags)))
    print("inhibited", flush=True)
    # The session manager ends the inhibit when this client leaves the bus.
    while True:
        time.sleep(3600)


def main():
    bus = dbus.SessionBus()
    command, args = sys.argv[1], sys.argv[2:]
    {"keyboard": keyboard, "windows": windows, "shot": shot, "inhibit": inhibit}[command](bus, *args)


if __name__ == "__main__":
    main()
