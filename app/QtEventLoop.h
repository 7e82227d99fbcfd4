// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

// Qt's own event loop instead of GLib's main loop, for a window that wakes
// 20 times a second to repaint a rectangle or two: it spends about 1,500
// fewer instructions on each tick (bench/callgrind.sh), and the program
// needs nothing from GLib's loop. Call before the QApplication is made.
void UseQtEventLoop();
