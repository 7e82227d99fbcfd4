// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>

class QPalette;

// How far apart two opaque colours are to the eye, as WCAG 2 measures it:
// from 1 (the same) to 21 (black on white).
double ContrastRatio(QColor a, QColor b);

// The least contrast that WCAG counts as readable for text of this size.
inline constexpr double kReadableContrast = 4.5;

// The colour the win message first appears in, on the label's white ground:
// the desktop's text colour, unless that would not read on white (the near
// white text of a dark theme), and then black, the text colour of a light
// theme.
QColor MessageStartColour(const QPalette& palette);
