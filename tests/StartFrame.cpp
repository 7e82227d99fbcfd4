// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "StartFrame.h"

#include "app/SpriteXpm.h"

#include <algorithm>
#include <array>

QImage StartFrame()
{
    constexpr QRgb kWhite = qRgb(255, 255, 255);
    constexpr QRgb kGreen = qRgb(0, 192, 0);
    constexpr std::array kLaneTops{72, 152, 232, 312};
    constexpr int kStartLeft = 8;
    constexpr int kSprite = 32;
    constexpr SpriteFrame kSitting = 2;

    QImage frame(632, 375, QImage::Format_RGB32);
    frame.fill(kWhite);
    for (int y = 16; y < 368; ++y) {
        for (int x = 540; x < 548; ++x)
            frame.setPixel(x, y, kGreen);
    }
    const QImage sitting = QImage(SpriteXpm(kSitting)).convertToFormat(QImage::Format_RGB32);
    for (const int top : kLaneTops) {
        for (int y = 0; y < kSprite; ++y) {
            for (int x = 0; x < kSprite; ++x)
                frame.setPixel(kStartLeft + x, top + y, sitting.pixel(x, y));
        }
    }
    return frame;
}

int PixelsDiffering(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return std::max(a.width() * a.height(), b.width() * b.height());
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return differing;
}
