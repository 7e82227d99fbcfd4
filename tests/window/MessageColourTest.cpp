// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/MessageColour.h"
#include "app/ScenePainter.h"
#include "MessageInk.h"
#include "ScriptedWindow.h"
#include "WindowPaint.h"

#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

// The colour as a hex name, so failures show readable colours and equal colours compare equal as
// strings.
std::string Name(QColor colour)
{
    return colour.name().toStdString();
}

// A copy of the application's palette with only the window text colour changed.
QPalette PaletteWithText(QColor text)
{
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

TEST(MessageColourTest, ContrastRatioMatchesTheKnownFigures)
{
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(QColor(90, 30, 200), QColor(90, 30, 200)), 1.0);
    // Grey 118 on white is just over 4.5:1, the lightest grey the cases below keep.
    EXPECT_NEAR(ContrastRatio(QColor(118, 118, 118), Qt::white), 4.54, 0.01);
}

struct TextCase {
    std::string name;
    QColor desktopText;
    QColor expected;
};

TEST(MessageColourTest, DesktopTextColourStaysWhenItReadsOnWhite)
{
    // Colours that read on white stay as the desktop gives them; one grey step lighter than 118,
    // the dark themes' near whites and yellow fall back to black.
    const TextCase cases[] = {
        {"light theme's black", Qt::black, Qt::black},
        {"dark blue", QColor(0, 0, 139), QColor(0, 0, 139)},
        {"lightest grey that reads", QColor(118, 118, 118), QColor(118, 118, 118)},
        {"next grey up", QColor(119, 119, 119), Qt::black},
        {"Adwaita dark", QColor(240, 240, 240), Qt::black},
        {"Breeze Dark", QColor(252, 252, 252), Qt::black},
        {"yellow", QColor(255, 255, 0), Qt::black},
    };
    for (const TextCase& test : cases) {
        const QColor start = MessageStartColour(PaletteWithText(test.desktopText));
        EXPECT_EQ(Name(start), Name(test.expected)) << test.name;
        // Whatever the choice, the start colour must reach kReadableContrast on white.
        EXPECT_GE(ContrastRatio(start, Qt::white), kReadableContrast) << test.name;
    }
}

// The scene painted with the message starting in colour: the window's first
// frame of the win must be this, whatever the message's words and whether
// any of their strokes covers a whole pixel.
QImage PaintedWithStartColour(const Form1& form, QColor colour)
{
    QImage image;
    // PaintScene fills the image from the form alone, so the whole frame can be compared pixel for
    // pixel with what the window shows.
    PaintScene(image, form, colour);
    return image;
}

// The whole way through the window: the desktop's palette as the window
// finds it when it is made, and the first frame of the win it shows.
TEST(MessageColourTest, FirstFrameOfTheWinReadsOnWhiteInEveryTheme)
{
    // Kept so every case, and the tests after this one, start from the desktop's own palette.
    const QPalette desktop = QGuiApplication::palette();
    const TextCase cases[] = {
        {"light theme, dark grey text", QColor(64, 64, 64), QColor(64, 64, 64)},
        {"dark theme, near white text", QColor(240, 240, 240), Qt::black},
    };
    for (const TextCase& test : cases) {
        // Set before the window is made, as the window reads the palette when it is made.
        QGuiApplication::setPalette(PaletteWithText(test.desktopText));
        {
            // Scoped so the window is gone before the palette is restored.
            ScriptedWindow scripted;
            scripted.window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&scripted.window));
            scripted.winWithCatOne();
            const Form1& form = scripted.window.form();
            // The label has no colour of its own yet, so the frame must show the start colour.
            ASSERT_FALSE(form.lblWinMessage.colour.has_value());
            // Pixel equality with PaintScene holds only at one device pixel per pixel.
            ASSERT_EQ(scripted.window.devicePixelRatio(), 1);
            const QImage image = ShownWindow(scripted.window).read();
            ASSERT_FALSE(image.isNull()) << "nothing of the window is shown";
            // Only the part left of the finish line and above cat 1's lane is checked, where
            // nothing but the message draws.
            ASSERT_GT(InkIn(image, LabelRect(form.lblWinMessage) & QRect(0, 0, FinishRect(form.Finish).left(),
                                                                          form.imgCat(1).top)).pixels, 0)
                << test.name << ": no message drawn";
            EXPECT_TRUE(image == PaintedWithStartColour(form, test.expected))
                << test.name << ": the message is not drawn in " << Name(test.expected);
            // A control: painting in another colour must change the picture, else the equality
            // above proves nothing; black is the alternative when the desktop colour is kept,
            // otherwise the rejected desktop colour.
            EXPECT_FALSE(image == PaintedWithStartColour(form, test.desktopText == test.expected ? Qt::black : test.desktopText))
                << test.name << ": the colour makes no difference to the picture";
        }
        QGuiApplication::setPalette(desktop);
    }
}

}  // namespace
