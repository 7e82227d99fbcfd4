// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "assets/Sprites.h"
#include "scene/Form1.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <array>

namespace {

// Reads the XPM data SpriteXpm gives for a frame; an image Qt cannot read comes back null.
QImage Frame(int frame)
{
    return QImage(SpriteXpm(frame));
}

TEST(AssetsTest, EachFrameIsAnOpaqueBlackOnWhite32Square)
{
    for (int frame = 0; frame <= 8; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        const QImage image = Frame(frame);
        ASSERT_FALSE(image.isNull()) << "not compiled in";
        ASSERT_EQ(image.size(), QSize(kSpriteSize, kSpriteSize));
        int black = 0;
        int other = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Only exact opaque black or white pass; any other value, including partial alpha,
                // counts as other.
                if (pixel == qRgba(0, 0, 0, 255))
                    ++black;
                else if (pixel != qRgba(255, 255, 255, 255))
                    ++other;  // grey, coloured or transparent
            }
        }
        EXPECT_EQ(other, 0);
        EXPECT_GT(black, 60) << "too little drawn to be a cat";
        // Fewer than half of the 1024 pixels, 512, may be black.
        EXPECT_LT(black, 32 * 32 / 2) << "more black than white";
    }
}

TEST(AssetsTest, NoTwoFramesAreAlike)
{
    std::array<QImage, 9> frames;
    for (int frame = 0; frame <= 8; ++frame)
        frames[frame] = Frame(frame).convertToFormat(QImage::Format_RGB32);
    for (int a = 0; a <= 8; ++a) {
        // Starting b past a compares each of the 36 pairs once.
        for (int b = a + 1; b <= 8; ++b)
            EXPECT_NE(frames[a], frames[b]) << "frames " << a << " and " << b;
    }
}

// The one decoder both front ends draw with gives every pixel Qt's own XPM
// reader gives.
TEST(AssetsTest, DecodedFramesAreQtsReadingOfTheXpm)
{
    for (SpriteFrame frame = 0; frame <= 8; ++frame) {
        const SpriteRgba pixels = DecodeSprite(frame);
        // The image reads the decoder's buffer in place, bytes in R, G, B, A order.
        const QImage decoded(pixels.data(), kSpriteSize, kSpriteSize, QImage::Format_RGBA8888);
        EXPECT_EQ(decoded.convertToFormat(QImage::Format_ARGB32), Frame(frame).convertToFormat(QImage::Format_ARGB32))
            << "frame " << frame;
    }
}

}  // namespace
