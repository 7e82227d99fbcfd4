// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/CommandLine.h"
#include "app/PlatformTuning.h"
#include "app/RaceWindow.h"
#include "app/StartUpMessages.h"
#include "app/UserLanguage.h"
#include "scene/RandomSequence.h"

#include <QGuiApplication>
#include <QTime>

namespace {
float SecondsSinceMidnight()
{
    // Seconds since local midnight, from 0 to just under 86400. For example, 12:00:00.500 gives
    // 43200.5, the seed of the race's random sequence.
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}
}

int main(int argc, char* argv[])
{
    // Made before the command line is read, so help and errors there are already in the user's
    // language.
    UserLanguage language;
    if (const std::optional<int> status = AnswerCommandLine(argc, argv, language))
        return *status;

    UseQtEventLoop();
    SendPixelsOverTheConnection();
    // Brackets the application's construction. The watch starts before the window system is opened
    // and finish() comes right after, so a failing platform plugin is reported in one translated
    // line.
    StartUpMessages startUp(language);
    QGuiApplication app(argc, argv);
    startUp.finish();
    // Lets a desktop match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZAFFLE_APP_ID));

    RaceWindow window{RandomSequence(SecondsSinceMidnight())};
    window.show();
    return app.exec();
}
