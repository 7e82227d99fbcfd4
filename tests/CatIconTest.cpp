// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/SpriteXpm.h"
#include "app/CatIcon.h"
#include "app/RaceWindow.h"

#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// The start frame's sprite in RGB32, so its pixels compare directly with an icon's pixels.
QImage SittingCat()
{
    return QImage(SpriteXpm(kStartFrame)).convertToFormat(QImage::Format_RGB32);
}

int GreyPixels(const QImage& image)
{
    int grey = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced opaque, so a pixel whose colour is black or white counts as such
            // whatever its alpha, and only true in-between colours count as grey.
            const QRgb pixel = image.pixel(x, y) | 0xff000000;
            grey += pixel != qRgb(0, 0, 0) && pixel != qRgb(255, 255, 255) ? 1 : 0;
        }
    }
    return grey;
}

TEST(CatIconTest, EverySizeIsPureBlackAndWhite)
{
    for (const int size : kCatIconSizes) {
        const QImage icon = CatIconImage(size);
        ASSERT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(GreyPixels(icon), 0) << size << " px is smoothed";
    }
}

// At 32 px and its multiples each sprite pixel must be an exact block.
TEST(CatIconTest, WholeMultiplesOfTheSpriteAreExactBlocks)
{
    const QImage cat = SittingCat();
    for (const int size : {32, 64, 128, 256}) {
        const QImage icon = CatIconImage(size);
        // Integer division maps every icon pixel to the sprite pixel it should copy: icon pixel x
        // belongs to sprite pixel x / block.
        const int block = size / kSpriteSize;
        int wrong = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x)
                wrong += icon.pixel(x, y) != cat.pixel(x / block, y / block) ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0) << size << " px";
    }
}

// The 16 px face keeps both eyes: a white pixel inside the black head on
// each side of the centre line, mirrored.
TEST(CatIconTest, SmallestIconKeepsBothEyes)
{
    const QImage icon = CatIconImage(16);
    int eyePairs = 0;
    // Rows 2 to 7 of the left half, each pixel paired with its mirror at 15 - x; the pair counts
    // only if both are white and the row above both is black.
    for (int y = 2; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool white = icon.pixel(x, y) == qRgb(255, 255, 255);
            const bool mirroredWhite = icon.pixel(15 - x, y) == qRgb(255, 255, 255);
            const bool inHead = icon.pixel(x, y - 1) == qRgb(0, 0, 0) && icon.pixel(15 - x, y - 1) == qRgb(0, 0, 0);
            eyePairs += white && mirroredWhite && inHead ? 1 : 0;
        }
    }
    EXPECT_GT(eyePairs, 0);
}

TEST(CatIconTest, WindowShowsTheSittingCat)
{
    // The random source always returns 0.5; only the window's icon is checked here.
    RaceWindow window{[] { return 0.5f; }};
    const QIcon icon = window.windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : kCatIconSizes) {
        // Sizes up to kWindowIconLargest must be in the window's icon and every larger size must
        // be left out.
        EXPECT_EQ(icon.availableSizes().contains(QSize(size, size)), size <= kWindowIconLargest) << size << " px";
    }
    // At 32 px and a ratio of 1, the icon must equal the sitting sprite pixel for pixel.
    EXPECT_EQ(icon.pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_RGB32), SittingCat());
}

}  // namespace
