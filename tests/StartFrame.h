// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>

// The show as it starts, in the window's 632 × 375 client area: white, the
// green line from (544, 16) to (544, 368) eight pixels wide, and each cat
// sitting (frame 2) at x 8 of its lane. Written out from what the window
// must show, not from the scene's own numbers, so that a wrong number there
// shows here.
QImage StartFrame();

// How many pixels of two pictures of one size differ; all of them when the
// sizes differ.
int PixelsDiffering(const QImage& a, const QImage& b);
