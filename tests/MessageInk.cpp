// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "MessageInk.h"

MessageInk InkIn(const QImage& image, const QRect& area, QColor colour)
{
    constexpr QRgb kWhite = qRgb(255, 255, 255);
    // Clipped to the picture so that pixel() is only asked inside it; an area wholly outside
    // leaves every field at its default.
    const QRect inside = area & image.rect();
    MessageInk ink;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        bool inked = false;
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // Alpha is forced opaque, so a pixel counts as ink by its colour alone and a
            // transparent white still counts as white.
            const QRgb pixel = image.pixel(x, y) | 0xff000000u;
            if (pixel == kWhite)
                continue;
            inked = true;
            ++ink.pixels;
            ink.bounds |= QRect(x, y, 1, 1);
            if (qGray(pixel) < qGray(ink.darkest))
                ink.darkest = pixel;
            ink.pixelsOfColour += colour.isValid() && pixel == colour.rgb() ? 1 : 0;
        }
        ink.rows += inked ? 1 : 0;
    }
    return ink;
}
