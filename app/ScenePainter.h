// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include "scene/Form1.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QStaticText>

#include <array>

class QPainter;
class QRegion;

QRect CatRect(const CatPicture& cat);
QRect FinishRect(const FinishLine& finish);
QRect LabelRect(const MessageLabel& label);
// Whether cat i has nothing but the white ground beneath it: no text, not on
// the finish line. Such a cat is drawn opaque, already on white.
bool CatOnWhite(const Form1& form, int i);
// What of rect still needs white ground once the cats drawn opaque on white
// (empty rectangles for the others) are painted over it: a cat that spans
// rect's height cuts off the end it covers, so a step is a few columns of
// white and the cat's own.
QRect GroundBesideCats(QRect rect, const std::array<QRect, kCatCount>& opaqueCats);

// Draws a Form1 back to front: white ground, message, cats, finish line on
// top. The window and the picture tool share it. The message is laid out
// once per change of its text or size, not on every paint.
class ScenePainter {
public:
    explicit ScenePainter(QColor defaultTextColour);

    // Lays the message out again; call after its text or size changed.
    void layOutMessage(const MessageLabel& label);

    // The part of the label's box that its laid-out text covers.
    QRect textRect(const MessageLabel& label) const;

    // Draws whatever of the scene meets region onto a painter clipped to
    // region: the message, for one, is drawn whole and left to the clip.
    void paint(QPainter& painter, const Form1& form, const QRegion& region) const;

    // The picture of a cat on white (see CatOnWhite), the pixels paint draws.
    const QImage& spriteOnWhite(SpriteFrame frame) const { return spriteImagesOnWhite_[frame]; }

private:
    void paintMessage(QPainter& painter, const MessageLabel& label) const;

    std::array<QPixmap, 9> sprites_;
    std::array<QPixmap, 9> spritesOnWhite_;
    // The same pixels as spritesOnWhite_, shared with them, not copied.
    std::array<QImage, 9> spriteImagesOnWhite_;
    QColor defaultTextColour_;
    QFont messageFont_;
    QStaticText message_;
    bool messageOverflows_ = false;
    QSizeF textSize_;
};
