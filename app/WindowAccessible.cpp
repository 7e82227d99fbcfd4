// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/WindowAccessible.h"

#include "app/AnnouncedMessage.h"
#include "app/MessageAccessible.h"

#include <QGuiApplication>
#include <QWindow>

// The window is the object this interface stands for, and message_ is a QPointer, so every child
// query below sees null once the message has been destroyed.
WindowAccessible::WindowAccessible(QWindow* window, AnnouncedMessage* message)
    : QAccessibleObject(window), message_(message)
{
}

QWindow* WindowAccessible::window() const
{
    return static_cast<QWindow*>(object());
}

QRect WindowAccessible::rect() const
{
    return window()->geometry();
}

QAccessibleInterface* WindowAccessible::parent() const
{
    // Parent is the application's own interface, so the window hangs directly under the
    // application in the tree.
    return QAccessible::queryAccessibleInterface(qApp);
}

QAccessibleInterface* WindowAccessible::child(int index) const
{
    // Only index 0 gives a child, and only while the message lives; any other index gives null.
    return index == 0 && message_ ? QAccessible::queryAccessibleInterface(message_.data()) : nullptr;
}

int WindowAccessible::childCount() const
{
    return message_ ? 1 : 0;
}

int WindowAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Matches by the interface's object, so any interface made for the message answers 0.
    return message_ && child && child->object() == message_ ? 0 : -1;
}

QString WindowAccessible::text(QAccessible::Text type) const
{
    // Only the name is given, taken from the window's title; every other text is empty.
    return type == QAccessible::Name ? window()->title() : QString();
}

QAccessible::Role WindowAccessible::role() const
{
    return QAccessible::Window;
}

QAccessible::State WindowAccessible::state() const
{
    // Starts from an all-clear State; only invisible and active are set from the window.
    QAccessible::State state;
    state.invisible = !window()->isVisible();
    state.active = window()->isActive();
    return state;
}

QAccessibleInterface* AccessibleWindowOrMessage(const QString&, QObject* object)
{
    // The class name is not used: the cast alone decides.
    if (auto* message = qobject_cast<AnnouncedMessage*>(object))
        return new MessageAccessible(message);
    if (auto* window = qobject_cast<QWindow*>(object)) {
        // Only a direct child counts. A window with no such message gets null, so this factory
        // offers nothing for it.
        if (auto* message = window->findChild<AnnouncedMessage*>(QString(), Qt::FindDirectChildrenOnly))
            return new WindowAccessible(window, message);
    }
    return nullptr;
}
