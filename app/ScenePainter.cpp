// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/ScenePainter.h"

#include "app/SpriteXpm.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegion>
#include <QString>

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

ScenePainter::ScenePainter(QColor defaultTextColour)
    : defaultTextColour_(defaultTextColour), messageFont_(QStringLiteral("Arial"))
{
    for (int frame = 0; frame < static_cast<int>(sprites_.size()); ++frame)
        sprites_[frame] = QPixmap(SpriteXpm(frame));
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
    // A pixel wider: at a scale that is not whole, the clip's edge pixels
    // (whole native pixels) lie partly outside the region's rectangles.
    for (const QRect& rect : region)
        painter.fillRect(rect.adjusted(-1, -1, 1, 1), Qt::white);

    const MessageLabel& label = form.lblWinMessage;
    if (label.visible && !label.text.empty() && region.intersects(LabelRect(label)))
        paintMessage(painter, label);

    for (const CatPicture& cat : form.cats) {
        const QRect rect = CatRect(cat);
        if (region.intersects(rect))
            painter.drawPixmap(rect.topLeft(), sprites_[cat.frame]);
    }

    const QRect finish = FinishRect(form.Finish);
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
