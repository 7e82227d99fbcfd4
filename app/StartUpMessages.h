// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QtGlobal>

#include <mutex>
#include <string>
#include <vector>

class UserLanguage;

// Watches Qt's messages while QGuiApplication opens the window system. Qt ends
// a program whose platform plugin fails with an abort (and a core dump) and
// a long English message that blames a reinstall; this says in one line, in
// the user's language, why the window cannot open instead, and leaves with
// status 1. Qt's other messages are held back until start-up is over, so
// that a failure's line is all there is, and then shown unchanged; debugging
// output the user asked for (QT_DEBUG_PLUGINS=1) passes at once. One at a
// time, but any thread may log through it: Qt's xcb event reader does while
// the main thread starts.
class StartUpMessages {
public:
    explicit StartUpMessages(const UserLanguage& language);
    ~StartUpMessages();
    StartUpMessages(const StartUpMessages&) = delete;
    StartUpMessages& operator=(const StartUpMessages&) = delete;

    // Start-up went well: gives Qt's messages back to the handler there was
    // before, and shows it the warnings held back, in the order each thread
    // logged them; a message logged meanwhile waits for them.
    void finish();

private:
    struct Held {
        QtMsgType type;
        std::string category;
        QString text;
    };

    static void watch(QtMsgType type, const QMessageLogContext& context, const QString& text);
    // One line on why Qt gave up, from what it said on the way.
    std::string explain(const QString& fatal) const;

    const UserLanguage& language_;
    QtMessageHandler previous_;
    // Guards held_ and finished_, and is held while messages are passed on,
    // so that none overtakes one held before it.
    mutable std::mutex lock_;
    std::vector<Held> held_;
    bool finished_ = false;
};
