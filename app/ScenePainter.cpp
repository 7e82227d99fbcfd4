// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/ScenePainter.h"

#include "app/SpriteXpm.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegion>
#include <QString>
#include <QTransform>

#include <cmath>

namespace {
QColor ToQColor(Rgb colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}
}

QRect CatRect(const CatPicture& cat)
{
    return QRect(static_cast<int>(std::lround(cat.Left)), cat.top, kSpriteSize, kSpriteSize);
}

QRect FinishRect(const FinishLine& finish)
{
    return QRect(finish.x - finish.width / 2, finish.top, finish.width, finish.bottom - finish.top);
}

QRect LabelRect(const MessageLabel& label)
{
    return QRect(label.left, label.top, label.width, label.height);
}

bool CatOnWhite(const Form1& form, int i)
{
    const MessageLabel& label = form.lblWinMessage;
    const bool hasText = label.visible && !label.text.empty();
    const QRect cat = CatRect(form.cats[i]);
    return !(hasText && cat.intersects(LabelRect(label))) && !cat.intersects(FinishRect(form.Finish));
}

QRect GroundBesideCats(QRect rect, const std::array<QRect, kCatCount>& opaqueCats)
{
    for (const QRect& cat : opaqueCats) {
        if (cat.isEmpty() || cat.top() > rect.top() || cat.bottom() < rect.bottom())
            continue;
        if (cat.left() <= rect.left() && cat.right() >= rect.left())
            rect.setLeft(cat.right() + 1);
        else if (cat.right() >= rect.right() && cat.left() <= rect.right())
            rect.setRight(cat.left() - 1);
    }
    return rect;
}

ScenePainter::ScenePainter(QColor defaultTextColour)
    : defaultTextColour_(defaultTextColour), messageFont_(QStringLiteral("Arial"))
{
    for (int frame = 0; frame < static_cast<int>(sprites_.size()); ++frame) {
        sprites_[frame] = QPixmap(SpriteXpm(frame));
        QImage onWhite(sprites_[frame].size(), QImage::Format_RGB32);
        onWhite.fill(Qt::white);
        QPainter(&onWhite).drawPixmap(0, 0, sprites_[frame]);
        spritesOnWhite_[frame] = QPixmap::fromImage(onWhite);
        spriteImagesOnWhite_[frame] = spritesOnWhite_[frame].toImage();
    }
    messageFont_.setStyleHint(QFont::SansSerif);
    message_.setTextFormat(Qt::PlainText);
    message_.setPerformanceHint(QStaticText::AggressiveCaching);
}

void ScenePainter::layOutMessage(const MessageLabel& label)
{
    messageFont_.setPointSizeF(label.pointSize);
    message_.setText(QString::fromStdString(label.text));
    // The message stays empty until the win. Laying out nothing would still
    // load the font database (about half the instructions of start-up), so
    // the window's first paint leaves that to the first text.
    if (label.text.empty()) {
        messageOverflows_ = false;
        textSize_ = QSizeF(0, 0);
        return;
    }
    message_.setTextWidth(label.width);
    message_.prepare(QTransform(), messageFont_);
    const QSizeF size = message_.size();
    messageOverflows_ = size.width() > label.width || size.height() > label.height;
    // The size above is as wide as the box; a text on one line covers only
    // its own advance of it.
    const qreal advance = QFontMetricsF(messageFont_).horizontalAdvance(message_.text());
    textSize_ = QSizeF(advance < size.width() ? advance : size.width(), size.height());
}

QRect ScenePainter::textRect(const MessageLabel& label) const
{
    // Some glyphs reach a pixel or two past the laid-out size.
    const QRectF laidOut(QPointF(label.left, label.top), textSize_);
    return laidOut.toAlignedRect().adjusted(-2, -2, 2, 2) & LabelRect(label);
}

void ScenePainter::paint(QPainter& painter, const Form1& form, const QRegion& region) const
{
    const MessageLabel& label = form.lblWinMessage;
    const bool hasText = label.visible && !label.text.empty();
    // A cat on white (CatOnWhite) is drawn opaque, already on white: a copy
    // rather than a blend, and no white is filled under it first. The pixels
    // are the same either way.
    const QRect finish = FinishRect(form.Finish);
    std::array<QRect, kCatCount> cats;
    std::array<bool, kCatCount> onWhite{};
    std::array<QRect, kCatCount> opaqueCats;
    for (int i = 0; i < kCatCount; ++i) {
        cats[i] = CatRect(form.cats[i]);
        onWhite[i] = CatOnWhite(form, i);
        if (onWhite[i])
            opaqueCats[i] = cats[i];
    }
    // On a scaled painter, a pixel wider: at a scale that is not whole, the
    // clip's edge pixels (whole native pixels) lie partly outside the
    // region's rectangles.
    const int margin = painter.deviceTransform().type() > QTransform::TxTranslate ? 1 : 0;
    for (const QRect& rect : region) {
        const QRect ground = GroundBesideCats(rect.adjusted(-margin, -margin, margin, margin), opaqueCats);
        if (!ground.isEmpty())
            painter.fillRect(ground, Qt::white);
    }

    if (hasText && region.intersects(LabelRect(label)))
        paintMessage(painter, label);

    // Most paints are one cat's few pixels: the bounds rule out the other cats.
    const QRect bounds = region.boundingRect();
    for (int i = 0; i < kCatCount; ++i) {
        const SpriteFrame frame = form.cats[i].frame;
        if (bounds.intersects(cats[i]) && region.intersects(cats[i]))
            painter.drawPixmap(cats[i].topLeft(), onWhite[i] ? spritesOnWhite_[frame] : sprites_[frame]);
    }

    if (region.intersects(finish))
        painter.fillRect(finish, ToQColor(form.Finish.colour));
}

void ScenePainter::paintMessage(QPainter& painter, const MessageLabel& label) const
{
    const QRect box = LabelRect(label);
    if (messageOverflows_) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    painter.setFont(messageFont_);
    painter.setPen(label.colour ? ToQColor(*label.colour) : defaultTextColour_);
    painter.drawStaticText(box.topLeft(), message_);
    if (messageOverflows_)
        painter.restore();
}
