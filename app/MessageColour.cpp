// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/MessageColour.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {
double Linear(int channel)
{
    const double value = channel / 255.0;
    // The channel is decoded from sRGB: up to 0.04045 of full scale it is linear, above that it
    // follows the 2.4 power curve, so 0 gives 0 and 255 gives 1.
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(QColor colour)
{
    const QRgb rgb = colour.rgb();
    return 0.2126 * Linear(qRed(rgb)) + 0.7152 * Linear(qGreen(rgb)) + 0.0722 * Linear(qBlue(rgb));
}
}

double ContrastRatio(QColor a, QColor b)
{
    const double first = RelativeLuminance(a);
    const double second = RelativeLuminance(b);
    // The 0.05 on both sides keeps black from dividing by zero: white on black gives 1.05 / 0.05 =
    // 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor MessageStartColour(const QPalette& palette)
{
    const QColor text = palette.color(QPalette::WindowText);
    // The near-white text of a dark theme gives a ratio close to 1, below 4.5, so black is taken.
    return ContrastRatio(text, Qt::white) >= kReadableContrast ? text : QColor(Qt::black);
}
