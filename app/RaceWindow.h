// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include "app/AnnouncedMessage.h"
#include "app/DestroyedWindowWatch.h"
#include "app/ScenePainter.h"
#include "scene/Form1.h"
#include "scene/SceneChanges.h"

#include <QBackingStore>
#include <QImage>
#include <QRegion>
#include <QString>
#include <QTimer>
#include <QWindow>

#include <array>
#include <functional>

// The window "Zaffle": owns the show's Form1, runs its four timers with
// real QTimers and repaints only what each tick changed.
//
// A plain QWindow with its own backing store, not a QWidget: nothing of the
// widgets (layouts, styles, their repaint manager) serves this fixed picture.
class RaceWindow : public QWindow {
    Q_OBJECT

private:
    // Tests and the bench run ticks, read the real timers and make a window
    // whose ticks they run themselves through this seam
    // (tests/fixtures/RaceWindowTestSeam.h); the program never does.
    friend struct RaceWindowTestSeam;

    // Who runs the ticks. A test that scripts every random draw runs each
    // tick itself: a real timer firing while it waits for a paint would
    // draw values it never scripted.
    enum class Ticks { FromTimers, FromCaller };

    RaceWindow(Form1 form, Ticks ticks);

    // What the timeout of timer 1 to 4 does: runs that phase's tick, then
    // brings the real timers and the screen in step with the new state.
    void runTick(int timerNumber);

public:
    explicit RaceWindow(std::function<float()> uniformSource);

    const Form1& form() const { return form_; }

    // The window and the message inside it, for assistive technology.
    QAccessibleInterface* accessibleRoot() const override;

protected:
    void exposeEvent(QExposeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void followTimers();
    void remember();
    void repaintChanges();
    void repaintNow(const QRegion& region);
    void followWindowState(Qt::WindowState state);
    void followScreen();
    void keepSceneSize();
    void announceMessage();

    Form1 form_;
    Ticks ticks_;
    // The real timers wait for the window's first appearance on screen (see
    // exposeEvent).
    bool onScreen_ = false;
    // The device pixel ratio of the last paint.
    qreal paintedRatio_ = 0;
    // X11, where each paint flushes the last one's area again (see
    // paintEvent).
    const bool onX11_;
    // The area the last paint flushed, which the next flushes again.
    QRegion flushAgain_;
    ScenePainter scenePainter_;
    QBackingStore store_;
    std::array<QTimer, 4> timers_;
    // The scene's timers as the real ones last followed them.
    std::array<SceneTimer, 4> followed_;
    // What the screen shows now, to find what a tick changed.
    ShownScene shown_;
    AnnouncedMessage message_;
    DestroyedWindowWatch destroyedWatch_{*this};
};
