// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleObject>
#include <QPointer>

class AnnouncedMessage;

// What assistive technology sees of the window: a frame named after its
// title whose one child is the message (MessageAccessible).
class WindowAccessible : public QAccessibleObject {
public:
    WindowAccessible(QWindow* window, AnnouncedMessage* message);

    QWindow* window() const override;
    QRect rect() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text type) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    // The message goes before the window does, while the window is being
    // destroyed and may still be asked about.
    QPointer<AnnouncedMessage> message_;
};

// For QAccessible::installFactory: the interfaces above for a window that
// holds an AnnouncedMessage, and for the message itself.
QAccessibleInterface* AccessibleWindowOrMessage(const QString& className, QObject* object);
