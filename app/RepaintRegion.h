// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QRegion>

class QPainter;

// The scene is laid out in whole logical pixels; the window system counts
// its own (native) pixels, Qt's scale factor to a logical pixel. Qt rounds a
// logical region to whole native pixels before it tells the window system
// which pixels changed, and at a factor such as 1.25 that rounding can leave
// out a native pixel that a cat or the text only partly covers: the window
// system would keep its old colour (a trail).

// The region to repaint for `changed`: grown at a factor that is not whole,
// so that its rounding to native pixels still covers every native pixel
// drawn inside `changed`. At a whole factor it is `changed` itself.
QRegion CoveringRegion(const QRegion& changed, qreal scaleFactor);

// Restricts `painter` to exactly the native pixels of `nativeRegion`: what
// the window system is told has changed is then all that is painted, and the
// backing store never differs from what the window system holds.
// `painter` paints a device scaled by `scaleFactor` times the platform's own
// whole ratio (e.g. Wayland's buffer scale).
void ClipToNativeRegion(QPainter& painter, const QRegion& nativeRegion, qreal scaleFactor);
