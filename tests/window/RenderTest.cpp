// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "assets/Sprites.h"
#include "phases/Phases.h"
#include "scene/RandomSequence.h"
#include "MessageInk.h"
#include "RaceWindowTestSeam.h"
#include "SceneGeometry.h"
#include "ScriptedWindow.h"
#include "StartFrame.h"
#include "WindowPaint.h"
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

// Converts the frame's XPM to RGB32, so that its pixels compare as opaque QRgb values with the
// painted image's.
QImage Sprite(SpriteFrame frame)
{
    return QImage(SpriteXpm(frame)).convertToFormat(QImage::Format_RGB32);
}

// Every pixel of each cat's square shows its sprite, but where the finish
// line runs over it.
void ExpectCatsAtTheirPlaces(const QImage& image, const Form1& form)
{
    // The line's colour is read from the form rather than taken from kLineColour, because each
    // celebration blink changes it and the cats are checked after those blinks too.
    const Rgb finish = form.Finish.colour;
    const QRgb line = qRgb(finish.red, finish.green, finish.blue);
    for (const CatPicture& cat : form.cats) {
        const QRect rect = CatRect(cat);
        const QImage sprite = Sprite(cat.frame);
        // Mismatches are counted per cat, so that one EXPECT reports how many pixels are wrong
        // instead of failing once for every pixel.
        int wrong = 0;
        for (int y = 0; y < kSpriteSize; ++y) {
            for (int x = 0; x < kSpriteSize; ++x) {
                const QPoint at = rect.topLeft() + QPoint(x, y);
                // The finish line is painted over the cats, so the pixels of a square that lie
                // under kFinishLine must show the line's colour, not the sprite's.
                const QRgb want = kFinishLine.contains(at) ? line : sprite.pixel(x, y);
                wrong += image.pixel(at) != want ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels unlike the sprite of frame " << cat.frame << " in the cat's square " << rect;
    }
}

void ExpectFinishLine(const QImage& image, QColor colour)
{
    int wrong = 0;
    // QRect's bottom() and right() are inclusive, so these loops cover every pixel of the line.
    for (int y = kFinishLine.top(); y <= kFinishLine.bottom(); ++y) {
        for (int x = kFinishLine.left(); x <= kFinishLine.right(); ++x)
            wrong += image.pixel(x, y) != colour.rgb() ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0) << "pixels of the finish line " << kFinishLine << " not in its colour " << colour;
    // Probes the middle row one pixel outside each edge of the line; a line drawn even one column
    // wider on either side turns that pixel from white.
    const int y = kFinishLine.center().y();
    EXPECT_EQ(image.pixelColor(kFinishLine.left() - 1, y), QColor(Qt::white)) << "the line is too wide";
    EXPECT_EQ(image.pixelColor(kFinishLine.right() + 1, y), QColor(Qt::white)) << "the line is too wide";
}

// Pixels of the message's box, where only the message draws, that are not white.
int InkInMessageLine(const QImage& image)
{
    // kMessageAlone holds no cat and no line, so any non-white pixel there can only come from the
    // message.
    return InkIn(image, kMessageAlone).pixels;
}

// The ink where only the message draws: its rows, and how many of its
// pixels are exactly the given colour.
MessageInk InkAboveTheLanes(const QImage& image, QColor colour)
{
    return InkIn(image, kMessageAlone, colour);
}

// Every region the window painted while it listened.
struct PaintRegions : QObject {
    QRegion painted;
    // Returning false lets every event, paints included, still reach the window; the filter only
    // adds up the paint regions.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// ScriptedWindow supplies window and draws: no real timer fires, so ticks happen only through
// runTick, and each tick consumes the values queued with draws.add.
class RenderTest : public testing::Test, protected ScriptedWindow {};

TEST_F(RenderTest, StartShowsTheCatsAtTheStartAndTheLine)
{
    const QImage image = FreshPaint(window);
    ASSERT_EQ(image.size(), kClient);
    // Compares the whole frame against the expected first frame, then checks each cat's square
    // separately for a more precise message.
    EXPECT_EQ(PixelsDiffering(image, StartFrame()).pixels, 0) << "pixels unlike the cats at the start and the line";
    ExpectCatsAtTheirPlaces(image, window.form());
    for (const CatPicture& cat : window.form().cats)
        EXPECT_EQ(CatRect(cat), QRect(kStartLeft, cat.top, kSpriteSize, kSpriteSize));
    EXPECT_EQ(InkInMessageLine(image), 0) << "the empty message drew something";
}

TEST_F(RenderTest, WinShowsTheMessageAndTheWinnerUnderTheLine)
{
    winWithCatOne();
    ASSERT_EQ(window.form().lblWinMessage.text, MessageText(1, kWins));
    const QRect winner = CatRect(window.form().imgCat(1));
    ASSERT_TRUE(kFinishLine.intersects(winner)) << "the line " << kFinishLine << " does not cross the winner " << winner;

    const QImage image = FreshPaint(window);
    ExpectFinishLine(image, kLineColour);
    ExpectCatsAtTheirPlaces(image, window.form());
    EXPECT_GT(InkInMessageLine(image), 20) << "the win message is not drawn";
    // Where the line crosses the winner's square it is drawn on top.
    EXPECT_EQ(image.pixelColor(kFinishLine.intersected(winner).center()), kLineColour);
}

TEST_F(RenderTest, CelebrationFlashesTheLineAndBlinksTheMessage)
{
    winWithCatOne();
    // This first size is the baseline: it must already have more than 4 rows and no pure red
    // pixels, as later checks require.
    const MessageInk small = InkAboveTheLanes(FreshPaint(window), Qt::red);

    draws.add({0.0f, 0.0f, 1.0f / 255});  // blink 1: the line turns RGB(0, 0, 1), the message hides
    RaceWindowTestSeam::runTick(window, 2);
    QImage image = FreshPaint(window);
    ExpectFinishLine(image, QColor(0, 0, 1));
    EXPECT_EQ(InkInMessageLine(image), 0) << "the hidden message was drawn";
    ExpectCatsAtTheirPlaces(image, window.form());

    // 1.0f - 0x1p-24f is the largest float below 1.0.
    draws.add({0.0f, 0.5f, 0.0f, 0.5f, 1.0f - 0x1p-24f, 0.0f, 0.0f});  // blink 2: 30 points in pure red
    RaceWindowTestSeam::runTick(window, 2);
    image = FreshPaint(window);
    ExpectFinishLine(image, QColor(0, 128, 0));
    const MessageInk big = InkAboveTheLanes(image, Qt::red);
    EXPECT_GT(small.rows, 4);
    EXPECT_EQ(small.pixelsOfColour, 0) << "red before any colour was drawn";
    // Growing to more than twice as many rows shows that the 30-point size took effect.
    EXPECT_GT(big.rows, 2 * small.rows) << "the message did not grow from its first size to 30 points";
    EXPECT_GT(big.pixelsOfColour, 100) << "the message is not in its drawn colour";
    ExpectCatsAtTheirPlaces(image, window.form());
}

TEST_F(RenderTest, TickRepaintsOnlyWhatChanged)
{
    window.show();
    // Handles the paints of the first show before the recorder is installed, so it records only
    // what the ticks cause.
    QGuiApplication::processEvents();

    PaintRegions recorder;
    window.installEventFilter(&recorder);

    const QRect catTwoBefore = CatRect(window.form().imgCat(2));
    draws.add({0.25f, 0.5f, 0.5f});  // cat 2 runs 10 px
    RaceWindowTestSeam::runTick(window, 1);
    QGuiApplication::processEvents();
    const QRect catTwoAfter = CatRect(window.form().imgCat(2));
    ASSERT_EQ(catTwoAfter, catTwoBefore.translated(10, 0));
    // Exactly the union of both squares: the vacated square must be repainted and the new one
    // drawn; any larger region means extra repainting.
    EXPECT_EQ(recorder.painted, QRegion(catTwoBefore).united(catTwoAfter)) << "not the square it left and the one it took";

    // Cleared so that the second tick's paints are judged on their own.
    recorder.painted = QRegion();
    draws.add({0.5f, 0.05f, 0.0f, 0.9f});  // cat 3 starts scratching where it sits
    RaceWindowTestSeam::runTick(window, 1);
    QGuiApplication::processEvents();
    // A frame change without any movement must repaint only that cat's square.
    EXPECT_EQ(recorder.painted, QRegion(CatRect(window.form().imgCat(3)))) << "not cat 3's square alone";
    // The window, a fixture member, outlives the local recorder, so the filter is removed first.
    window.removeEventFilter(&recorder);
}

}  // namespace
