#pragma once

#include <QIcon>
#include <QImage>

#include <array>

// The program's icon: the sitting cat of sprite frame 2, the pose every cat
// starts in, scaled by nearest neighbour and never smoothed, so it stays as
// crisp and purely black and white as the cats in the window.
inline constexpr std::array kCatIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

QImage CatIconImage(int size);

// Every size of kCatIconSizes, for the window's title bar and task switcher.
QIcon CatIcon();
