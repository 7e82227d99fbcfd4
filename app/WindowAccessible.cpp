// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/WindowAccessible.h"

#include "app/RaceWindow.h"

#include <QGuiApplication>

WindowAccessible::WindowAccessible(RaceWindow* window)
    : QAccessibleObject(window)
{
}

RaceWindow* WindowAccessible::raceWindow() const
{
    return static_cast<RaceWindow*>(object());
}

QWindow* WindowAccessible::window() const
{
    return raceWindow();
}

QRect WindowAccessible::rect() const
{
    return raceWindow()->geometry();
}

QAccessibleInterface* WindowAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(qApp);
}

QAccessibleInterface* WindowAccessible::child(int) const
{
    return nullptr;
}

int WindowAccessible::childCount() const
{
    return 0;
}

int WindowAccessible::indexOfChild(const QAccessibleInterface*) const
{
    return -1;
}

QString WindowAccessible::text(QAccessible::Text type) const
{
    switch (type) {
    case QAccessible::Name:
        return raceWindow()->title();
    case QAccessible::Description:
        return raceWindow()->message();
    default:
        return QString();
    }
}

QAccessible::Role WindowAccessible::role() const
{
    return QAccessible::Window;
}

QAccessible::State WindowAccessible::state() const
{
    QAccessible::State state;
    state.invisible = !raceWindow()->isVisible();
    state.active = raceWindow()->isActive();
    return state;
}
