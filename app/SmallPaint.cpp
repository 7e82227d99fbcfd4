// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/SmallPaint.h"

#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {
// Room for a victory lap's longest step and a cat, 48 + 32 pixels wide.
constexpr QSize kLargest(96, kSpriteSize);

bool DrawsText(const MessageLabel& label, const QRect& bounds)
{
    return label.visible && !label.text.empty() && bounds.intersects(LabelRect(label));
}
}

bool SmallPaint::paint(QImage& target, const ScenePainter& scene, const Form1& form, const QRegion& region)
{
    const QRect bounds = region.boundingRect();
    // Text is left to the backing store's own painter: glyphs drawn through
    // another painter need not match its pixels.
    const bool fits = bounds.width() <= kLargest.width() && bounds.height() <= kLargest.height() &&
                      target.rect().contains(bounds) && target.devicePixelRatio() == 1.0 && target.depth() % 8 == 0;
    if (!fits || DrawsText(form.lblWinMessage, bounds))
        return false;
    if (copyCatsOnWhite(target, scene, form, region))
        return true;
    if (image_.format() != target.format()) {
        if (painter_.isActive())
            painter_.end();
        image_ = QImage(kLargest, target.format());
        painter_.begin(&image_);
    }
    painter_.setTransform(QTransform::fromTranslate(-bounds.x(), -bounds.y()));
    scene.paint(painter_, form, region);

    const int pixelBytes = target.depth() / 8;
    const qsizetype toLine = target.bytesPerLine();
    const qsizetype fromLine = image_.bytesPerLine();
    uchar* const to = target.bits();
    const uchar* const from = image_.constBits();
    for (const QRect& rect : region) {
        const std::size_t length = static_cast<std::size_t>(rect.width()) * pixelBytes;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::memcpy(to + y * toLine + rect.x() * pixelBytes,
                        from + (y - bounds.y()) * fromLine + (rect.x() - bounds.x()) * pixelBytes, length);
    }
    return true;
}

bool SmallPaint::copyCatsOnWhite(QImage& target, const ScenePainter& scene, const Form1& form,
                                 const QRegion& region)
{
    // In these formats white is 0xffffffff and an opaque pixel of a cat on
    // white is its 0xffRRGGBB as it is: the painter would write exactly
    // these pixels, at about a sixth of a race tick's instructions more
    // (bench/callgrind.sh).
    const QImage::Format format = target.format();
    const bool opaqueCopies = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied ||
                              format == QImage::Format_ARGB32;
    if (!opaqueCopies || region.intersects(FinishRect(form.Finish)))
        return false;
    const QRect bounds = region.boundingRect();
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
