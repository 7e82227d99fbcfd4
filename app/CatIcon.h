// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>

#include <array>

// The icon's sizes, in pixels, as the build lists them once
// (ZAFFLE_ICON_SIZES in CMakeLists.txt): every one is installed in the
// hicolor theme.
inline constexpr std::array kCatIconSizes{ZAFFLE_ICON_SIZES};

// The window's own icon: the sizes of kCatIconSizes up to this one, for its
// title bar and task switcher. Larger views (a launcher's grid) take the
// installed hicolor icons; in the window, a 256 px copy would hold on to a
// quarter of a megabyte for as long as the show runs.
inline constexpr int kWindowIconLargest = ZAFFLE_WINDOW_ICON_LARGEST;

// The window's icon from the PNGs of packaging/hicolor/, compiled in, so no
// start spends time drawing it.
QIcon CatIcon();
