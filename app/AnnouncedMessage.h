// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class QWindow;

// The message as assistive technology knows it: an object of its own inside
// the window, so that a screen reader can find it, read it back at any time
// and hear each new text once (see announce).
class AnnouncedMessage : public QObject {
    Q_OBJECT

public:
    // area: where the window draws the message, in the window's coordinates.
    AnnouncedMessage(QWindow* window, QRect area);

    QWindow* window() const;
    const QString& text() const { return text_; }
    QRect area() const { return area_; }

    // Takes a new text and tells listening assistive technology about it.
    void announce(const QString& text);

private:
    QString text_;
    QRect area_;
};
