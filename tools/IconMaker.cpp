// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// Writes the program's icon into a hicolor theme tree at the sizes asked for:
// <folder>/<n>x<n>/apps/zaffle.png. The build runs it, so the icons always
// follow the sprite and no picture needs to be kept in the repository.
#include "app/CatIcon.h"

#include <QDir>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fputs("usage: zaffle_icon_maker <hicolor folder> <size>...\n", stderr);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        bool isNumber = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&isNumber);
        if (!isNumber || size < 1 || size > 1024) {
            std::fprintf(stderr, "zaffle_icon_maker: not an icon size: %s\n", argv[i]);
            return 2;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        const QString file = folder + QStringLiteral("/zaffle.png");
        if (!QDir().mkpath(folder) || !CatIconImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "zaffle_icon_maker: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
