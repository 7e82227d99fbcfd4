// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/MessageAccessible.h"

#include "app/AnnouncedMessage.h"

#include <QWindow>

// Keeps the message as the object of QAccessibleObject, so message() can cast it back; the
// constructor takes nothing but an AnnouncedMessage.
MessageAccessible::MessageAccessible(AnnouncedMessage* message)
    : QAccessibleObject(message)
{
}

const AnnouncedMessage& MessageAccessible::message() const
{
    return *static_cast<const AnnouncedMessage*>(object());
}

QWindow* MessageAccessible::window() const
{
    return message().window();
}

QRect MessageAccessible::rect() const
{
    const QRect area = message().area();
    // The area is in the window's coordinates and clients want the screen's, so only the top left
    // is mapped: an area at (10, 20) in a window whose inside starts at (100, 200) reports (110,
    // 220) with the same size.
    return QRect(window()->mapToGlobal(area.topLeft()), area.size());
}

QAccessibleInterface* MessageAccessible::parent() const
{
    // The window's own interface as parent puts the message in the tree as the window's only known
    // child, with no children of its own.
    return QAccessible::queryAccessibleInterface(window());
}

QAccessibleInterface* MessageAccessible::child(int) const
{
    return nullptr;
}

int MessageAccessible::childCount() const
{
    return 0;
}

int MessageAccessible::indexOfChild(const QAccessibleInterface*) const
{
    return -1;
}

QString MessageAccessible::text(QAccessible::Text type) const
{
    // Only the name carries the text; description, value and the rest stay empty, so a reader
    // hears it once, as the notification's name.
    return type == QAccessible::Name ? message().text() : QString();
}

QAccessible::Role MessageAccessible::role() const
{
    return QAccessible::Notification;
}

QAccessible::State MessageAccessible::state() const
{
    QAccessible::State state;
    // Before the race is won there is nothing to read.
    state.invisible = message().text().isEmpty() || !window()->isVisible();
    state.readOnly = true;
    return state;
}

void* MessageAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Offering the text interface lets a client read the message word by word; any other type goes
    // to the base class.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleObject::interface_cast(type);
}

void MessageAccessible::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int MessageAccessible::selectionCount() const
{
    return 0;
}

void MessageAccessible::addSelection(int, int) {}

void MessageAccessible::removeSelection(int) {}

void MessageAccessible::setSelection(int, int, int) {}

int MessageAccessible::cursorPosition() const
{
    return 0;
}

void MessageAccessible::setCursorPosition(int) {}

QString MessageAccessible::text(int startOffset, int endOffset) const
{
    const QString& text = message().text();
    // A client asks for "to the end" with -1.
    if (endOffset < 0 || endOffset > text.size())
        endOffset = text.size();
    // With the text "Won", text(1, -1) sets the end to 3 and gives "on"; a start past the end
    // gives an empty string.
    if (startOffset < 0 || startOffset > endOffset)
        return QString();
    return text.mid(startOffset, endOffset - startOffset);
}

int MessageAccessible::characterCount() const
{
    return message().text().size();
}

QRect MessageAccessible::characterRect(int) const
{
    return QRect();  // unknown: the text is drawn in ever new sizes
}

int MessageAccessible::offsetAtPoint(const QPoint&) const
{
    // No point maps to a character, since no character's place is known.
    return -1;
}

void MessageAccessible::scrollToSubstring(int, int) {}

QString MessageAccessible::attributes(int, int* startOffset, int* endOffset) const
{
    // One run without attributes of its own covers the whole text.
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}
