# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

"""A stand-in for gnome-session on the session bus, for what the real one cannot show: it
answers IsInhibited, and holds an idle inhibit from the start until SIGUSR1, but it
publishes no InhibitedActions, so the compositor's idle monitor fires all the same and
only a watcher that asks keeps the saver away. Each call is a line on standard output.

    gnome_session_stand_in.py   (DBUS_SESSION_BUS_ADDRESS names the bus)
"""
import signal
import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME = "org.gnome.SessionManager"
IDLE = 8
inhibited = IDLE


def note(*words):
    print(*words, flush=True)


class Manager(dbus.service.Object):
    @dbus.service.method(NAME, in_signature="u", out_signature="b")
    def IsInhibited(self, flags):
        note("IsInhibited", int(flags))
        return bool(inhibited & flags)


def release():
    global inhibited
    inhibited = 0
    note("released")
    return GLib.SOURCE_REMOVE


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
Manager(bus, "/org/gnome/SessionManager")
name = dbus.service.BusName(NAME, bus, do_not_queue=True)
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, release)
note("ready")
GLib.MainLoop().run()
