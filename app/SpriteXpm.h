#pragma once

#include "scene/Form1.h"

// The nine sprite frames of assets/, compiled in as the XPM text they are,
// for QImage and QPixmap to read directly. Read as files (the resources under
// ":/assets/" included), they make Qt load every image-format plugin it has
// to find the one for XPM, which costs the program about 0.5 MB of memory.
const char* const* SpriteXpm(SpriteFrame frame);
