// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/PaintPlan.h"

#include "app/RepaintRegion.h"

#include <QRect>

namespace {
// Whole pixels a pixel past every device pixel of `region` on each side. A
// pixel is enough: rounding to the nearest moves an edge by half a pixel of
// the share that rounds, no more than a whole pixel of the scene while that
// share is at least 0.5.
QRegion AreaAround(const QRegion& region, qreal ratio)
{
    QRegion grown;
    for (const QRect& rect : CoveringScenePixels(TouchedDevicePixels(region, ratio), ratio))
        grown += rect.adjusted(-1, -1, 1, 1);
    return grown;
}
}

PaintPlan PlanPaint(const QRegion& changed, qreal ratio, QSize windowSize)
{
    const QRegion windowPixels = AreaAround(QRect(QPoint(), windowSize), ratio);
    PaintPlan plan;
    plan.told = AreaAround(changed & windowPixels, ratio) & windowPixels;
    plan.painted = AreaAround(plan.told, ratio) & windowPixels;
    plan.flushed = AreaAround(plan.painted, ratio) & windowPixels;
    return plan;
}
