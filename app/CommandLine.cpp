// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {
// The options QGuiApplication takes for itself, as Qt documents them for X11
// and Wayland. Known here only so they are not rejected; QGuiApplication
// reads and removes them. (The widget options, -style and the like, are
// refused: this program has no widgets.)
void AcceptQtOptions(QCommandLineParser& parser)
{
    const char* const withValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                     "qwindowicon", "qwindowtitle", "session", "display", "geometry",
                                     "qmljsdebugger"};
    const char* const flags[] = {"reverse"};
    for (const char* name : withValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

void PrintUsageError(const QString& error)
{
    std::fprintf(stderr, "zaffle: %s Try 'zaffle --help'.\n", qPrintable(error));
}
}

std::optional<int> AnswerCommandLine(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("zaffle"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZAFFLE_VERSION));
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // Qt's options are single words after one dash, as in -platform xcb.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("A self-running cat race: four cats run to a green finish line in one window until you close it."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version."));
    parser.addOption(help);
    parser.addOption(version);
    AcceptQtOptions(parser);

    if (!parser.parse(arguments)) {
        PrintUsageError(parser.errorText());
        return 2;
    }
    if (parser.isSet(help)) {
        // The usage line names the program as it was called, which Qt reads
        // from an application object; this one needs no display.
        const QCoreApplication application(argc, argv);
        std::printf("%s\nQt's own options, such as -platform and -display, work too.\n",
                    qPrintable(parser.helpText()));
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("zaffle %s\n", ZAFFLE_VERSION);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        PrintUsageError(QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()));
        return 2;
    }
    return std::nullopt;
}
