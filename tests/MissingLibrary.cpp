// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The library BrokenPlatform needs and will not find.
int MissingLibraryFunction()
{
    return 0;
}
