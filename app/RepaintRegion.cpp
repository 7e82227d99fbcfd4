// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/RepaintRegion.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

QRegion CoveringRegion(const QRegion& changed, qreal scaleFactor)
{
    if (std::floor(scaleFactor) == scaleFactor)
        return changed;
    // A drawing inside [x, x + w) touches native pixels floor(x * f) up to
    // ceil((x + w) * f); Qt rounds each edge (or a position and a size) to
    // the nearest whole pixel, up to one pixel off. Two native pixels more
    // on every side cover both.
    const int margin = static_cast<int>(std::ceil(2.0 / scaleFactor));
    QRegion grown;
    for (const QRect& rect : changed)
        grown += rect.adjusted(-margin, -margin, margin, margin);
    return grown;
}

namespace {
void ClipTo(QPainter& painter, const QRegion& region)
{
    // A race tick's region is one rectangle: a clip rectangle costs the
    // painter about half of a clip region (bench/callgrind.sh).
    if (region.rectCount() == 1)
        painter.setClipRect(region.boundingRect());
    else
        painter.setClipRegion(region);
}
}

void ClipToNativeRegion(QPainter& painter, const QRegion& nativeRegion, qreal scaleFactor)
{
    if (scaleFactor == 1.0) {
        ClipTo(painter, nativeRegion);
        return;
    }
    // The clip is mapped to device pixels when it is set: set in native
    // pixels it lands on whole device pixels, the platform's ratio being whole.
    const QTransform world = painter.worldTransform();
    painter.setWorldTransform(QTransform::fromScale(1.0 / scaleFactor, 1.0 / scaleFactor));
    ClipTo(painter, nativeRegion);
    painter.setWorldTransform(world);
}
