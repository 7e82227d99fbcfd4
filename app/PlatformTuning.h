// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

// Settings that Qt's platform plugin reads as it starts, chosen for a window
// that wakes on every race tick to repaint a rectangle or two. Each leaves a
// setting the user made alone. Call them before the QGuiApplication is made.

// Qt's own event loop instead of GLib's main loop: it spends fewer
// instructions and system calls on each tick, and the program needs nothing
// from GLib's loop.
void UseQtEventLoop();

// On X11, changed pixels go to the X server over the connection, not
// through a shared-memory segment. With the segment, the server answers
// every repaint with a completion event, which wakes Qt's event-reader
// thread and then the main thread again: two context switches per race tick
// instead of one, for a 32 x 32 square or two (bench/counts.sh, with and
// without TICKLOG_OPTIONS=--qt-defaults).
void SendPixelsOverTheConnection();
