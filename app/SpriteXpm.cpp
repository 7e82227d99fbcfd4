// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/SpriteXpm.h"

#include "assets/frame0.xpm"
#include "assets/frame1.xpm"
#include "assets/frame2.xpm"
#include "assets/frame3.xpm"
#include "assets/frame4.xpm"
#include "assets/frame5.xpm"
#include "assets/frame6.xpm"
#include "assets/frame7.xpm"
#include "assets/frame8.xpm"

#include <array>
#include <cassert>

// Looks up a frame's compiled-in XPM text in a fixed table of the nine frame arrays.
const char* const* SpriteXpm(SpriteFrame frame)
{
    // The table's order is the frame number: entry 0 is frame0_xpm, up to entry 8 for frame8_xpm.
    static constexpr std::array<const char* const*, 9> kFrames{
        frame0_xpm, frame1_xpm, frame2_xpm, frame3_xpm, frame4_xpm, frame5_xpm, frame6_xpm, frame7_xpm, frame8_xpm};
    // Valid frames are 0 to 8; the assert checks this only in builds without NDEBUG.
    assert(frame >= 0 && frame < static_cast<SpriteFrame>(kFrames.size()));
    return kFrames[frame];
}
