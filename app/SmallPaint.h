// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include "app/ScenePainter.h"

#include <QImage>
#include <QPainter>

class QRegion;

// Paints a tick's few changed pixels (a cat's step, a lap) into a small
// picture of its own, whose painter stays open from tick to tick, and copies
// exactly the region's pixels into the window's backing store. Opening and
// closing a painter on the backing store costs more than all the drawing a
// race tick needs (bench/counts.sh); a painter cannot stay open there, as
// some platforms swap or repaint the backing store's picture between frames.
class SmallPaint {
public:
    // Paints region of the scene into target, the backing store's picture,
    // when the region is small, the picture is at one device pixel per pixel
    // and the region draws no text; otherwise touches nothing and returns
    // false, for the caller to paint as usual.
    bool paint(QImage& target, const ScenePainter& scene, const Form1& form, const QRegion& region);

private:
    // A race tick's usual paint, cats on white ground and nothing else,
    // written straight into target without a painter; false when the region
    // holds anything else.
    static bool copyCatsOnWhite(QImage& target, const ScenePainter& scene, const Form1& form, const QRegion& region);

    QImage image_;
    QPainter painter_;
};
