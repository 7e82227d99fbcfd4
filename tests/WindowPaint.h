// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>

class RaceWindow;

// What the window should show: its scene painted afresh (PaintScene) at the
// window's device pixel ratio, the message starting in the colour the
// desktop's palette gives it now.
QImage FreshPaint(const RaceWindow& window);

// What the window does show: its backing store's own pixels, as the platform
// holds them, through a paint of nothing. Copied, so that the window's next
// paint goes to the platform's memory, not to the test's copy; null when the
// backing store paints no image. On Wayland (Qt 6.8) that paint takes the
// buffer the window paints next, made up from the last one: a pixel the window
// failed to tell the backing store of shows there as its old colour.
QImage Shown(RaceWindow& window);
