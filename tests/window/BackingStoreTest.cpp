// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// What the window really holds after every tick of whole shows: its backing
// store, as the window system is handed it, against the scene painted
// afresh. Any pixel a tick failed to repaint, or painted twice over, tells
// them apart. tests/window/CMakeLists.txt runs it once for each QT_SCALE_FACTOR, on
// screens of one and of two device pixels to the window system's pixel. One
// fresh picture is painted over for every tick of a show: a new one each tick
// costs a whole window of pages faulted in again, which made the show's ticks
// slower than the drawing and comparing together.
//
// And what the window system is told: on X11 (RepaintRegionTest, under Xvfb)
// the X server holds only what Qt flushed to it, rounded to its own pixels.
#include "app/MessageColour.h"
#include "RaceWindowTestSeam.h"
#include "SceneGeometry.h"
#include "app/RepaintRegion.h"
#include "app/ScenePainter.h"
#include "phases/Phases.h"
#include "scene/RandomSequence.h"
#include "WindowPaint.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTransform>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

namespace {

using SceneGeometry::kWhite;

struct Show {
    // Named here, not from how the show differs from the usual one: a change
    // to the usual line would otherwise give two rows one name.
    const char* name;
    float seed;
    CatNumber winner;
    // The winner's laps run under the message's text, not only its box:
    // what a lap tick repaints cuts through the text.
    bool textOverLapLane;
    // Another line than the usual one: edges that fall elsewhere among the
    // device pixels.
    FinishLine finish{};
};

std::ostream& operator<<(std::ostream& out, const Show& show)
{
    return out << show.name << ": seed " << show.seed << ", cat " << show.winner << " wins, the line " << show.finish.width
               << " wide at " << show.finish.x;
}

Form1 ShowToRun(const Show& show)
{
    Form1 form{RandomSequence(show.seed)};
    form.Finish = show.finish;
    return form;
}

// How the top left of `shown`, as large as `fresh`, differs from it: how many
// device pixels, and where.
struct Difference {
    int pixels = 0;
    QRect bounds;
};

Difference Compare(const QImage& shown, const QImage& fresh)
{
    Difference difference;
    const auto rowBytes = static_cast<std::size_t>(fresh.width()) * sizeof(QRgb);
    for (int y = 0; y < fresh.height(); ++y) {
        if (std::memcmp(shown.constScanLine(y), fresh.constScanLine(y), rowBytes) == 0)
            continue;
        for (int x = 0; x < fresh.width(); ++x) {
            if (shown.pixel(x, y) != fresh.pixel(x, y)) {
                ++difference.pixels;
                difference.bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return difference;
}

// Whether every pixel of `whole` outside the top left `size` is white.
bool FringeIsWhite(const QImage& whole, QSize size)
{
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = y < size.height() ? size.width() : 0; x < whole.width(); ++x) {
            if (whole.pixel(x, y) != kWhite)
                return false;
        }
    }
    return true;
}

// Ink of the message in the winner's lane, where no cat and no line is.
bool TextInLaneOne(const QImage& fresh, const Form1& form)
{
    const qreal ratio = fresh.devicePixelRatio();
    const QRect lane = QRect(0, form.imgCat(1).top, form.Finish.x, kSpriteSize) & LabelRect(form.lblWinMessage);
    for (int y = lane.top(); y <= lane.bottom(); ++y) {
        for (int x = lane.left(); x <= lane.right(); ++x) {
            if (CatRect(form.imgCat(1)).adjusted(-1, -1, 1, 1).contains(x, y))
                continue;
            if (fresh.pixel(QPoint(x, y) * ratio) != kWhite)
                return true;
        }
    }
    return false;
}

class BackingStoreTest : public testing::TestWithParam<Show> {};

TEST_P(BackingStoreTest, EveryTickLeavesTheWindowAsAFreshPaint)
{
    const Show show = GetParam();
    RaceWindow window = RaceWindowTestSeam::ticksFromCaller(ShowToRun(show));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The ratio this run is for (tests/window/CMakeLists.txt): a platform that left
    // out the screen's own share would pass at a ratio nobody meant.
    if (const QByteArray ratio = qgetenv("ZAFFLE_TEST_RATIO"); !ratio.isEmpty()) {
        ASSERT_DOUBLE_EQ(window.devicePixelRatio(), ratio.toDouble());
    }

    // Painted over every tick, the message laid out anew each time.
    QImage fresh;
    const QColor textColour = MessageStartColour(QGuiApplication::palette());

    std::array<int, 5> ticksOfPhase{};
    int lapsRun = 0;
    // Enough finale ticks to see its colours change several times.
    while (ticksOfPhase[4] < 20) {
        const int phase = CurrentPhase(window.form());
        ASSERT_NE(phase, 0) << "no phase or two at once";
        const std::int16_t lapSpeed = window.form().lapSpeed;
        RaceWindowTestSeam::runTick(window, phase);
        ++ticksOfPhase[phase];
        // A lap ends on the tick that speeds the next one up.
        if (phase == 3 && window.form().lapSpeed > std::max(lapSpeed, kFirstLapSpeed))
            ++lapsRun;

        PaintScene(fresh, window.form(), textColour, window.devicePixelRatio());
        const QImage whole = Shown(window);
        ASSERT_FALSE(whole.isNull()) << "the backing store paints no image";
        // Rounded to the window system's pixels, the window can be a device
        // pixel larger than the scene: that fringe is white ground too.
        ASSERT_TRUE(whole.width() - fresh.width() <= 2 && whole.height() - fresh.height() <= 2
                    && whole.size().expandedTo(fresh.size()) == whole.size());
        EXPECT_TRUE(FringeIsWhite(whole, fresh.size())) << "after tick " << ticksOfPhase[phase];
        const Difference difference = Compare(whole, fresh);
        const QRect& at = difference.bounds;
        ASSERT_EQ(difference.pixels, 0) << "after tick " << ticksOfPhase[phase] << " of the " << PhaseName(phase)
                                        << ", device pixels differ in x " << at.left() << "-" << at.right()
                                        << ", y " << at.top() << "-" << at.bottom();
        if (show.textOverLapLane && phase == 3 && ticksOfPhase[3] == 1) {
            EXPECT_TRUE(TextInLaneOne(fresh, window.form())) << "the message does not reach lane 1";
        }
    }
    EXPECT_EQ(window.form().currentCat, show.winner);
    EXPECT_EQ(ticksOfPhase[2], kCelebrationBlinks) << "the celebration was not run whole";
    EXPECT_EQ(lapsRun, kVictoryLaps) << "the laps were not run whole";
}

INSTANTIATE_TEST_SUITE_P(Shows, BackingStoreTest,
                         testing::Values(Show{"CatWins1", 14040.0f, 1, true},  // 48-point text, its lower part in lane 1
                                         Show{"CatWins2", 43200.0f, 2, false}, Show{"CatWins3", 3.0f, 3, false},
                                         Show{"CatWins4", 12345.5f, 4, false},
                                         // The line 12 wide in its usual place.
                                         Show{"CatWins1OverAThickerLine", 14040.0f, 1, true, FinishLine{.width = 12}},
                                         Show{"CatWins1OverALineFurtherOn", 14040.0f, 1, true,
                                              FinishLine{.x = 561, .width = 13}}),
                         [](const testing::TestParamInfo<Show>& info) { return std::string(info.param.name); });

// What Qt flushes of `region` of `window` to the X server, in the server's
// pixels: those that a flush of `region` alone turns white, over the window
// flushed black whole just before. The X server keeps what it is given and
// nothing more, so these are Qt's own rounding of `region` to them.
QRegion Flushed(QWindow& window, QBackingStore& store, const QRegion& region)
{
    const QRect whole(QPoint(), window.size());
    const auto paintAll = [&store, &whole](Qt::GlobalColor colour) {
        store.beginPaint(whole);
        QPainter(store.paintDevice()).fillRect(whole, colour);
        store.endPaint();
    };
    paintAll(Qt::black);
    store.flush(whole);
    paintAll(Qt::white);
    store.flush(region);
    const QImage held = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QRegion white;
    int neither = 0;
    for (int y = 0; y < held.height(); ++y) {
        for (int x = 0; x < held.width();) {
            const QRgb colour = held.pixel(x, y);
            int end = x + 1;
            while (end < held.width() && held.pixel(end, y) == colour)
                ++end;
            if (colour == kWhite)
                white += QRect(x, y, end - x, 1);
            else if (colour != qRgb(0, 0, 0))
                neither += end - x;
            x = end;
        }
    }
    EXPECT_FALSE(held.isNull()) << "the X server gave no picture of the window";
    EXPECT_EQ(neither, 0) << "the X server holds pixels neither flushed black nor white";
    return white;
}

// Every device pixel that drawing two cats' squares touches lies in what the
// window system is told has changed, at this run's scale factor on a screen
// of one or of two device pixels to its own pixel (Wayland's buffer scale 2,
// which doubles the pixels Qt rounds to): no pixel is left out to keep an old
// colour. Each square is drawn black over magenta, so that every pixel it
// touches counts. Qt's rounding is read from an X server (Xvfb), whose pixels
// are Qt's own (tests/window/CMakeLists.txt).
class RepaintRegionTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "needs an X server to read back";
        probe.resize(120, 84);
        probe.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&probe));
        store.resize(probe.size());
        // The ratio this run is for: X11 has no device pixels of its own, so
        // all of it is Qt's.
        const QByteArray ratio = qgetenv("ZAFFLE_TEST_RATIO");
        ASSERT_FALSE(ratio.isEmpty()) << "ZAFFLE_TEST_RATIO says the QT_SCALE_FACTOR of this run";
        ASSERT_DOUBLE_EQ(probe.devicePixelRatio(), ratio.toDouble());
    }

    QWindow probe;
    QBackingStore store{&probe};
};

TEST_P(RepaintRegionTest, CoversEveryDevicePixelDrawn)
{
    const int platformRatio = GetParam();
    const qreal factor = probe.devicePixelRatio();
    const qreal ratio = factor * platformRatio;
    QPixmap sprite(kSpriteSize, kSpriteSize);
    sprite.fill(Qt::black);
    const QTransform toDevice = QTransform::fromScale(platformRatio, platformRatio);
    // 40 positions take every fraction of a device pixel the factors here give.
    for (int x = 0; x < 40; ++x) {
        QImage image((QSizeF(probe.size()) * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::magenta);
        // Two squares: a region of two rectangles takes Qt's other way of rounding.
        const QRegion drawn = QRegion(x, 4, kSpriteSize, kSpriteSize) + QRegion(x + 7, 44, kSpriteSize, kSpriteSize);
        {
            QPainter painter(&image);
            for (const QRect& rect : drawn)
                painter.drawPixmap(rect.topLeft(), sprite);
        }
        const QRegion told = toDevice.map(Flushed(probe, store, AreaAround(drawn, ratio)));
        int outside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int column = 0; column < image.width(); ++column) {
                if (image.pixel(column, y) != QColor(Qt::magenta).rgb() && !told.contains(QPoint(column, y)))
                    ++outside;
            }
        }
        EXPECT_EQ(outside, 0) << "device pixels drawn but not repainted, squares at x " << x << " and " << x + 7;
    }
}

INSTANTIATE_TEST_SUITE_P(PlatformRatios, RepaintRegionTest, testing::Values(1, 2));

}  // namespace
