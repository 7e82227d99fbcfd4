// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/CatIcon.h"

#include <QString>

QIcon CatIcon()
{
    QIcon icon;
    for (const int size : kCatIconSizes) {
        // Given its size, each file is read only when a size is asked for.
        if (size <= kWindowIconLargest)
            icon.addFile(QStringLiteral(":/icons/%1x%1/apps/" ZAFFLE_APP_ID ".png").arg(size), QSize(size, size));
    }
    return icon;
}
