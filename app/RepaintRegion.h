// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QRegion>

// The scene is laid out in whole pixels; the window is painted in device
// pixels, devicePixelRatio() of them to a pixel. At a ratio that is not whole
// (1.25, 2.5) a scene edge falls inside a device pixel, so the device pixels
// of a change are not those of any whole-pixel region: these two functions
// take a change to the device pixels it touches and back to whole pixels
// that cover them. Both only ever round outwards.

// Every device pixel that a drawing inside `logical` can touch at `ratio`.
QRegion TouchedDevicePixels(const QRegion& logical, qreal ratio);

// The whole pixels of the scene that cover every pixel of `device`.
QRegion CoveringScenePixels(const QRegion& device, qreal ratio);
