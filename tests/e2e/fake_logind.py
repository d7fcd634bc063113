# SPDX-FileCopyrightText: 2026 The Kestrava team
#
# SPDX-License-Identifier: MIT

"""A stand-in for the login manager on a private system bus, answering what xss-lock
asks of it: the session of a process, and that session's locked hint. Each call is
written to standard output as a line.

    DBUS_SYSTEM_BUS_ADDRESS=... fake_logind.py
"""
import os
import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

MANAGER = "org.freedesktop.login1.Manager"
SESSION = "org.freedesktop.login1.Session"
PROPERTIES = "org.freedesktop.DBus.Properties"
SESSION_PATH = "/org/freedesktop/login1/session/c1"


def note(*words):
    print(*words, flush=True)


class Manager(dbus.service.Object):
    @dbus.service.method(MANAGER, in_signature="s", out_signature="o")
    def GetSession(self, session_id):
        note("GetSession", session_id)
        return dbus.ObjectPath(SESSION_PATH)

    @dbus.service.method(MANAGER, in_signature="u", out_signature="o")
    def GetSessionByPID(self, pid):
        note("GetSessionByPID", pid)
        return dbus.ObjectPath(SESSION_PATH)

    # A delay lock on sleep: the end of a pipe, held until the caller closes it.
    @dbus.service.method(MANAGER, in_signature="ssss", out_signature="h")
    def Inhibit(self, what, who, why, mode):
        note("Inhibit", what, mode)
        held, self.inhibitor = os.pipe()
        return dbus.types.UnixFd(held)

    @dbus.service.signal(MANAGER, signature="b")
    def PrepareForSleep(self, start):
        pass


class Session(dbus.service.Object):
    def __init__(self, bus, path):
        super().__init__(bus, path)
        self.locked = False

    @dbus.service.method(SESSION, in_signature="b")
    def SetLockedHint(self, locked):
        note("SetLockedHint", bool(locked))
        self.locked = bool(locked)

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.GetAll(interface)[name]

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return {"Id": "c1", "Active": True, "LockedHint": self.locked}

    @dbus.service.signal(SESSION)
    def Lock(self):
        pass

    @dbus.service.signal(SESSION)
    def Unlock(self):
        pass


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.bus.BusConnection(os.environ["DBUS_SYSTEM_BUS_ADDRESS"])
manager = Manager(bus, "/org/freedesktop/login1")
session = Session(bus, SESSION_PATH)
name = dbus.service.BusName("org.freedesktop.login1", bus)
note("ready")
GLib.MainLoop().run()
