// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/PaintPlan.h"

#include "app/RepaintRegion.h"

#include <QRect>

namespace {
// Whole pixels `margin` past every device pixel of `region` on each side. A
// pixel is enough: rounding to the nearest moves an edge by half a pixel of
// the share that rounds, no more than a whole pixel of the scene while that
// share is at least 0.5.
QRegion AreaAround(const QRegion& region, qreal ratio, int margin)
{
    const QRegion covering = CoveringScenePixels(TouchedDevicePixels(region, ratio), ratio);
    if (margin == 0)
        return covering;
    QRegion grown;
    for (const QRect& rect : covering)
        grown += rect.adjusted(-margin, -margin, margin, margin);
    return grown;
}
}

PaintPlan PlanPaint(const QRegion& changed, qreal ratio, bool ratioAllQts, QSize windowSize)
{
    const int margin = ratio == 1.0 && ratioAllQts ? 0 : 1;
    const QRegion windowPixels = AreaAround(QRect(QPoint(), windowSize), ratio, margin);
    PaintPlan plan;
    plan.told = AreaAround(changed & windowPixels, ratio, margin) & windowPixels;
    plan.painted = AreaAround(plan.told, ratio, margin) & windowPixels;
    plan.flushed = AreaAround(plan.painted, ratio, margin) & windowPixels;
    return plan;
}
