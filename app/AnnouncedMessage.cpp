// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/AnnouncedMessage.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QWindow>

AnnouncedMessage::AnnouncedMessage(QWindow* window, QRect area)
    : QObject(window), area_(area)
{
}

QWindow* AnnouncedMessage::window() const
{
    return static_cast<QWindow*>(parent());
}

void AnnouncedMessage::announce(const QString& text)
{
    text_ = text;
    // Without a listener nothing needs to know, and asking for the events
    // would build the accessibility objects for nobody.
    if (!QAccessible::isActive())
        return;
    // Screen readers such as Orca speak an object of the notification role
    // when it is shown, whether it has the focus or not; a changed name or
    // description alone is spoken only for the focused object, and the
    // window never takes focus for the show. Qt 6.4 has no announcement
    // event, so each new text is a new name followed by the object being
    // shown: one utterance per text, read with the name just set.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
