// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/PlatformTuning.h"

#include <QByteArray>

namespace {
void SetUnlessSet(const char* name, const QByteArray& value)
{
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, value);
}
}

void UseQtEventLoop()
{
    SetUnlessSet("QT_NO_GLIB", "1");
}

void SendPixelsOverTheConnection()
{
    // Qt turns the segment off when the variable is set at all.
    SetUnlessSet("QT_XCB_NO_MITSHM", "1");
}
