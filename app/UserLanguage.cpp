// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/UserLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

UserLanguage::UserLanguage()
{
    // The program's own folder, with no application object to ask; found
    // from the program, so that an unpacked or relocated package finds its
    // catalogues.
    const QDir program(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
    // The user's list, as Qt reads it: "de-DE", "fr", ...
    for (const QString& tag : QLocale::system().uiLanguages()) {
        const QString language = tag.section(QLatin1Char('-'), 0, 0).toLower();
        // The texts are written in English: nothing to load.
        if (language == QLatin1String("en"))
            return;
        for (const char* folder : {ZAFFLE_TRANSLATIONS_FROM_PROGRAM, "translations"}) {
            if (catalogue_.load(QStringLiteral("zaffle_") + language, program.filePath(QString::fromLatin1(folder))))
                return;
        }
    }
}

UserLanguage::~UserLanguage()
{
    // An application object that has gone took its translators with it.
    if (installed_ && QCoreApplication::instance())
        QCoreApplication::removeTranslator(&catalogue_);
}

QString UserLanguage::translate(const char* context, const char* text) const
{
    const QString translated = catalogue_.translate(context, text);
    return translated.isEmpty() ? QString::fromUtf8(text) : translated;
}

void UserLanguage::install()
{
    if (!catalogue_.isEmpty())
        installed_ = QCoreApplication::installTranslator(&catalogue_);
}
