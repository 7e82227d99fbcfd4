// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// main() for the tests that paint, and for those that watch the real program
// on servers of their own and only read sprites and save pictures
// themselves: a QGuiApplication on Qt's offscreen platform, so they need no
// display (test discovery runs them too).
#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
