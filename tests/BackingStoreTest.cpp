// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// What the window really holds after every tick of whole shows: its backing
// store, as a screenshot reads it, against the scene painted afresh. Any
// pixel a tick painted but did not tell the window system about, or failed
// to repaint, or painted twice over, tells them apart. tests/CMakeLists.txt
// runs it once for each QT_SCALE_FACTOR, on screens of one and of two device
// pixels to the window system's pixel. One fresh picture is painted over
// for every tick of a show: a new one each tick costs a whole window of
// pages faulted in again, which made the show's ticks slower than the drawing
// and comparing together.
#include "app/MessageColour.h"
#include "app/RaceWindow.h"
#include "app/RepaintRegion.h"
#include "app/ScenePainter.h"
#include "phases/Phases.h"
#include "scene/RandomSequence.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QTest>
#include <QTransform>
// Qt offers no public way to read what a backing store holds, nor its own
// rounding of a region to the window system's pixels.
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformbackingstore.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <ostream>
#include <string>

namespace {

const QRgb kWhite = qRgb(255, 255, 255);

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

// The backing store's own pixels, as the platform holds them.
QImage Shown(const RaceWindow& window)
{
    return window.backingStore().handle()->toImage().convertToFormat(QImage::Format_RGB32);
}

// The scene painted afresh, the message laid out anew, into `fresh`, which
// keeps its pixels' memory from tick to tick.
class FreshPaint {
public:
    explicit FreshPaint(const RaceWindow& window)
        : fresh_(window.size() * window.devicePixelRatio(), QImage::Format_RGB32),
          scene_(MessageStartColour(QGuiApplication::palette()))
    {
        fresh_.setDevicePixelRatio(window.devicePixelRatio());
    }

    const QImage& of(const RaceWindow& window)
    {
        scene_.layOutMessage(window.form().lblWinMessage);
        QPainter painter(&fresh_);
        scene_.paint(painter, window.form(), QRect(QPoint(), window.size()));
        return fresh_;
    }

private:
    QImage fresh_;
    ScenePainter scene_;
};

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
    RaceWindow window{ShowToRun(show), RaceWindow::Ticks::FromCaller};
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The ratio this run is for (tests/CMakeLists.txt): a platform that left
    // out the screen's own share would pass at a ratio nobody meant.
    if (const QByteArray ratio = qgetenv("ZAFFLE_TEST_RATIO"); !ratio.isEmpty()) {
        ASSERT_DOUBLE_EQ(window.devicePixelRatio(), ratio.toDouble());
    }

    FreshPaint freshPaint(window);
    // The test's own painter paints as the window's does, but for the message
    // laid out every tick.
    ASSERT_EQ(freshPaint.of(window), window.freshPaint().convertToFormat(QImage::Format_RGB32));

    std::array<int, 5> ticksOfPhase{};
    // Enough finale ticks to see its colours change several times.
    while (ticksOfPhase[4] < 20) {
        const int phase = CurrentPhase(window.form());
        ASSERT_NE(phase, 0) << "no phase or two at once";
        window.runTick(phase);
        ++ticksOfPhase[phase];

        const QImage& fresh = freshPaint.of(window);
        const QImage whole = Shown(window);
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
    EXPECT_GT(ticksOfPhase[3], 200) << "the laps were not run whole";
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

// Every device pixel that drawing two cats' squares touches lies in what the
// window system is told has changed, at this run's scale factor on a screen
// of one or of two device pixels to its own pixel (Wayland's buffer scale 2),
// whose Qt rounds to its own pixels: no pixel is left out to keep an old colour. Each square is drawn in a
// colour of its own over a third, so that even its white pixels count.
class RepaintRegionTest : public testing::TestWithParam<int> {};

TEST_P(RepaintRegionTest, CoversEveryDevicePixelDrawn)
{
    const int platformRatio = GetParam();
    const RaceWindow window{RandomSequence(1.0f), RaceWindow::Ticks::FromCaller};
    const qreal factor = QHighDpiScaling::factor(&window);
    const qreal ratio = factor * platformRatio;
    QPixmap sprite(kSpriteSize, kSpriteSize);
    sprite.fill(Qt::black);
    const QTransform toDevice = QTransform::fromScale(platformRatio, platformRatio);
    // 40 positions take every fraction of a device pixel the factors here give.
    for (int x = 0; x < 40; ++x) {
        QImage image((QSizeF(120, 84) * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::magenta);
        // Two squares: a region of two rectangles takes Qt's other way of rounding.
        const QRegion drawn = QRegion(x, 4, kSpriteSize, kSpriteSize) + QRegion(x + 7, 44, kSpriteSize, kSpriteSize);
        {
            QPainter painter(&image);
            for (const QRect& rect : drawn)
                painter.drawPixmap(rect.topLeft(), sprite);
        }
        const QRegion told = toDevice.map(QHighDpi::toNativeLocalRegion(AreaAround(drawn, ratio), &window));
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
