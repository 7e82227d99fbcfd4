// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// What the window system holds of the window after every tick of whole
// shows, against the scene painted afresh. Any pixel a tick failed to
// repaint or to hand over, or painted twice over, tells them apart.
// tests/window/CMakeLists.txt runs it for each QT_SCALE_FACTOR offscreen and
// on an X server, and on Weston's outputs of two device pixels to its own
// pixel. One fresh picture is painted over for every tick of a show: a new
// one each tick costs a whole window of pages faulted in again, which made
// the show's ticks slower than the drawing and comparing together.
#include "app/MessageColour.h"
#include "RaceWindowTestSeam.h"
#include "SceneGeometry.h"
#include "app/RaceWindow.h"
#include "app/ScenePainter.h"
#include "phases/Phases.h"
#include "scene/RandomSequence.h"
#include "StartFrame.h"
#include "WindowPaint.h"

#include <QGuiApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPalette>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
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

// How the window as shown, `whole`, differs from the scene painted afresh:
// the scene at its top left and, rounded to the window system's pixels, a
// window up to two device pixels larger, that fringe white ground too.
std::string Faults(const QImage& whole, const QImage& fresh)
{
    if (whole.isNull())
        return "the window system shows nothing of the window";
    const QSize fringe = whole.size() - fresh.size();
    if (fringe.width() < 0 || fringe.height() < 0 || fringe.width() > 2 || fringe.height() > 2)
        return "the window is shown " + std::to_string(whole.width()) + " x " + std::to_string(whole.height())
               + " device pixels for a scene of " + std::to_string(fresh.width()) + " x "
               + std::to_string(fresh.height());
    const PixelDifference difference = PixelsDiffering(whole.copy(QRect(QPoint(), fresh.size())), fresh);
    const QRect& at = difference.bounds;
    if (difference.pixels > 0)
        return std::to_string(difference.pixels) + " device pixels differ in x " + std::to_string(at.left()) + "-"
               + std::to_string(at.right()) + ", y " + std::to_string(at.top()) + "-" + std::to_string(at.bottom());
    if (!FringeIsWhite(whole, fresh.size()))
        return "the fringe past the scene is not white";
    return {};
}

// The window as shown once it shows `fresh`, or still otherwise when a
// compositor has had time for many frames (and a new window's first).
QImage Settled(ShownWindow& shown, const QImage& fresh)
{
    QImage whole = shown.read();
    for (const QDeadlineTimer late(10000); !Faults(whole, fresh).empty() && !late.hasExpired();) {
        QTest::qWait(10);
        whole = shown.read();
    }
    return whole;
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
    QImage fresh = FreshPaint(window);
    const QColor textColour = MessageStartColour(QGuiApplication::palette());
    ShownWindow shown(window);
    ASSERT_EQ(Faults(Settled(shown, fresh), fresh), "") << "at the start";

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
        ASSERT_EQ(Faults(Settled(shown, fresh), fresh), "")
            << "after tick " << ticksOfPhase[phase] << " of the " << PhaseName(phase);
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

}  // namespace
