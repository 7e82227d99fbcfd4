// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/PlatformTuning.h"
#include "app/RaceWindow.h"
#include "scene/RandomSequence.h"

#include <QApplication>
#include <QTime>

#include <cstdio>
#include <cstdlib>

namespace {
// Qt ends a program that finds no display with an abort (and a core dump);
// say it plainly instead and leave with status 1. Qt's own warnings while the
// window system is being opened only repeat the same thing.
void StartUpMessages(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type != QtFatalMsg)
        return;
    std::fputs("zaffle: no display found: cannot open the window (check DISPLAY or WAYLAND_DISPLAY)\n", stderr);
    std::_Exit(1);
}

float SecondsSinceMidnight()
{
    return static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
}
}

int main(int argc, char* argv[])
{
    UseQtEventLoop();
    SendPixelsOverTheConnection();
    qInstallMessageHandler(StartUpMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    // Lets a desktop match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZAFFLE_APP_ID));

    RaceWindow window{RandomSequence(SecondsSinceMidnight())};
    window.show();
    return app.exec();
}
