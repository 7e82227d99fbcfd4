// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QRegion>
#include <QSize>

// What one paint of the window does, each area in the scene's whole pixels.
struct PaintPlan {
    // Given to QBackingStore::beginPaint.
    QRegion told;
    // Given to ScenePainter::paint.
    QRegion painted;
    // Given to QBackingStore::flush.
    QRegion flushed;
};

// The paint of `changed` in a window of `windowSize` at `ratio` device
// pixels to a pixel: Qt's own share times the window system's (1 on X11).
//
// The backing store and the window system keep device pixels and learn of
// an area in their own pixels: Qt rounds each edge to the nearest pixel of
// its own share of the ratio, and a Wayland compositor's share multiplies
// those (Qt's 1.25 on an output of scale 2 makes 2.5; a ratio of 1 may be
// Qt's 0.5 times 2). Rounded so, an area can lose a device pixel at any
// edge. So each area reaches a pixel past every device pixel of the one it
// must take in:
// - told takes in every device pixel the change touches: the backing store
//   carries only what it is told into the buffer it paints next (see
//   RaceWindow::paintEvent), so a pixel left out keeps an older colour;
// - painted takes in every device pixel the backing store counts as told:
//   those hold nothing certain until painted (an older buffer's, or cleared);
// - flushed takes in every device pixel painting wrote, so that the window
//   system holds what the backing store holds.
// All three stay within the window's own pixels, which may reach past the
// scene's last whole pixel: Qt rounds the window's size to the window
// system's pixels.
PaintPlan PlanPaint(const QRegion& changed, qreal ratio, QSize windowSize);
