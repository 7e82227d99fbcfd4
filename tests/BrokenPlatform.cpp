// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// A Qt platform plugin that Qt finds but cannot load: it needs a library
// that is nowhere the loader looks (see tests/CMakeLists.txt), as a plugin
// does when one of its dependencies is not installed. Qt picks a plugin by
// the interface and keys in its metadata, read from the file unloaded; this
// one never gets as far as being asked for a platform, so it offers none.
#include <QObject>

int MissingLibraryFunction();

// The name under which Qt looks for platform plugins.
#define ZAFFLE_PLATFORM_PLUGIN_IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3"

class BrokenPlatform : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZAFFLE_PLATFORM_PLUGIN_IID FILE "BrokenPlatform.json")

public:
    BrokenPlatform() { MissingLibraryFunction(); }
};

#include "BrokenPlatform.moc"
