// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include "app/ScenePainter.h"

#include <QImage>

class QRegion;

// A race tick's usual paint, cats on white ground and nothing else, written
// straight into target, the backing store's picture, at one device pixel
// per pixel: opening a painter on the backing store costs more than all the
// drawing such a tick needs (bench/callgrind.sh). Touches nothing and
// returns false when the region holds anything else (text, the finish line,
// a cat over either) or the picture is scaled or of another format: the
// caller then paints as usual.
bool CopyCatsOnWhite(QImage& target, const ScenePainter& scene, const Form1& form, const QRegion& region);
