// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "tools/CatIconImage.h"

#include "assets/Sprites.h"

#include <QPoint>

#include <algorithm>
#include <vector>

namespace {
// The sitting cat in black and white at the given size. Nearest neighbour,
// never smoothed. Shrinking drops columns, and Qt's own sample grid keeps one
// eye of the 16 px cat and loses the other; this grid is mirrored about the
// centre line so the face stays symmetric, and samples a quarter into each
// cell so the white of both eyes survives. At 32 px and its multiples every
// sprite pixel becomes an exact block.
QImage SittingCat(int size)
{
    const QImage sprite = QImage(SpriteXpm(kStartFrame)).convertToFormat(QImage::Format_RGB32);
    const int source = sprite.width();
    auto sample = [&](int to, double phase) {
        return std::min(source - 1, static_cast<int>((to + phase) * source / size));
    };
    QImage cat(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        const int row = sample(y, 0.5);
        for (int x = 0; x < size; ++x) {
            const int column = 2 * x < size ? sample(x, 0.25) : source - 1 - sample(size - 1 - x, 0.25);
            cat.setPixel(x, y, sprite.pixel(column, row));
        }
    }
    return cat;
}

bool IsBlack(const QImage& cat, int x, int y)
{
    return cat.pixel(x, y) == qRgb(0, 0, 0);
}

// The white pixels that lie outside the cat: those the icon's edge reaches
// without crossing black. The rest (eyes, mouth) are part of the drawing.
std::vector<bool> Outside(const QImage& cat)
{
    const int size = cat.width();
    std::vector<bool> outside(static_cast<std::size_t>(size) * size, false);
    std::vector<QPoint> todo;
    auto reach = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= size || y >= size || IsBlack(cat, x, y) || outside[y * size + x])
            return;
        outside[y * size + x] = true;
        todo.emplace_back(x, y);
    };
    for (int i = 0; i < size; ++i) {
        reach(i, 0);
        reach(i, size - 1);
        reach(0, i);
        reach(size - 1, i);
    }
    while (!todo.empty()) {
        const QPoint at = todo.back();
        todo.pop_back();
        reach(at.x() - 1, at.y());
        reach(at.x() + 1, at.y());
        reach(at.x(), at.y() - 1);
        reach(at.x(), at.y() + 1);
    }
    return outside;
}

bool NearBlack(const QImage& cat, int x, int y, int distance)
{
    const int size = cat.width();
    for (int v = std::max(0, y - distance); v <= std::min(size - 1, y + distance); ++v) {
        for (int u = std::max(0, x - distance); u <= std::min(size - 1, x + distance); ++u) {
            if (IsBlack(cat, u, v))
                return true;
        }
    }
    return false;
}
}

QImage CatIconImage(int size)
{
    // The outline is one sprite pixel wide, a square block like the others,
    // and at least one pixel of the icon.
    const int outline = std::max(1, size / kSpriteSize);
    const QImage cat = SittingCat(size);
    const std::vector<bool> outside = Outside(cat);
    QImage icon(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            QRgb pixel = cat.pixel(x, y);
            if (outside[y * size + x] && !NearBlack(cat, x, y, outline))
                pixel = qRgba(0, 0, 0, 0);
            icon.setPixel(x, y, pixel);
        }
    }
    return icon;
}
