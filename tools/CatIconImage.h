// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>

// The program's icon at size x size pixels: the sitting cat of sprite frame
// 2, the pose every cat starts in, scaled by nearest neighbour and never
// smoothed, so it stays as crisp as the cats in the window. It has no ground
// of its own: a panel or dock shows through around the cat, and a white
// outline keeps the black cat in sight on a dark one. Its only colours are
// black, white and transparent. The icons in packaging/hicolor/ are drawn
// with it (zaffle_icon_maker); the program carries the PNGs (app/CatIcon.h).
QImage CatIconImage(int size);
