// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/DestroyedWindowWatch.h"

#include <QByteArray>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

DestroyedWindowWatch::DestroyedWindowWatch(QWindow& window) : window_(window) {}

bool DestroyedWindowWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (window_.handle() && destroyed->window == window_.winId()) {
        // Closed once Qt is done with this event, as a window manager's
        // close would: the show stops and the program ends.
        QTimer::singleShot(0, &window_, [window = &window_] { window->close(); });
    }
    return false;
}
