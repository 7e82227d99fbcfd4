// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include "app/ScenePainter.h"
#include "scene/Form1.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

// The window "Zaffle": owns the show's Form1, runs its four timers with
// real QTimers and repaints only what each tick changed.
class RaceWindow : public QWidget {
    Q_OBJECT

public:
    // Who runs the ticks. A test that scripts every random draw runs each
    // tick itself: a real timer firing while it waits for a paint would
    // draw values it never scripted.
    enum class Ticks { FromTimers, FromCaller };

    explicit RaceWindow(
        std::function<float()> uniformSource, Ticks ticks = Ticks::FromTimers, QWidget* parent = nullptr);

    const Form1& form() const { return form_; }

    // What the timeout of timer 1 to 4 does: runs that phase's tick, then
    // brings the real timers and the screen in step with the new state.
    void runTick(int timerNumber);

    bool anyTimerActive() const;
    // The real timer 1 to 4; with Ticks::FromCaller it never runs.
    const QTimer& timer(int timerNumber) const { return timers_[timerNumber - 1]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // What the screen shows now, in the scene's own terms, to find what a
    // tick changed: a part differs from what is shown when it compares unequal.
    struct Shown {
        std::array<CatPicture, kCatCount> cats;
        FinishLine finish;
        MessageLabel label;
    };

    void followTimers();
    void remember();
    void repaintChanges();
    void announceMessage();

    Form1 form_;
    Ticks ticks_;
    // The real timers wait for the window's first appearance on screen (see
    // eventFilter).
    bool onScreen_ = false;
    ScenePainter painter_;
    std::array<QTimer, 4> timers_;
    Shown shown_;
};
