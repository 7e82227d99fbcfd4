// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// What a tick changed, as the window and the web page repaint it: each part
// that differs from what is shown, where it was and where it is, and
// nothing else.
#include "Printers.h"
#include "SceneExpectations.h"
#include "scene/SceneChanges.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One scene change: change edits a copy of the start scene, and areas lists the rectangles to
// repaint in the order expected. The two flags say whether the text and its layout must be redone.
struct ChangeCase {
    std::string name;
    std::function<void(Form1&)> change;
    // The rectangles expected, from the scene before and after the change.
    std::function<std::vector<PixelRect>(const Form1& was, const Form1& is)> areas;
    bool newText = false;
    bool newLayout = false;
};

void PrintTo(const ChangeCase& row, std::ostream* os)
{
    *os << row.name;
}

// The old place comes first, then the new, because the rectangles are compared as an ordered list.
std::vector<PixelRect> CatMoved(const Form1& was, const Form1& is, CatNumber n)
{
    return {CatPictureRect(was.imgCat(n)), CatPictureRect(is.imgCat(n))};
}

// A new text sets both newText and newLayout, a new point size sets only newLayout, and a colour
// or a blink sets neither. A step within its pixel expects one rectangle, not the same one twice,
// and a frame change alone repaints only where the cat is.
const ChangeCase kCases[] = {
    {"Nothing", [](Form1&) {}, [](const Form1&, const Form1&) { return std::vector<PixelRect>{}; }},
    {"ACatsStep", [](Form1& f) { f.imgCat(2).Left += kFirstLapSpeed; },
     [](const Form1& was, const Form1& is) { return CatMoved(was, is, 2); }},
    {"ACatsFrame", [](Form1& f) { ToggleFrame(f, 3, kStartFrame); },
     [](const Form1&, const Form1& is) { return std::vector{CatPictureRect(is.imgCat(3))}; }},
    // Moved by less than half a pixel: drawn in the same place, once.
    {"ACatsStepWithinItsPixel", [](Form1& f) { f.imgCat(1).Left += 0.25f; },
     [](const Form1&, const Form1& is) { return std::vector{CatPictureRect(is.imgCat(1))}; }},
    {"TwoCatsStep", [](Form1& f) { f.imgCat(1).Left += 3; f.imgCat(4).Left += 5; },
     [](const Form1& was, const Form1& is) {
         // Cat 1's two rectangles come first, then cat 4's, matching the order by cat number.
         std::vector<PixelRect> areas = CatMoved(was, is, 1);
         for (const PixelRect& area : CatMoved(was, is, 4))
             areas.push_back(area);
         return areas;
     }},
    {"TheLinesColour", [](Form1& f) { f.Finish.colour = {1, 2, 3}; },
     [](const Form1&, const Form1& is) { return std::vector{FinishLineRect(is.Finish)}; }},
    {"TheLinesPlace", [](Form1& f) { f.Finish.x += 10; },
     [](const Form1& was, const Form1& is) { return std::vector{FinishLineRect(was.Finish), FinishLineRect(is.Finish)}; }},
    {"ANewText", [](Form1& f) { SetMessage(f.lblWinMessage, 2, kWins); },
     [](const Form1&, const Form1& is) { return std::vector{MessageLabelRect(is.lblWinMessage)}; }, true, true},
    {"ANewTextSize", [](Form1& f) { f.lblWinMessage.pointSize = 30; },
     [](const Form1&, const Form1& is) { return std::vector{MessageLabelRect(is.lblWinMessage)}; }, false, true},
    {"ANewTextColour", [](Form1& f) { f.lblWinMessage.colour = Rgb{0, 51, 153}; },
     [](const Form1&, const Form1& is) { return std::vector{MessageLabelRect(is.lblWinMessage)}; }},
    {"ABlink", [](Form1& f) { f.lblWinMessage.visible = false; },
     [](const Form1&, const Form1& is) { return std::vector{MessageLabelRect(is.lblWinMessage)}; }},
    // The celebration's tick: the winner, the line and the message at once.
    {"EverythingAtOnce",
     [](Form1& f) {
         // Every cat moves to 100 × n px with frame 8, keeping its top.
         for (CatNumber n = 1; n <= kCatCount; ++n)
             f.imgCat(n) = {static_cast<float>(100 * n), f.imgCat(n).top, 8};
         f.Finish.colour = {1, 2, 3};
         SetMessage(f.lblWinMessage, 4, kTired);
         f.lblWinMessage.pointSize = 40;
     },
     [](const Form1& was, const Form1& is) {
         // Expected order: the cats by number, each old then new, then the line, then the message
         // label.
         std::vector<PixelRect> areas;
         for (CatNumber n = 1; n <= kCatCount; ++n) {
             for (const PixelRect& area : CatMoved(was, is, n))
                 areas.push_back(area);
         }
         areas.push_back(FinishLineRect(is.Finish));
         areas.push_back(MessageLabelRect(is.lblWinMessage));
         return areas;
     },
     true, true},
};

class SceneChangesTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(SceneChangesTest, RepaintsWhatDiffersWhereItWasAndIs)
{
    const ChangeCase& row = GetParam();
    // MarkShown records the start scene as what is on screen, and ChangesToShow then compares the
    // changed copy against that record.
    const Form1 was = StartOfTheShow();
    Form1 is = was;
    ShownScene shown;
    MarkShown(shown, was);
    row.change(is);

    const SceneChanges changes = ChangesToShow(shown, is);
    // The areas are copied into a vector so that the order and count of the rectangles are
    // compared, not only which ones appear.
    EXPECT_EQ(std::vector(changes.areas().begin(), changes.areas().end()), row.areas(was, is));
    EXPECT_EQ(changes.newText, row.newText);
    EXPECT_EQ(changes.newLayout, row.newLayout);

    // Once shown, nothing is left to repaint.
    MarkShown(shown, is);
    // After MarkShown of the new scene, a second call must find no areas left.
    EXPECT_EQ(ChangesToShow(shown, is).count, 0);
}

// Each instance takes its row's name in the test output.
INSTANTIATE_TEST_SUITE_P(Changes, SceneChangesTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

}  // namespace
