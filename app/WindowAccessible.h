// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleObject>

class RaceWindow;

// What assistive technology sees of the race window: a window named
// "Zaffle" whose description is the message, and nothing inside it.
class WindowAccessible : public QAccessibleObject {
public:
    explicit WindowAccessible(RaceWindow* window);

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
    RaceWindow* raceWindow() const;
};
