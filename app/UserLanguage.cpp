// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/UserLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

UserLanguage::UserLanguage()
{
    const QLocale user;
    if (qt_.load(user, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt_);
    // Found relative to the program, so that an unpacked or relocated
    // package finds its own catalogues.
    const QDir program(QCoreApplication::applicationDirPath());
    for (const QString& folder : {QStringLiteral(ZAFFLE_TRANSLATIONS_FROM_PROGRAM), QStringLiteral("translations")}) {
        if (zaffle_.load(user, QStringLiteral("zaffle"), QStringLiteral("_"), program.filePath(folder))) {
            QCoreApplication::installTranslator(&zaffle_);
            break;
        }
    }
}

UserLanguage::~UserLanguage()
{
    QCoreApplication::removeTranslator(&zaffle_);
    QCoreApplication::removeTranslator(&qt_);
}
