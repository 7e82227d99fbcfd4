// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// Writes the program's icon into a hicolor theme tree at the sizes asked for,
// <folder>/<n>x<n>/apps/<name>.png, and as <folder>/scalable/apps/<name>.svg.
// The target zaffle_update_icons runs it on packaging/hicolor/, where the
// icons are kept; CatIconTest holds them to the drawing.
#include "tools/CatIconImage.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>

namespace {
// The 32 px icon, one sprite pixel to one square of the drawing: each run of
// like pixels in a row is one rectangle, and each colour one path, so no
// seam can show between neighbouring squares at any scale.
QByteArray CatIconSvg()
{
    const QImage icon = CatIconImage(32);
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\""
                     " shape-rendering=\"crispEdges\">\n";
    for (const QRgb colour : {qRgb(0, 0, 0), qRgb(255, 255, 255)}) {
        svg += "<path fill=\"" + QColor(colour).name().toLatin1() + "\" d=\"";
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width();) {
                int end = x;
                while (end < icon.width() && icon.pixel(end, y) == colour)
                    ++end;
                if (end > x)
                    svg += QStringLiteral("M%1 %2h%3v1h-%3z").arg(x).arg(y).arg(end - x).toLatin1();
                x = end + (end == x ? 1 : 0);
            }
        }
        svg += "\"/>\n";
    }
    return svg + "</svg>\n";
}

bool Write(const QString& folder, const QString& name, const QByteArray& contents)
{
    QFile file(folder + QLatin1Char('/') + name);
    if (QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size())
        return true;
    std::fprintf(stderr, "zaffle_icon_maker: cannot write %s\n", qPrintable(file.fileName()));
    return false;
}
}

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fputs("usage: zaffle_icon_maker <hicolor folder> <icon name> <size>...\n", stderr);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        bool isNumber = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&isNumber);
        if (!isNumber || size < 1 || size > 1024) {
            std::fprintf(stderr, "zaffle_icon_maker: not an icon size: %s\n", argv[i]);
            return 2;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(folder, name);
        if (!QDir().mkpath(folder) || !CatIconImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "zaffle_icon_maker: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return Write(root + QStringLiteral("/scalable/apps"), name + QStringLiteral(".svg"), CatIconSvg()) ? 0 : 1;
}
