#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
"""The built program as a screen reader meets it.

Starts a private session bus, the AT-SPI bus, a private Xvfb and the program
with Qt's accessibility bridge switched on, then watches one show through
pyatspi, the client library Orca itself uses: the application "zaffle" holds
the frame "Zaffle", the frame holds the message, and each new text of the
message is announced once (a name change, then the notification shown), with
nothing for the blinking. Every service it starts it stops again.

Usage: ScreenReaderTest.py PROGRAM
"""

import ctypes
import os
import re
import select
import signal
import subprocess
import sys
import tempfile
import time
import unittest

# Far longer than a race, or the celebration and the laps together, take;
# these only bound how long a broken program can keep the test waiting.
RACE_TIME_OUT = 120
LAPS_TIME_OUT = 120
START_TIME_OUT = 30
STOP_TIME_OUT = 10
# How long the finale is watched for announcements that must not come.
FINALE_WATCH = 3

PROGRAM = None
PR_SET_CHILD_SUBREAPER = 36


class Services:
    """The session bus, the AT-SPI bus and an X server of the test's own."""

    def __init__(self, workdir):
        self.processes = []
        self.workdir = workdir
        # What the services start (the AT-SPI bus launcher starts a bus, the
        # bus a registry) is handed to this process when its parent ends
        # first, so that it can be waited for and leaves nothing behind.
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)

    def start(self, arguments, env=None, **options):
        # Each in a process group of its own, so that stopping it stops what
        # it started too.
        process = subprocess.Popen(arguments, env=env, start_new_session=True, **options)
        self.processes.append(process)
        return process

    def stop(self):
        for process in reversed(self.processes):
            signal_group(process.pid, signal.SIGTERM)
            try:
                process.wait(timeout=STOP_TIME_OUT)
            except subprocess.TimeoutExpired:
                pass
            signal_group(process.pid, signal.SIGKILL)
            process.wait()
            if process.stdout:
                process.stdout.close()
        # The orphans handed over, once they are gone.
        deadline = time.monotonic() + STOP_TIME_OUT
        while True:
            try:
                pid, _ = os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                return
            if pid == 0:
                if time.monotonic() > deadline:
                    raise RuntimeError("a process started by a service outlived it")
                time.sleep(0.05)


def signal_group(group, sig):
    try:
        os.killpg(group, sig)
    except ProcessLookupError:
        pass


def read_line(stream, time_out):
    """One line a service prints once it is ready."""
    ready, _, _ = select.select([stream], [], [], time_out)
    if not ready:
        raise RuntimeError("service did not answer")
    return stream.readline().decode().strip()


def start_services(services):
    env = dict(os.environ)
    runtime = os.path.join(services.workdir, "runtime")
    os.mkdir(runtime, 0o700)
    env["XDG_RUNTIME_DIR"] = runtime
    env.pop("AT_SPI_BUS_ADDRESS", None)
    env.pop("WAYLAND_DISPLAY", None)

    bus = services.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         env=env, stdout=subprocess.PIPE)
    env["DBUS_SESSION_BUS_ADDRESS"] = read_line(bus.stdout, START_TIME_OUT)

    services.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env)

    xvfb = services.start(["Xvfb", "-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"],
                          env=env, stdout=subprocess.PIPE)
    env["DISPLAY"] = ":" + read_line(xvfb.stdout, START_TIME_OUT)

    os.environ.update(env)
    for name in ("AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY"):
        os.environ.pop(name, None)
    wait_for_accessibility_bus()
    return env


def wait_for_accessibility_bus():
    # Asked before the launcher owns its name, the session bus would start a
    # second launcher through D-Bus activation, one the test does not stop.
    from gi.repository import Gio, GLib
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    deadline = time.monotonic() + START_TIME_OUT
    while True:
        owned = session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "NameHasOwner", GLib.Variant("(s)", ("org.a11y.Bus",)), None,
                                  Gio.DBusCallFlags.NONE, -1, None).unpack()[0]
        if owned:
            return
        if time.monotonic() > deadline:
            raise RuntimeError("the AT-SPI bus launcher did not start")
        time.sleep(0.05)


class Listener:
    """What the program tells assistive technology, as pyatspi hears it."""

    TYPES = ("object:property-change:accessible-name", "object:property-change:accessible-description",
             "object:state-changed:showing")

    def __init__(self, pyatspi):
        self.pyatspi = pyatspi
        self.heard = []  # (type, role, name, detail1) of the program's own objects
        pyatspi.Registry.registerEventListener(self.hear, *self.TYPES)

    def close(self):
        self.pyatspi.Registry.deregisterEventListener(self.hear, *self.TYPES)

    def hear(self, event):
        try:
            if event.host_application.name != "zaffle":
                return
            source = event.source
            self.heard.append((event.type, source.getRole(), source.name, event.detail1))
        except Exception as error:  # an object gone before it was asked
            self.heard.append((event.type, None, repr(error), event.detail1))

    def announcements(self):
        """The notification shown: what a screen reader speaks."""
        return [name for type_, role, name, detail in self.heard
                if type_ == "object:state-changed:showing" and detail == 1
                and role == self.pyatspi.ROLE_NOTIFICATION]


class ScreenReaderTest(unittest.TestCase):

    def setUp(self):
        self.workdir = tempfile.TemporaryDirectory()
        self.services = Services(self.workdir.name)
        self.addCleanup(self.workdir.cleanup)
        self.addCleanup(self.services.stop)
        env = start_services(self.services)

        import pyatspi
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        self.listener = Listener(pyatspi)
        self.addCleanup(self.listener.close)

        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_QPA_PLATFORM"] = "xcb"
        self.zaffle = self.services.start([PROGRAM], env=env)

    def wait_until(self, condition, time_out, what):
        deadline = time.monotonic() + time_out
        while not condition():
            self.assertIsNone(self.zaffle.poll(), "the program ended while waiting for " + what)
            if time.monotonic() > deadline:
                self.fail("no " + what + " within " + str(time_out) + " s; heard: " + repr(self.listener.heard))
            # Events are delivered from GLib's main loop.
            while self.context.pending():
                self.context.iteration(False)
            time.sleep(0.05)

    def find_application(self):
        for app in self.pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "zaffle":
                return app
        return None

    def message_of(self, app):
        frames = [child for child in app]
        self.assertEqual([(frame.getRole(), frame.name) for frame in frames], [(self.pyatspi.ROLE_FRAME, "Zaffle")])
        children = [child for child in frames[0]]
        self.assertEqual([child.getRole() for child in children], [self.pyatspi.ROLE_NOTIFICATION])
        return children[0]

    def assert_reads(self, message, text):
        self.assertEqual(message.name, text)
        self.assertEqual(message.queryText().getText(0, -1), text)
        self.assertTrue(message.getState().contains(self.pyatspi.STATE_SHOWING))

    def test_a_show_is_heard_once_per_new_text(self):
        app = None

        def started():
            nonlocal app
            app = self.find_application()
            return app is not None and app.childCount > 0
        self.wait_until(started, START_TIME_OUT, "application \"zaffle\" with a window")
        message = self.message_of(app)

        announced = self.listener.announcements
        self.wait_until(lambda: len(announced()) >= 1, RACE_TIME_OUT, "announcement of the winner")
        won = announced()[0]
        match = re.fullmatch(r"Zaffle ([1-4]) wins!", won)
        self.assertIsNotNone(match, won)
        tired = "Zaffle " + match.group(1) + " tired."

        # Read back again and again through the blinking: the text stays, and
        # so does the message, whether it is drawn at that moment or not.
        reads = 0

        def tired_or_read():
            nonlocal reads
            if announced()[1:]:
                return True
            # Name and text are two questions: the new text may come between
            # them, and its announcement after both.
            read = (message.name, message.queryText().getText(0, -1))
            if tired not in read:
                self.assertEqual(read, (won, won))
                self.assertTrue(message.getState().contains(self.pyatspi.STATE_SHOWING))
                reads += 1
            return False
        self.wait_until(tired_or_read, LAPS_TIME_OUT, "announcement of the tired winner")
        self.assertEqual(announced()[1], tired, "announced what was no new text: " + repr(self.listener.heard))
        self.assertGreater(reads, 0, "the message was never read during the celebration")

        # The finale changes only colours: nothing more to hear.
        end = time.monotonic() + FINALE_WATCH
        self.wait_until(lambda: time.monotonic() > end, FINALE_WATCH + 30, "end of the finale watch")
        self.assert_reads(message, tired)

        names = [(role, name) for type_, role, name, detail in self.listener.heard
                 if type_ == "object:property-change:accessible-name"]
        self.assertEqual(names, [(self.pyatspi.ROLE_NOTIFICATION, won), (self.pyatspi.ROLE_NOTIFICATION, tired)])
        self.assertEqual(announced(), [won, tired], self.listener.heard)
        descriptions = [event for event in self.listener.heard
                        if event[0] == "object:property-change:accessible-description"]
        self.assertEqual(descriptions, [])
        # Each text is named before it is shown, so it is read with its own words.
        order = [(type_, name) for type_, role, name, detail in self.listener.heard
                 if role == self.pyatspi.ROLE_NOTIFICATION]
        self.assertEqual(order, [("object:property-change:accessible-name", won),
                                 ("object:state-changed:showing", won),
                                 ("object:property-change:accessible-name", tired),
                                 ("object:state-changed:showing", tired)])


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    PROGRAM = sys.argv.pop()
    unittest.main(verbosity=2)
