// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The message is set in "Arial"; where neither Arial nor any sans-serif face
// is installed, the substitute must still draw it. This program gives
// fontconfig a configuration of its own, before the application starts, that
// knows one serif face and no aliases, so nothing maps to Arial.
#include "MessageInk.h"
#include "RaceWindowTestSeam.h"
#include "SceneGeometry.h"
#include "ScriptedWindow.h"
#include "SceneExpectations.h"
#include "WindowPaint.h"

#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// From fonts-liberation, which scripts/setup.sh installs.
const char* const kOnlyFace = "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf";

// Writes a fontconfig configuration in folder that knows only kOnlyFace;
// returns its path, or an empty string when that failed.
QString WriteFontConfig(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("fonts")) || !QFile::link(kOnlyFace, dir.filePath("fonts/only.ttf")))
        return {};
    QFile config(dir.filePath(QStringLiteral("fonts.conf")));
    if (!config.open(QIODevice::WriteOnly))
        return {};
    config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                "<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
                     .arg(dir.filePath("fonts"), dir.filePath("cache"))
                     .toUtf8());
    return config.fileName();
}

// The bounding box of the pixels that are not white where only the message
// draws (left of the finish line, above the lanes).
QRect Ink(RaceWindow& window)
{
    return InkIn(FreshPaint(window), SceneGeometry::kMessageAlone).bounds;
}

class MissingFontTest : public testing::Test, protected ScriptedWindow {};

TEST_F(MissingFontTest, ArialResolvesToTheOnlyFaceASerifOne)
{
    const QStringList families = QFontDatabase::families();
    EXPECT_FALSE(families.contains(QStringLiteral("Arial"))) << families.join(", ").toStdString();
    EXPECT_FALSE(families.contains(QStringLiteral("Liberation Sans"))) << families.join(", ").toStdString();
    QFont arial(QStringLiteral("Arial"));
    arial.setStyleHint(QFont::SansSerif);
    EXPECT_EQ(QFontInfo(arial).family().toStdString(), "Liberation Serif");
}

TEST_F(MissingFontTest, TheSubstituteDrawsTheWinMessage)
{
    winWithCatOne();
    ASSERT_EQ(window.form().lblWinMessage.text, MessageText(1, kWins));
    const QRect ink = Ink(window);
    EXPECT_GE(ink.width(), 40) << "the win message is not drawn";
    EXPECT_GE(ink.height(), 6);
}

TEST_F(MissingFontTest, TheSubstituteDrawsTheMessageAtItsLargestSize)
{
    winWithCatOne();
    draws.add({0.1f, 0.2f, 0.3f});  // first blink: a new line colour, the message hidden
    RaceWindowTestSeam::runTick(window, 2);
    draws.add({0.3f, 0.2f, 0.1f, 0.99999994f, 0.0f, 0.0f, 1.0f / 255});  // 49 points, almost black
    RaceWindowTestSeam::runTick(window, 2);
    ASSERT_EQ(window.form().lblWinMessage.pointSize, 49);
    ASSERT_TRUE(window.form().lblWinMessage.visible);
    const QRect ink = Ink(window);
    EXPECT_GE(ink.width(), 200) << "the message is not drawn at 49 points";
    EXPECT_GE(ink.height(), 30);
}

}  // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir folder;
    const QString config = folder.isValid() ? WriteFontConfig(folder.path()) : QString();
    if (config.isEmpty()) {
        std::fprintf(stderr, "cannot set up a font configuration with only %s\n", kOnlyFace);
        return 1;
    }
    qputenv("FONTCONFIG_FILE", QFile::encodeName(config));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
