// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// What shows of the message in one part of a picture: every pixel there that
// is not white counts as its ink. The label's ground is white, so ink is text.
struct MessageInk {
    int pixels = 0;
    int rows = 0;  // rows holding any ink
    QRect bounds;  // of all the ink; empty when there is none
    QRgb darkest = qRgb(255, 255, 255);  // by qGray; white when there is no ink
    int pixelsOfColour = 0;  // ink exactly of the colour asked for
};

// Scans area (in the picture's own pixels) once.
MessageInk InkIn(const QImage& image, const QRect& area, QColor colour = QColor());
