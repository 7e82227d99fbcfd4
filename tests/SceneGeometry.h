// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QRect>
#include <QSize>

#include <array>

// Where the show's parts must appear in the window, in pixels, written out
// once for every test that looks at the picture. Written from what the
// window must show rather than read from the scene (scene/Form1.h), so that
// a wrong number there shows in these tests: a change to the layout is made
// there and here, nowhere else.
namespace SceneGeometry {
inline constexpr QSize kClient(632, 375);
// Each lane's cat square: its top, and its left at the start.
inline constexpr std::array kLaneTops{72, 152, 232, 312};
inline constexpr int kStartLeft = 8;
// The green finish line, 8 px wide about x 544, where a cat wins.
inline constexpr QRect kFinishLine(540, 16, 8, 352);
// The message's box, above the lanes.
inline constexpr QRect kMessageBox(48, 8, 553, 97);
}  // namespace SceneGeometry
