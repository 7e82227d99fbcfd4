// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/SmallPaint.h"

#include <QRegion>
#include <QTransform>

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
