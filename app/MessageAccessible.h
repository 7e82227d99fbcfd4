// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleObject>

class AnnouncedMessage;

// What assistive technology sees of the message: a notification whose name
// is the text now shown, offered as text too, for reading it word by word.
//
// It stays shown and keeps its text while the message blinks on screen:
// the blinking is decoration, and a screen reader must neither hear it nor
// lose the text for the moments it is not drawn.
class MessageAccessible : public QAccessibleObject, public QAccessibleTextInterface {
public:
    explicit MessageAccessible(AnnouncedMessage* message);

    QWindow* window() const override;
    QRect rect() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text type) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // The text, read only: no selection, no caret.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    const AnnouncedMessage& message() const;
};
