// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>

class UserLanguage;

// Answers --help and --version, and rejects what the program does not know,
// before any display is opened, in the user's language; Qt's own options
// (-platform, -display, ...) are left for QGuiApplication. Returns the exit
// status when the program should end here, nothing when the show should start.
std::optional<int> AnswerCommandLine(int argc, char* argv[], UserLanguage& language);
