// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/QtEventLoop.h"

#include <QByteArray>

void UseQtEventLoop()
{
    // Read by Qt's platform plugin when it makes the application's event loop.
    qputenv("QT_NO_GLIB", "1");
}
