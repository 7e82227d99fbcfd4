// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/CatIcon.h"

#include "app/SpriteXpm.h"

#include <QPixmap>

#include <algorithm>

QImage CatIconImage(int size)
{
    // Nearest neighbour, never smoothed. Shrinking drops columns, and Qt's own
    // sample grid keeps one eye of the 16 px cat and loses the other; this
    // grid is mirrored about the centre line so the face stays symmetric, and
    // samples a quarter into each cell so the white of both eyes survives.
    // At 32 px and its multiples every sprite pixel becomes an exact block.
    const QImage sprite = QImage(SpriteXpm(kStartFrame)).convertToFormat(QImage::Format_RGB32);
    const int source = sprite.width();
    auto sample = [&](int to, double phase) {
        return std::min(source - 1, static_cast<int>((to + phase) * source / size));
    };
    QImage icon(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        const int row = sample(y, 0.5);
        for (int x = 0; x < size; ++x) {
            const int column = 2 * x < size ? sample(x, 0.25) : source - 1 - sample(size - 1 - x, 0.25);
            icon.setPixel(x, y, sprite.pixel(column, row));
        }
    }
    return icon;
}

QIcon CatIcon()
{
    QIcon icon;
    for (const int size : kCatIconSizes) {
        if (size <= kWindowIconLargest)
            icon.addPixmap(QPixmap::fromImage(CatIconImage(size)));
    }
    return icon;
}
