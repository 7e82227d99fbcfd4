// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "assets/Sprites.h"
#include "app/RaceWindow.h"
#include "phases/Phases.h"
#include "scene/RandomSequence.h"
#include "MessageInk.h"
#include "SceneGeometry.h"
#include "ScriptedWindow.h"
#include "StartFrame.h"
#include "SceneExpectations.h"

#include <QGuiApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace SceneGeometry;
// Tests that the race window paints what the scene holds. Each test grabs a fresh paint as RGB32
// and checks it pixel by pixel: cat squares against their sprites, with the finish line drawn over
// them where the two meet, the finish line's rectangle and one pixel either side of it, and the
// ink in the message label's box. The ScriptedWindow fixture drives the scene: values added to
// draws feed the scene's chance draws, runTick advances it, and Grab reads the result. The last
// test records the regions that each tick repaints with an event filter.
const QColor kGreen(0, 192, 0);

QImage Sprite(SpriteFrame frame)
{
    // Converting both sprite and grab to RGB32 makes pixel() return comparable values, so an exact
    // != comparison is meaningful.
    return QImage(SpriteXpm(frame)).convertToFormat(QImage::Format_RGB32);
}

QImage Grab(RaceWindow& window)
{
    return window.freshPaint().convertToFormat(QImage::Format_RGB32);
}

// Every pixel of each cat's square shows its sprite, but where the finish
// line runs over it.
void ExpectCatsAtTheirPlaces(const QImage& image, const Form1& form)
{
    const Rgb finish = form.Finish.colour;
    const QRgb line = qRgb(finish.red, finish.green, finish.blue);
    for (const CatPicture& cat : form.cats) {
        const QRect rect = CatRect(cat);
        const QImage sprite = Sprite(cat.frame);
        int wrong = 0;
        for (int y = 0; y < kSpriteSize; ++y) {
            for (int x = 0; x < kSpriteSize; ++x) {
                const QPoint at = rect.topLeft() + QPoint(x, y);
                // The line is painted on top of the cats, so inside kFinishLine the expected pixel
                // is the line's colour, not the sprite's.
                const QRgb want = kFinishLine.contains(at) ? line : sprite.pixel(x, y);
                // Mismatches are counted rather than asserted one by one, so a wrong cat yields a
                // single failure naming its position and frame.
                wrong += image.pixel(at) != want ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << "cat at " << rect.x() << "," << rect.y() << " showing frame " << cat.frame;
    }
}

void ExpectFinishLine(const QImage& image, QColor colour)
{
    int wrong = 0;
    for (int y = kFinishLine.top(); y <= kFinishLine.bottom(); ++y) {
        for (int x = kFinishLine.left(); x <= kFinishLine.right(); ++x)
            wrong += image.pixel(x, y) != colour.rgb() ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0) << "pixels of the finish line not in its colour";
    // One pixel left and right of the line, at its vertical centre, must be white, which catches a
    // line drawn a pixel too wide on either side.
    const int y = kFinishLine.center().y();
    EXPECT_EQ(image.pixel(kFinishLine.left() - 1, y), QColor(Qt::white).rgb()) << "the line is too wide";
    EXPECT_EQ(image.pixel(kFinishLine.right() + 1, y), QColor(Qt::white).rgb()) << "the line is too wide";
}

// Pixels in the label's first line, left of cat 1's lane, that are not white.
int InkInMessageLine(const QImage& image)
{
    // A 352 by 32 box from the label's top-left corner, narrow enough to stay clear of the lanes.
    return InkIn(image, QRect(kMessageBox.topLeft(), QSize(352, 32))).pixels;
}

// The ink in the label's box above cat 1's lane: its rows, and how many of
// its pixels are exactly the given colour.
MessageInk InkAboveTheLanes(const QImage& image, QColor colour)
{
    return InkIn(image, QRect(kMessageBox.topLeft(), QPoint(kFinishLine.left() - 1, kLaneTops[0] - 1)), colour);
}

// Every region the window painted while it listened.
struct PaintRegions : QObject {
    QRegion painted;
    // Returning false lets every event still reach the window; the filter only records. The +=
    // unions the regions, so several paint events in one tick merge into one.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

class RenderTest : public testing::Test, protected ScriptedWindow {};

TEST_F(RenderTest, StartShowsCatsSittingAtTheStartAndTheGreenLine)
{
    const QImage image = Grab(window);
    ASSERT_EQ(image.size(), kClient);
    EXPECT_EQ(PixelsDiffering(image, StartFrame()), 0) << "pixels unlike four sitting cats at x 8 and the green line";
    ExpectCatsAtTheirPlaces(image, window.form());
    for (const CatPicture& cat : window.form().cats)
        EXPECT_EQ(CatRect(cat), QRect(kStartLeft, cat.top, 32, 32));
    EXPECT_EQ(InkInMessageLine(image), 0) << "the empty message drew something";
}

TEST_F(RenderTest, WinShowsTheMessageAndTheWinnerUnderTheLine)
{
    winWithCatOne();
    ASSERT_EQ(window.form().lblWinMessage.text, MessageText(1, kWins));
    ASSERT_EQ(CatRect(window.form().imgCat(1)).x(), 545);

    const QImage image = Grab(window);
    ExpectFinishLine(image, kGreen);
    ExpectCatsAtTheirPlaces(image, window.form());
    EXPECT_GT(InkInMessageLine(image), 20) << "the win message is not drawn";
    // Where the line crosses the winner's square it is drawn on top.
    EXPECT_EQ(image.pixel(kFinishLine.intersected(CatRect(window.form().imgCat(1))).center()), kGreen.rgb());
}

TEST_F(RenderTest, CelebrationFlashesTheLineAndBlinksTheMessage)
{
    winWithCatOne();
    // Measured before any blink, as the baseline that the later, larger message is compared with.
    const MessageInk small = InkAboveTheLanes(Grab(window), Qt::red);

    draws.add({0.0f, 0.0f, 1.0f / 255});  // blink 1: the line turns RGB(0, 0, 1), the message hides
    window.runTick(2);
    QImage image = Grab(window);
    ExpectFinishLine(image, QColor(0, 0, 1));
    EXPECT_EQ(InkInMessageLine(image), 0) << "the hidden message was drawn";
    ExpectCatsAtTheirPlaces(image, window.form());

    draws.add({0.0f, 0.5f, 0.0f, 0.5f, 1.0f - 0x1p-24f, 0.0f, 0.0f});  // blink 2: 30 points in pure red
    window.runTick(2);
    image = Grab(window);
    ExpectFinishLine(image, QColor(0, 128, 0));
    const MessageInk big = InkAboveTheLanes(image, Qt::red);
    EXPECT_GT(small.rows, 4);
    EXPECT_EQ(small.pixelsOfColour, 0) << "red before any colour was drawn";
    // At 30 points the text spans more than twice the rows it did at 8.25 points.
    EXPECT_GT(big.rows, 2 * small.rows) << "the message did not grow from 8.25 to 30 points";
    EXPECT_GT(big.pixelsOfColour, 100) << "the message is not in its drawn colour";
    ExpectCatsAtTheirPlaces(image, window.form());
}

TEST_F(RenderTest, TickRepaintsOnlyWhatChanged)
{
    window.show();
    // Processing events after show lets the first full paint finish before the recorder is
    // installed, so only the ticks' repaints are recorded.
    QGuiApplication::processEvents();

    PaintRegions recorder;
    window.installEventFilter(&recorder);

    draws.add({0.25f, 0.5f, 0.5f});  // cat 2 runs 10 px
    window.runTick(1);
    QGuiApplication::processEvents();
    // Cat 2 moves from x 8 to x 18, so one rectangle covers both old and new squares: left 8,
    // width 32 + 10 = 42, at its lane top 152.
    EXPECT_EQ(recorder.painted, QRegion(QRect(8, 152, 42, 32)));

    // Cleared so the second tick's region is checked on its own.
    recorder.painted = QRegion();
    draws.add({0.5f, 0.05f, 0.0f, 0.9f});  // cat 3 starts scratching where it sits
    window.runTick(1);
    QGuiApplication::processEvents();
    // A frame change in place repaints only that cat's 32 by 32 square.
    EXPECT_EQ(recorder.painted, QRegion(QRect(8, 232, 32, 32)));
    // Removed before recorder leaves scope, so the window keeps no filter pointing at a destroyed
    // object.
    window.removeEventFilter(&recorder);
}

}  // namespace
