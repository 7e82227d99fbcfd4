// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>

// The show as it starts, in the window's client area: white, the finish
// line in its colour, and each cat showing its start frame at the start of
// its lane, where SceneGeometry.h says they must be.
QImage StartFrame();

// How many pixels of two pictures of one size differ; all of them when the
// sizes differ.
int PixelsDiffering(const QImage& a, const QImage& b);
