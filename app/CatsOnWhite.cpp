// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/CatsOnWhite.h"

#include <QRegion>

#include <algorithm>
#include <array>
#include <cstdint>

bool CopyCatsOnWhite(QImage& target, const ScenePainter& scene, const Form1& form, const QRegion& region)
{
    // In these formats white is 0xffffffff and an opaque pixel of a cat on
    // white is its 0xffRRGGBB as it is: the painter would write exactly
    // these pixels, at about a sixth of a race tick's instructions more
    // (bench/callgrind.sh).
    const QImage::Format format = target.format();
    const bool opaqueCopies = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied ||
                              format == QImage::Format_ARGB32;
    const QRect bounds = region.boundingRect();
    const MessageLabel& label = form.lblWinMessage;
    const bool drawsText = label.visible && !label.text.empty() && region.intersects(LabelRect(label));
    if (!opaqueCopies || target.devicePixelRatio() != 1.0 || !target.rect().contains(bounds) || drawsText ||
        region.intersects(FinishRect(form.Finish)))
        return false;
    std::array<QRect, kCatCount> cats;
    for (int i = 0; i < kCatCount; ++i) {
        cats[i] = CatRect(form.cats[i]);
        if (!cats[i].intersects(bounds))
            cats[i] = QRect();
        else if (!CatOnWhite(form, i) || scene.spriteOnWhite(form.cats[i].frame).format() != QImage::Format_RGB32)
            return false;
    }
    const qsizetype toLine = target.bytesPerLine() / sizeof(std::uint32_t);
    auto* const to = reinterpret_cast<std::uint32_t*>(target.bits());
    for (const QRect& rect : region) {
        const QRect ground = GroundBesideCats(rect, cats);
        for (int y = ground.top(); ground.width() > 0 && y <= ground.bottom(); ++y)
            std::fill_n(to + y * toLine + ground.x(), ground.width(), 0xffffffffu);
        // Back to front, as the painter draws them.
        for (int i = 0; i < kCatCount; ++i) {
            const QRect part = cats[i] & rect;
            if (part.isEmpty())
                continue;
            const QImage& sprite = scene.spriteOnWhite(form.cats[i].frame);
            const qsizetype fromLine = sprite.bytesPerLine() / sizeof(std::uint32_t);
            const auto* const from = reinterpret_cast<const std::uint32_t*>(sprite.constBits());
            const QPoint inSprite = part.topLeft() - cats[i].topLeft();
            for (int y = part.top(); y <= part.bottom(); ++y)
                std::copy_n(from + (y - part.top() + inSprite.y()) * fromLine + inSprite.x(), part.width(),
                            to + y * toLine + part.x());
        }
    }
    return true;
}
