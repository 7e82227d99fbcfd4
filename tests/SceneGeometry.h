// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include "scene/Form1.h"
#include "scene/SceneRects.h"

#include <QRect>
#include <QSize>

#include <algorithm>
#include <array>

// Where the show's parts must appear in the window, in pixels, for every
// test that looks at the picture: read from the scene as the program starts
// it (scene/Form1.h) and placed by the one function that places them
// (scene/SceneRects.h), so that a change to the layout is one edit there.
namespace SceneGeometry {
namespace Detail {
inline const Form1& Start()
{
    static const Form1 form([] { return 0.0f; });
    return form;
}
inline QRect Rect(const PixelRect& rect)
{
    return QRect(rect.left, rect.top, rect.width, rect.height);
}
}  // namespace Detail

inline const QSize kClient(Form1::clientWidth, Form1::clientHeight);
// Each lane's cat square: its top, and its left at the start.
inline const std::array<int, kCatCount> kLaneTops = [] {
    std::array<int, kCatCount> tops{};
    for (CatNumber n = 1; n <= kCatCount; ++n)
        tops[n - 1] = Detail::Start().imgCat(n).top;
    return tops;
}();
inline const int kStartLeft = CatPictureRect(Detail::Start().imgCat(1)).left;
// The finish line, where a cat wins, and its colour until the win.
inline const QRect kFinishLine = Detail::Rect(FinishLineRect(Detail::Start().Finish));
inline const Rgb kLineColour = Detail::Start().Finish.colour;
// The message's box, above the lanes.
inline const QRect kMessageBox = Detail::Rect(MessageLabelRect(Detail::Start().lblWinMessage));
// The part of the message's box left of the line and above the lanes: only
// the message draws there.
inline const QRect kMessageAlone(kMessageBox.topLeft(),
    QPoint(kFinishLine.left() - 1, *std::min_element(kLaneTops.begin(), kLaneTops.end()) - 1));
}  // namespace SceneGeometry
