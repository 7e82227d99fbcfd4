// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include "scene/Form1.h"

// The nine sprite frames of assets/, compiled in as the XPM text they are,
// for QImage and QPixmap to read directly: the program needs no file beside
// it. Read as files, even from Qt's resource system, they would make Qt load
// every image-format plugin it has to find the one for XPM, which costs the
// program about 0.5 MB of memory.
const char* const* SpriteXpm(SpriteFrame frame);
