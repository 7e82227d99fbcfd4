// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/CommandLine.h"
#include "app/UserLanguage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {
// The words Qt's parser writes, carried in the program's own catalogues so
// that they come in the language of the rest (UserLanguage.h); listed here
// for lupdate, which keeps what the sources name.
[[maybe_unused]] const char* const kQtParserWords[] = {
    QT_TRANSLATE_NOOP("QCommandLineParser", "Usage: %1"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "[options]"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Options:"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown option '%1'."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown options: %1."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Missing value after '%1'."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unexpected value after '%1'."),
};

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
    const QString hint = QCoreApplication::translate("CommandLine", "Try 'zaffle --help'.");
    std::fprintf(stderr, "zaffle: %s %s\n", qPrintable(error), qPrintable(hint));
}

struct Options {
    QCommandLineOption help;
    QCommandLineOption version;
};

// The texts come from the translations installed when this is called.
Options Describe(QCommandLineParser& parser)
{
    // Qt's options are single words after one dash, as in -platform xcb.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "A self-running cat race in one window: four cats run to a "
                                                   "green finish line, and the winner runs victory laps and "
                                                   "falls asleep."));
    Options options{QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                       QCoreApplication::translate("CommandLine", "Shows this help.")),
                    QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                                       QCoreApplication::translate("CommandLine", "Shows the version."))};
    parser.addOption(options.help);
    parser.addOption(options.version);
    AcceptQtOptions(parser);
    return options;
}

bool StartsTheShow(const QStringList& arguments)
{
    QCommandLineParser parser;
    const Options options = Describe(parser);
    return parser.parse(arguments) && !parser.isSet(options.help) && !parser.isSet(options.version)
        && parser.positionalArguments().isEmpty();
}
}

std::optional<int> AnswerCommandLine(int argc, char* argv[], UserLanguage& language)
{
    QCoreApplication::setApplicationName(QStringLiteral("zaffle"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZAFFLE_VERSION));
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (StartsTheShow(arguments))
        return std::nullopt;

    // Something to say in the terminal, in the user's language. The usage
    // line names the program as it was called, which Qt reads from an
    // application object; this one needs no display.
    const QCoreApplication application(argc, argv);
    language.install();
    QCommandLineParser parser;
    const Options options = Describe(parser);
    if (!parser.parse(arguments)) {
        PrintUsageError(parser.errorText());
        return 2;
    }
    if (parser.isSet(options.help)) {
        const QString qtOptions =
            QCoreApplication::translate("CommandLine", "Qt's own options, such as -platform and -display, work too.");
        std::printf("%s\n%s\n", qPrintable(parser.helpText()), qPrintable(qtOptions));
        return 0;
    }
    if (parser.isSet(options.version)) {
        std::printf("zaffle %s\n", ZAFFLE_VERSION);
        return 0;
    }
    PrintUsageError(QCoreApplication::translate("CommandLine", "Unexpected argument '%1'.")
                        .arg(parser.positionalArguments().constFirst()));
    return 2;
}
