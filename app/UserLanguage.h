// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QTranslator>

// The one language the program speaks to its user in all it writes on the
// terminal: the first of the user's languages (LANGUAGE, else LC_ALL,
// LC_MESSAGES, LANG) that the program has, English being one of them, and
// English when it has none. The catalogue (zaffle_de.qm, ...) is found
// relative to the program: installed, in ../share/zaffle/translations; in a
// build folder, in translations/. It carries the words of Qt's command-line
// parser too ("Usage:", "Unknown option"), so Qt's own catalogues
// (qt6-translations-l10n) are never read: whether they are installed or not,
// no other language mixes in. Needs no application object.
class UserLanguage {
public:
    UserLanguage();
    ~UserLanguage();
    UserLanguage(const UserLanguage&) = delete;
    UserLanguage& operator=(const UserLanguage&) = delete;

    // A text of the program in this language (lupdate finds it in the
    // catalogues' sources as it finds QCoreApplication::translate).
    QString translate(const char* context, const char* text) const;
    // From now on, for as long as both live, the application's translations
    // (QCoreApplication::translate, and so Qt's parser) are in this language.
    void install();

private:
    QTranslator catalogue_;
    bool installed_ = false;
};
