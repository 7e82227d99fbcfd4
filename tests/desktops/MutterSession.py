#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
"""Reaches a mutter on the session bus through mutter's own remote desktop and
screen cast interfaces, as MutterWaylandTest needs it:

  shot FILE                  saves what the first monitor shows as a PNG
  keys KEYSYM...             presses the keys in order, releases them in reverse
  click X Y COUNT PX PY      clicks COUNT times at X,Y, then leaves the pointer at PX,PY

The monitor is read through PipeWire (gst-launch-1.0's pipewiresrc), without
the pointer. mutter ends a session when its caller leaves the bus: each
command has one of its own."""

import subprocess
import sys
import time

from gi.repository import Gio, GLib

BUS_NAME = "org.gnome.Mutter."
LEFT_BUTTON = 0x110  # BTN_LEFT in linux/input-event-codes.h


def call(bus, service, path, interface, method, arguments=None, reply="()"):
    return bus.call_sync(BUS_NAME + service, path, BUS_NAME + interface, method, arguments,
                         GLib.VariantType(reply), Gio.DBusCallFlags.NONE, 20000, None).unpack()


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    (desk,) = call(bus, "RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop", "RemoteDesktop", "CreateSession",
                   reply="(o)")
    desk_id = bus.call_sync(BUS_NAME + "RemoteDesktop", desk, "org.freedesktop.DBus.Properties", "Get",
                            GLib.Variant("(ss)", (BUS_NAME + "RemoteDesktop.Session", "SessionId")),
                            GLib.VariantType("(v)"), Gio.DBusCallFlags.NONE, 20000, None).unpack()[0]
    (cast,) = call(bus, "ScreenCast", "/org/gnome/Mutter/ScreenCast", "ScreenCast", "CreateSession",
                   GLib.Variant("(a{sv})", ({"remote-desktop-session-id": GLib.Variant("s", desk_id)},)), "(o)")
    (stream,) = call(bus, "ScreenCast", cast, "ScreenCast.Session", "RecordMonitor",
                     GLib.Variant("(sa{sv})", ("", {})), "(o)")
    loop = GLib.MainLoop()
    node = []

    def added(_connection, _sender, _path, _interface, _signal, parameters):
        node.append(parameters.unpack()[0])
        loop.quit()

    bus.signal_subscribe(None, BUS_NAME + "ScreenCast.Stream", "PipeWireStreamAdded", stream, None,
                         Gio.DBusSignalFlags.NONE, added)
    call(bus, "RemoteDesktop", desk, "RemoteDesktop.Session", "Start")
    GLib.timeout_add(20000, loop.quit)
    loop.run()
    if not node:
        sys.exit("mutter started no PipeWire stream")

    def notify(method, signature, *arguments):
        call(bus, "RemoteDesktop", desk, "RemoteDesktop.Session", method, GLib.Variant(signature, arguments))

    command = sys.argv[1]
    if command == "shot":
        subprocess.run(["gst-launch-1.0", "-q", "pipewiresrc", "path=%d" % node[0], "num-buffers=1", "!",
                        "videoconvert", "!", "pngenc", "!", "filesink", "location=" + sys.argv[2]],
                       check=True, timeout=30)
    elif command == "keys":
        keysyms = [int(keysym, 0) for keysym in sys.argv[2:]]
        for keysym in keysyms:
            notify("NotifyKeyboardKeysym", "(ub)", keysym, True)
        for keysym in reversed(keysyms):
            notify("NotifyKeyboardKeysym", "(ub)", keysym, False)
    elif command == "click":
        x, y, count, park_x, park_y = (float(value) for value in sys.argv[2:7])
        # Moved from the monitor's corner, where a long way up and left
        # leaves it (mutter 48 and 50 drop a move to a place on a screen cast
        # that nothing reads). Paced as a hand would: the window learns where
        # the pointer is before the button goes down.
        notify("NotifyPointerMotionRelative", "(dd)", -100000.0, -100000.0)
        notify("NotifyPointerMotionRelative", "(dd)", x, y)
        time.sleep(0.3)
        for _ in range(int(count)):
            notify("NotifyPointerButton", "(ib)", LEFT_BUTTON, True)
            time.sleep(0.05)
            notify("NotifyPointerButton", "(ib)", LEFT_BUTTON, False)
            time.sleep(0.15)
        notify("NotifyPointerMotionRelative", "(dd)", park_x - x, park_y - y)
    else:
        sys.exit("unknown command " + command)
    call(bus, "RemoteDesktop", desk, "RemoteDesktop.Session", "Stop")


if __name__ == "__main__":
    main()
