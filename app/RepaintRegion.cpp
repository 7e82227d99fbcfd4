// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/RepaintRegion.h"

#include <cmath>

namespace {
// The rectangle from floor(edge * scale) to ceil(edge * scale) on each side:
// rounding error in the product can only make it larger.
QRect ScaledOutwards(const QRect& rect, qreal scale)
{
    const auto down = [scale](int edge) { return static_cast<int>(std::floor(edge * scale)); };
    const auto up = [scale](int edge) { return static_cast<int>(std::ceil(edge * scale)); };
    const int left = down(rect.x());
    const int top = down(rect.y());
    return QRect(left, top, up(rect.x() + rect.width()) - left, up(rect.y() + rect.height()) - top);
}

QRegion ScaledOutwards(const QRegion& region, qreal scale)
{
    if (scale == 1.0)
        return region;
    QRegion scaled;
    for (const QRect& rect : region)
        scaled += ScaledOutwards(rect, scale);
    return scaled;
}
}

QRegion TouchedDevicePixels(const QRegion& logical, qreal ratio)
{
    return ScaledOutwards(logical, ratio);
}

QRegion CoveringScenePixels(const QRegion& device, qreal ratio)
{
    return ScaledOutwards(device, 1.0 / ratio);
}
