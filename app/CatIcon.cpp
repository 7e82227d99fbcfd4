// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/CatIcon.h"

#include <QImageReader>
#include <QPixmap>
#include <QString>

namespace {
// Read as PNG and nothing else: a reader left to find the format itself
// would load every image-format plugin Qt has to ask it (about 1 MB more
// memory for as long as the show runs).
QImage ReadPng(const QString& file)
{
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
}

QIcon CatIcon()
{
    QIcon icon;
    for (const int size : kCatIconSizes) {
        if (size <= kWindowIconLargest)
            icon.addPixmap(QPixmap::fromImage(ReadPng(QStringLiteral(":/icons/%1x%1/apps/" ZAFFLE_APP_ID ".png").arg(size))));
    }
    return icon;
}
