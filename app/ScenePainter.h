// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include "scene/Form1.h"
#include "scene/SceneRects.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QStaticText>

#include <array>

class QImage;
class QPainter;
class QRegion;

// The scene's rectangles (scene/SceneRects.h) as Qt's.
QRect ToQRect(const PixelRect& rect);
QRect CatRect(const CatPicture& cat);
QRect FinishRect(const FinishLine& finish);
QRect LabelRect(const MessageLabel& label);

// Draws a Form1 back to front: white ground, message, cats, finish line on
// top. The window and the picture tool share it. The message is laid out
// once per change of its text or size, not on every paint.
class ScenePainter {
public:
    explicit ScenePainter(QColor defaultTextColour);

    // Lays the message out again; call after its text or size changed.
    void layOutMessage(const MessageLabel& label);

    // Paints the device pixels that region touches (TouchedDevicePixels) as
    // a fresh paint of the whole scene would, and no others: white, then
    // everything of the scene that reaches them, clipped to them. Leaves the
    // painter clipped so.
    void paint(QPainter& painter, const Form1& form, const QRegion& region) const;

private:
    void paintMessage(QPainter& painter, const MessageLabel& label) const;

    std::array<QPixmap, 9> sprites_;
    QColor defaultTextColour_;
    QFont messageFont_;
    QStaticText message_;
    bool messageOverflows_ = false;
};

// The whole scene painted afresh into `image`, its message laid out anew:
// what a window showing `form` at `ratio` device pixels to a pixel should
// hold. The picture tool and the tests make their pictures with it. An image
// of that size and ratio is painted over, so that one painted every tick
// keeps its memory; any other is made anew.
void PaintScene(QImage& image, const Form1& form, QColor defaultTextColour, qreal ratio = 1);
