// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>
#include <QImage>

#include <array>

// The program's icon: the sitting cat of sprite frame 2, the pose every cat
// starts in, scaled by nearest neighbour and never smoothed, so it stays as
// crisp as the cats in the window. It has no ground of its own: a panel or
// dock shows through around the cat, and a white outline keeps the black cat
// in sight on a dark one. Its only colours are black, white and transparent.
inline constexpr std::array kCatIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

QImage CatIconImage(int size);

// The window's own icon: the sizes of kCatIconSizes up to this one, for its
// title bar and task switcher. Larger views (a launcher's grid) take the
// installed hicolor icons; in the window, a 256 px copy would hold on to a
// quarter of a megabyte for as long as the show runs.
inline constexpr int kWindowIconLargest = 64;
QIcon CatIcon();
