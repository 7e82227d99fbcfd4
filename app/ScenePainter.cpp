// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/ScenePainter.h"

#include "app/RepaintRegion.h"
#include "assets/Sprites.h"

#include <QBrush>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRegion>
#include <QString>
#include <QTransform>

namespace {
QColor ToQColor(Rgb colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}
}

QRect ToQRect(const PixelRect& rect)
{
    return QRect(rect.left, rect.top, rect.width, rect.height);
}

QRect CatRect(const CatPicture& cat)
{
    return ToQRect(CatPictureRect(cat));
}

QRect FinishRect(const FinishLine& finish)
{
    return ToQRect(FinishLineRect(finish));
}

QRect LabelRect(const MessageLabel& label)
{
    return ToQRect(MessageLabelRect(label));
}

ScenePainter::ScenePainter(QColor defaultTextColour)
    : defaultTextColour_(defaultTextColour), messageFont_(QStringLiteral("Arial"))
{
    for (int frame = 0; frame < static_cast<int>(sprites_.size()); ++frame) {
        const SpriteRgba pixels = DecodeSprite(frame);
        const QImage image(pixels.data(), kSpriteSize, kSpriteSize, QImage::Format_RGBA8888);
        sprites_[frame] = QPixmap::fromImage(image.copy());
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
        return;
    }
    message_.setTextWidth(label.width);
    message_.prepare(QTransform(), messageFont_);
    const QSizeF size = message_.size();
    messageOverflows_ = size.width() > label.width || size.height() > label.height;
}

void ScenePainter::paint(QPainter& painter, const Form1& form, const QRegion& region) const
{
    // White and the clip are set in device pixels, so that they are the same
    // pixels: at a ratio that is not whole, a pixel on the edge of a
    // whole-pixel region would otherwise let the message's antialiased ink
    // through without being whitened first, and the ink would darken.
    const qreal ratio = painter.device()->devicePixelRatio();
    const QRegion device = TouchedDevicePixels(region, ratio);
    const QTransform world = painter.worldTransform();
    painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    painter.setClipRegion(device);
    for (const QRect& rect : device)
        painter.fillRect(rect, Qt::white);
    painter.setWorldTransform(world);

    // Back to front, everything that reaches a pixel painted white.
    const QRegion reach = CoveringScenePixels(device, ratio);
    const MessageLabel& label = form.lblWinMessage;
    if (label.visible && !label.text.empty() && reach.intersects(LabelRect(label)))
        paintMessage(painter, label);
    for (const CatPicture& cat : form.cats) {
        const QRect rect = CatRect(cat);
        if (!reach.intersects(rect))
            continue;
        // Filled with the sprite rather than drawn as a pixmap: at a ratio
        // that is not whole, Qt's raster engine (6.8, not 6.4) picks other
        // sprite pixels for a device pixel under a rectangular clip than
        // under any other, so a cat repainted alone would not match the
        // same cat in a whole paint. A fill takes one way under every clip,
        // the one both Qt versions share.
        QBrush sprite(sprites_[cat.frame]);
        sprite.setTransform(QTransform::fromTranslate(rect.x(), rect.y()));
        painter.fillRect(rect, sprite);
    }
    const QRect finish = FinishRect(form.Finish);
    if (reach.intersects(finish))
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

void PaintScene(QImage& image, const Form1& form, QColor defaultTextColour, qreal ratio)
{
    const QSize scene(Form1::clientWidth, Form1::clientHeight);
    if (image.size() != scene * ratio || image.devicePixelRatio() != ratio || image.format() != QImage::Format_RGB32) {
        image = QImage(scene * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
    }
    ScenePainter scenePainter(defaultTextColour);
    scenePainter.layOutMessage(form.lblWinMessage);
    QPainter painter(&image);
    scenePainter.paint(painter, form, QRegion(QRect(QPoint(), scene)));
}
