// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractNativeEventFilter>

class QWindow;

// Closes a window whose X11 window another client destroyed (`xdotool
// windowclose`, a window manager's "kill"). Qt's xcb platform reports
// nothing for that: the program would run on with no window to show.
// Does nothing on other platforms.
class DestroyedWindowWatch : public QAbstractNativeEventFilter {
public:
    explicit DestroyedWindowWatch(QWindow& window);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWindow& window_;
};
