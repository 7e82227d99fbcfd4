// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The scene on a screen with two device pixels to a pixel: Qt's offscreen
// platform with QT_SCALE_FACTOR=2, which ctest sets (tests/window/CMakeLists.txt).
#include "assets/Sprites.h"
#include "MessageInk.h"
#include "SceneGeometry.h"
#include "ScriptedWindow.h"
#include "SceneExpectations.h"
#include "WindowPaint.h"

#include <QGuiApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

using namespace SceneGeometry;
// The device pixels to a pixel every test here expects; SetUp checks the application really runs
// at it, so a run without QT_SCALE_FACTOR=2 stops there instead of failing each pixel comparison
// in a confusing way.
constexpr int kScale = 2;

class HighDensityRenderTest : public testing::Test, protected ScriptedWindow {
protected:
    void SetUp() override
    {
        ASSERT_EQ(qGuiApp->devicePixelRatio(), kScale) << "run with QT_SCALE_FACTOR=2, as ctest does";
    }

    QImage grab()
    {
        // A fresh paint of the whole window, checked to carry the ratio: an image at ratio 1 would
        // mean the scene was drawn at one device pixel per pixel.
        const QImage image = FreshPaint(window);
        EXPECT_EQ(image.devicePixelRatio(), kScale);
        return image;
    }
};

TEST_F(HighDensityRenderTest, EachSpritePixelIsASharpTwoByTwoBlock)
{
    const QImage image = grab();
    // The image is measured in device pixels, so it is twice the client area on each side.
    ASSERT_EQ(image.size(), kClient * kScale);
    for (const CatPicture& cat : window.form().cats) {
        const QImage sprite = QImage(SpriteXpm(cat.frame)).convertToFormat(QImage::Format_RGB32);
        // Scaling the cat's origin and dividing each offset by kScale maps every device pixel to
        // the sprite pixel it must copy: device offset (5, 3) reads sprite pixel (2, 1), and any
        // smoothing at a block's edge counts as wrong.
        const QPoint origin = CatRect(cat).topLeft() * kScale;
        int wrong = 0;
        for (int y = 0; y < kSpriteSize * kScale; ++y) {
            for (int x = 0; x < kSpriteSize * kScale; ++x)
                wrong += image.pixel(origin + QPoint(x, y)) != sprite.pixel(x / kScale, y / kScale) ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0) << "device pixels of the cat at " << CatRect(cat) << " off its sprite, frame " << cat.frame;
    }
}

TEST_F(HighDensityRenderTest, FinishLineCoversTwiceItsWidthInDevicePixels)
{
    const QImage image = grab();
    // The line's rectangle in device pixels: a line at x 100, 2 wide, covers device columns 200 to
    // 203.
    const QRect line(kFinishLine.topLeft() * kScale, kFinishLine.size() * kScale);
    int wrong = 0;
    QPoint firstWrong;
    for (int y = line.top(); y <= line.bottom(); ++y) {
        for (int x = line.left(); x <= line.right(); ++x) {
            // Every off pixel is counted, but only the first is kept for the message, as the
            // post-increment compares the count from before it.
            if (image.pixelColor(x, y) != kLineColour && wrong++ == 0)
                firstWrong = QPoint(x, y);
        }
    }
    EXPECT_EQ(wrong, 0) << "device pixels of the line " << line << " not in its colour " << kLineColour
                        << "; the first at " << firstWrong << " is " << image.pixelColor(firstWrong);
    // White just outside each edge shows the line did not spread into neighbouring device pixels
    // when scaled.
    for (const int y : {line.top(), line.center().y(), line.bottom()}) {
        EXPECT_EQ(image.pixel(line.left() - 1, y), kWhite) << "left of the line, y " << y;
        EXPECT_EQ(image.pixel(line.right() + 1, y), kWhite) << "right of the line, y " << y;
    }
    EXPECT_EQ(image.pixel(line.center().x(), line.top() - 1), kWhite) << "above the line";
    EXPECT_EQ(image.pixel(line.center().x(), line.bottom() + 1), kWhite) << "below the line";
}

// The message must be set at the screen's resolution, as Qt sets text on an
// image of two device pixels to a pixel, not set at one device pixel per
// pixel and blown up (blocky, or blurred if smoothed).
TEST_F(HighDensityRenderTest, MessageIsSetAtTheScreensResolution)
{
    winWithCatOne();
    ASSERT_EQ(window.form().lblWinMessage.text, MessageText(1, kWins));
    const QImage image = grab();

    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(window.form().lblWinMessage.pointSize);
    // The reference has the same ratio, so QPainter sets its glyphs at device resolution, in the
    // same family, hint and size as the label.
    QImage reference(image.size(), QImage::Format_RGB32);
    reference.setDevicePixelRatio(kScale);
    reference.fill(Qt::white);
    {
        QPainter painter(&reference);
        painter.setFont(font);
        painter.setPen(QGuiApplication::palette().color(QPalette::WindowText));
        painter.drawText(QRectF(kMessageBox), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(MessageText(1, kWins)));
    }

    const QRect messageArea(kMessageAlone.topLeft() * kScale, kMessageAlone.size() * kScale);
    // The message's ink bounds, in device pixels.
    const QRect ink = InkIn(image, messageArea).bounds;
    int unlike = 0;
    for (int y = messageArea.top(); y <= messageArea.bottom(); ++y) {
        for (int x = messageArea.left(); x <= messageArea.right(); ++x)
            unlike += std::abs(qGray(image.pixel(x, y)) - qGray(reference.pixel(x, y))) > 64 ? 1 : 0;
    }
    ASSERT_FALSE(ink.isEmpty()) << "no message drawn";
    const QRectF expected = QFontMetricsF(font).tightBoundingRect(QString::fromStdString(MessageText(1, kWins)));
    // The tight bounds are in pixels, so they are doubled; 4 device pixels of slack on each
    // measure.
    EXPECT_NEAR(ink.width(), expected.width() * kScale, 4.0);
    EXPECT_NEAR(ink.height(), expected.height() * kScale, 4.0);
    EXPECT_LE(unlike, 20) << "device pixels of the message unlike text set at twice the resolution";
}

}  // namespace
