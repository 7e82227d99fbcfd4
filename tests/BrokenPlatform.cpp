// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// A Qt platform plugin that Qt finds but cannot load: it needs a library
// that is nowhere the loader looks (see tests/CMakeLists.txt), as a plugin
// does when one of its dependencies is not installed.
#include <qpa/qplatformintegrationplugin.h>

int MissingLibraryFunction();

class BrokenPlatform : public QPlatformIntegrationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformIntegrationFactoryInterface_iid FILE "BrokenPlatform.json")

public:
    QPlatformIntegration* create(const QString&, const QStringList&) override
    {
        MissingLibraryFunction();
        return nullptr;
    }
};

#include "BrokenPlatform.moc"
