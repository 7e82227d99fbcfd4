// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The paint plan (app/PaintPlan.h) at every ratio the window is tested at,
// against the window system's rounding: Qt maps a region to its own pixels
// as QTransform::map does (QHighDpi's scaling of a region, the same in Qt
// 6.4, 6.8 and 6.11), and a Wayland compositor's whole share multiplies
// those. Each change is put at every fraction of a device pixel the ratio
// has; a plan that left out a device pixel at any edge fails.
#include "app/PaintPlan.h"
#include "app/RepaintRegion.h"
#include "scene/Form1.h"

#include <QRect>
#include <QRegion>
#include <QTransform>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// How a ratio is made: Qt's own share (QT_SCALE_FACTOR, or the screen's on
// X11) times the window system's (a Wayland output's scale, 1 on X11).
struct Split {
    const char* name;
    qreal qt;
    int platform;
};

std::ostream& operator<<(std::ostream& out, const Split& split)
{
    return out << split.qt << " x " << split.platform;
}

// The device pixels the window system counts as `region`'s.
QRegion Counted(const QRegion& region, const Split& split)
{
    const QRegion qtPixels = QTransform::fromScale(split.qt, split.qt).map(region);
    return QTransform::fromScale(split.platform, split.platform).map(qtPixels);
}

// What a tick may change: a cat's place before and after a step, a cat and
// the finish line it crosses (a region of three bands), the message's box,
// and a single pixel.
QRegion Change(int shape, QPoint at)
{
    const QRect cat(at, QSize(kSpriteSize, kSpriteSize));
    switch (shape) {
    case 0:
        return QRegion(cat) + cat.translated(3, 0);
    case 1:
        return QRegion(cat) + QRect(at.x() + 9, at.y() - 20, 12, 90);
    case 2:
        return QRegion(at.x(), at.y(), 255, 97);
    default:
        return QRegion(at.x(), at.y(), 1, 1);
    }
}

std::string Describe(const QRegion& region)
{
    std::string text;
    for (const QRect& r : region)
        text += " " + std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+"
                + std::to_string(r.y());
    return text;
}

class PaintPlanTest : public testing::TestWithParam<Split> {};

TEST_P(PaintPlanTest, EachAreaTakesInEveryDevicePixelOfTheOneBefore)
{
    const Split split = GetParam();
    const qreal ratio = split.qt * split.platform;
    const QSize windowSize(Form1::clientWidth, Form1::clientHeight);
    const QRegion windowPixels = Counted(QRect(QPoint(), windowSize), split);
    // Every fraction of a device pixel these ratios have, near the top left
    // and against the window's right and bottom edges.
    for (int shape = 0; shape < 4; ++shape) {
        for (int step = 0; step < 8; ++step) {
            for (const QPoint at : {QPoint(21 + step, 40 + step), QPoint(windowSize.width() - 34 + step, 3 * step),
                                    QPoint(5 * step, windowSize.height() - 30 + step)}) {
                const QRegion changed = Change(shape, at);
                const PaintPlan plan = PlanPaint(changed, ratio, windowSize);
                const QRegion touched = TouchedDevicePixels(changed, ratio) & windowPixels;
                const QRegion told = Counted(plan.told, split) & windowPixels;
                const QRegion painted = TouchedDevicePixels(plan.painted, ratio) & windowPixels;
                const QRegion flushed = Counted(plan.flushed, split) & windowPixels;
                const std::string where = "change" + Describe(changed);
                EXPECT_EQ(Describe(touched - told), "") << where << ": touched but not told";
                EXPECT_EQ(Describe(told - painted), "") << where << ": told but not painted";
                EXPECT_EQ(Describe(painted - flushed), "") << where << ": painted but not flushed";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, PaintPlanTest,
                         testing::Values(Split{"One", 1, 1}, Split{"OneAndAQuarter", 1.25, 1},
                                         Split{"OneAndAHalf", 1.5, 1}, Split{"Two", 2, 1},
                                         Split{"TwoOnWayland", 1, 2}, Split{"TwoAndAHalf", 1.25, 2},
                                         Split{"Three", 1.5, 2}, Split{"OneAsAHalfTimesTwo", 0.5, 2}),
                         [](const testing::TestParamInfo<Split>& info) { return std::string(info.param.name); });

}  // namespace
