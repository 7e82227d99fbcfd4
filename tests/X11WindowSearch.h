// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

// Finding the program's window as an X client sees it, for the tests that
// run the built program under an X server. Without Xlib's header, whose
// macros (None, Bool, Status) would break Qt's and GoogleTest's.

#include <string>

struct _XDisplay;

// The first viewable window under the display's root, at any depth, titled
// title and, unless instance is empty, of that instance (the first half of
// WM_CLASS, which Qt takes from the program's file name: a window manager's
// frame may carry the title too, but not the program's class); 0 when there
// is none.
unsigned long FindProgramWindow(_XDisplay* display, const std::string& title, const std::string& instance = {});
