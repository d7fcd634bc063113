# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

"""A player as the watcher's X11 users meet one: it calls org.freedesktop.ScreenSaver's
Inhibit on the session bus, prints "inhibited COOKIE", and holds the inhibit until
SIGUSR1, when it calls UnInhibit and prints "released"; it runs on until it is ended.
Killed outright, it leaves its inhibit to whoever watches its bus name.

    screensaver_inhibit.py   (DBUS_SESSION_BUS_ADDRESS names the bus)
"""
import signal
import dbus
import dbus.mainloop.glib
from gi.repository import GLib

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
service = dbus.Interface(bus.get_object("org.freedesktop.ScreenSaver", "/ScreenSaver"),
                         "org.freedesktop.ScreenSaver")
cookie = service.Inhibit("screensaver_inhibit.py", "a video plays")
print("inhibited", int(cookie), flush=True)


def release():
    service.UnInhibit(cookie)
    print("released", flush=True)
    return GLib.SOURCE_REMOVE


GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, release)
GLib.MainLoop().run()
