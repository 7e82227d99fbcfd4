// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

// Which language the user's settings give, and all the program then writes
// on the terminal, word for word: its help, each complaint about the command
// line (Qt's parser's words among them) and the reason the window cannot
// open. One table for the program in its build folder (StartUpTest) and
// unpacked from its package (PackageTest).
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace language_table {

enum Language { kEnglish, kGerman, kFrench, kSpanish };

struct Row {
    std::vector<std::pair<const char*, const char*>> settings;
    Language expected;
};

// Each row runs in the C.UTF-8 locale unless it names another: a locale of
// another character set (the plain C one) would make Qt 6.8 say so in English
// whatever the language. The locales named below must be installed (Debian's
// locales-all, which scripts/setup.sh installs), as a user's own are.
inline const Row kRows[] = {
    {{}, kEnglish},  // nothing that names a language
    {{{"LANGUAGE", "de"}}, kGerman},
    {{{"LANGUAGE", "fr_FR"}}, kFrench},
    {{{"LANGUAGE", "es_ES:en"}}, kSpanish},
    // English is one of the program's languages, not one to pass over.
    {{{"LANGUAGE", "en_GB:de"}}, kEnglish},
    {{{"LANGUAGE", "en:fr"}}, kEnglish},
    // One the program lacks, though Qt's own catalogues have it.
    {{{"LANGUAGE", "it"}}, kEnglish},
    // The first of the list that the program has.
    {{{"LANGUAGE", "it:de"}}, kGerman},
    {{{"LANGUAGE", "pt_BR:fr:de"}}, kFrench},
    // With no LANGUAGE, the locale; LANGUAGE comes before it.
    {{{"LC_ALL", "es_ES.UTF-8"}}, kSpanish},
    {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr"}}, kFrench},
};

// "@" stands for the program as it was called.
inline const std::array<std::string, 4> kHelp = {
    "Usage: @ [options]\n"
    "A self-running cat race in one window: four cats run to a green finish line, and the winner runs victory "
    "laps and falls asleep.\n\n"
    "Options:\n"
    "  -h, --help     Shows this help.\n"
    "  -v, --version  Shows the version.\n\n"
    "Qt's own options, such as -platform and -display, work too.\n",

    "Aufruf: @ [Optionen]\n"
    "Ein Katzenrennen in einem Fenster, das von selbst abläuft: Vier Katzen laufen zu einer grünen Ziellinie, und "
    "die Siegerin läuft Ehrenrunden und schläft ein.\n\n"
    "Optionen:\n"
    "  -h, --help     Zeigt diese Hilfe an.\n"
    "  -v, --version  Zeigt die Version an.\n\n"
    "Die Optionen von Qt selbst, etwa -platform und -display, funktionieren ebenfalls.\n",

    "Utilisation\u00a0: @ [options]\n"
    "Une course de chats qui se déroule toute seule dans une fenêtre\u00a0: quatre chats courent vers une ligne "
    "d'arrivée verte, puis le vainqueur fait des tours d'honneur et s'endort.\n\n"
    "Options\u00a0:\n"
    "  -h, --help     Affiche cette aide.\n"
    "  -v, --version  Affiche la version.\n\n"
    "Les options propres à Qt, comme -platform et -display, fonctionnent aussi.\n",

    "Uso: @ [opciones]\n"
    "Una carrera de gatos que avanza sola en una ventana: cuatro gatos corren hacia una línea de meta verde, y el "
    "ganador da vueltas de honor y se queda dormido.\n\n"
    "Opciones:\n"
    "  -h, --help     Muestra esta ayuda.\n"
    "  -v, --version  Muestra la versión.\n\n"
    "Las opciones propias de Qt, como -platform y -display, también funcionan.\n",
};

// A command line the program refuses, or no display to open its window on,
// and all it writes on standard error.
struct Refusal {
    std::vector<std::string> arguments;
    int status;
    std::array<std::string, 4> said;
};

inline const Refusal kRefusals[] = {
    {{"--nope"}, 2,
     {"zaffle: Unknown option 'nope'. Try 'zaffle --help'.\n",
      "zaffle: Unbekannte Option 'nope'. Weitere Informationen mit 'zaffle --help'.\n",
      "zaffle: Option inconnue «\u00a0nope\u00a0». Essayez «\u00a0zaffle --help\u00a0».\n",
      "zaffle: Opción desconocida «nope». Prueba «zaffle --help».\n"}},
    {{"--nope", "--nix"}, 2,
     {"zaffle: Unknown options: nope, nix. Try 'zaffle --help'.\n",
      "zaffle: Unbekannte Optionen: nope, nix. Weitere Informationen mit 'zaffle --help'.\n",
      "zaffle: Options inconnues\u00a0: nope, nix. Essayez «\u00a0zaffle --help\u00a0».\n",
      "zaffle: Opciones desconocidas: nope, nix. Prueba «zaffle --help».\n"}},
    {{"-platform"}, 2,
     {"zaffle: Missing value after '-platform'. Try 'zaffle --help'.\n",
      "zaffle: Nach '-platform' fehlt der Wert. Weitere Informationen mit 'zaffle --help'.\n",
      "zaffle: Valeur manquante après «\u00a0-platform\u00a0». Essayez «\u00a0zaffle --help\u00a0».\n",
      "zaffle: Falta el valor tras «-platform». Prueba «zaffle --help».\n"}},
    {{"--help=x"}, 2,
     {"zaffle: Unexpected value after '--help'. Try 'zaffle --help'.\n",
      "zaffle: Unerwarteter Wert nach '--help'. Weitere Informationen mit 'zaffle --help'.\n",
      "zaffle: Valeur inattendue après «\u00a0--help\u00a0». Essayez «\u00a0zaffle --help\u00a0».\n",
      "zaffle: Valor inesperado tras «--help». Prueba «zaffle --help».\n"}},
    {{"stray"}, 2,
     {"zaffle: Unexpected argument 'stray'. Try 'zaffle --help'.\n",
      "zaffle: Unerwartetes Argument 'stray'. Weitere Informationen mit 'zaffle --help'.\n",
      "zaffle: Argument inattendu «\u00a0stray\u00a0». Essayez «\u00a0zaffle --help\u00a0».\n",
      "zaffle: Argumento inesperado «stray». Prueba «zaffle --help».\n"}},
    {{}, 1,
     {"zaffle: cannot open the window: no display found (check DISPLAY or WAYLAND_DISPLAY)\n",
      "zaffle: Das Fenster kann nicht geöffnet werden: keine Anzeige gefunden (prüfen Sie DISPLAY oder "
      "WAYLAND_DISPLAY)\n",
      "zaffle: impossible d'ouvrir la fenêtre\u00a0: aucun affichage trouvé (vérifiez DISPLAY ou WAYLAND_DISPLAY)\n",
      "zaffle: no se puede abrir la ventana: no se encontró ninguna pantalla (comprueba DISPLAY o "
      "WAYLAND_DISPLAY)\n"}},
};

// Every row, every command line: the program's whole output as the row's
// language has it. With no display of any kind to find, and no setting of
// the test's own that picks a language (C.UTF-8 picks none).
inline void ExpectOneLanguageThroughout(const std::string& program)
{
    using namespace std::chrono_literals;
    const auto run = [&program](const Row& row, const std::vector<std::string>& arguments, int status) {
        ChildProcess zaffle(program, arguments);
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM",
                                 "QT_QPA_PLATFORM_PLUGIN_PATH", "QT_DEBUG_PLUGINS", "LANGUAGE", "LC_ALL",
                                 "LC_MESSAGES", "LANG"})
            zaffle.removeVariable(name);
        zaffle.setVariable("LANG", "C.UTF-8");
        for (const auto& [name, value] : row.settings)
            zaffle.setVariable(name, value);
        // Long enough for a loaded machine: only a hang reaches it.
        EXPECT_TRUE(zaffle.run(30s)) << "the program did not end";
        EXPECT_EQ(zaffle.exitCode(), status) << zaffle.err();
        return std::pair(zaffle.out(), zaffle.err());
    };
    for (const Row& row : kRows) {
        std::string settings;
        for (const auto& [name, value] : row.settings)
            settings += std::string(name) + "=" + value + " ";
        SCOPED_TRACE(settings.empty() ? "nothing set" : settings);
        std::string help = kHelp[row.expected];
        help.replace(help.find('@'), 1, program);
        EXPECT_EQ(run(row, {"--help"}, 0), std::pair(help, std::string()));
        for (const Refusal& refusal : kRefusals) {
            SCOPED_TRACE(refusal.arguments.empty() ? "no display" : refusal.arguments.front());
            EXPECT_EQ(run(row, refusal.arguments, refusal.status), std::pair(std::string(), refusal.said[row.expected]));
        }
    }
}

}  // namespace language_table
