// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QTranslator>

// Puts the running application's texts into the user's language (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG), for as long as it lives: Qt's own (the
// command line's "Usage:", "Unknown option"), from Qt's translations, and
// Zaffle's, from its catalogues installed beside the program (or, in a build
// folder, in translations/ beside it). A language with no catalogue stays
// English. Needs an application object.
class UserLanguage {
public:
    UserLanguage();
    ~UserLanguage();
    UserLanguage(const UserLanguage&) = delete;
    UserLanguage& operator=(const UserLanguage&) = delete;

private:
    QTranslator qt_;
    QTranslator zaffle_;
};
