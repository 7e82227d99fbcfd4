// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "StartFrame.h"
#include "SceneGeometry.h"

#include "assets/Sprites.h"

#include <algorithm>

// The picture is painted in order: white fill, then the line, then the sprites. A sprite
// overlapping the line would cover it.
QImage StartFrame()
{
    constexpr QRgb kWhite = qRgb(255, 255, 255);
    using namespace SceneGeometry;

    QImage frame(kClient, QImage::Format_RGB32);
    frame.fill(kWhite);
    // QRect's bottom() and right() are inclusive, hence the <= bounds.
    for (int y = kFinishLine.top(); y <= kFinishLine.bottom(); ++y) {
        for (int x = kFinishLine.left(); x <= kFinishLine.right(); ++x)
            frame.setPixel(x, y, qRgb(kLineColour.red, kLineColour.green, kLineColour.blue));
    }
    const QImage sitting = QImage(SpriteXpm(kStartFrame)).convertToFormat(QImage::Format_RGB32);
    for (const int top : kLaneTops) {
        for (int y = 0; y < kSpriteSize; ++y) {
            for (int x = 0; x < kSpriteSize; ++x)
                frame.setPixel(kStartLeft + x, top + y, sitting.pixel(x, y));
        }
    }
    return frame;
}

int PixelsDiffering(const QImage& a, const QImage& b)
{
    // Different sizes count as every pixel of the larger picture differing, so any size mismatch
    // reads as a full difference.
    if (a.size() != b.size())
        return std::max(a.width() * a.height(), b.width() * b.height());
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return differing;
}
