// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/RaceWindow.h"

#include "app/CatIcon.h"
#include "app/MessageColour.h"
#include "phases/Phases.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWindow>

#include <utility>

RaceWindow::RaceWindow(std::function<float()> uniformSource, Ticks ticks, QWidget* parent)
    : QWidget(parent),
      form_(std::move(uniformSource)),
      ticks_(ticks),
      painter_(MessageStartColour(palette()))
{
    setWindowTitle(QStringLiteral("Zaffle"));
    setWindowIcon(CatIcon());
    // Assistive technology reads the window as "Zaffle" and the message as
    // its description (see announceMessage).
    setAccessibleName(QStringLiteral("Zaffle"));
    setFixedSize(Form1::clientWidth, Form1::clientHeight);
    // paintEvent fills its own white ground, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);

    for (int i = 0; i < static_cast<int>(timers_.size()); ++i) {
        // Children of the window, as Qt objects go, so tools can find them.
        timers_[i].setParent(this);
        timers_[i].setTimerType(Qt::PreciseTimer);
        connect(&timers_[i], &QTimer::timeout, this, [this, i] { runTick(i + 1); });
    }
    painter_.layOutMessage(form_.lblWinMessage);
    remember();
}

void RaceWindow::runTick(int timerNumber)
{
    TickTimer(form_, timerNumber);
    followTimers();
    repaintChanges();
}

bool RaceWindow::anyTimerActive() const
{
    for (const QTimer& timer : timers_) {
        if (timer.isActive())
            return true;
    }
    return false;
}

void RaceWindow::followTimers()
{
    if (ticks_ == Ticks::FromCaller || !onScreen_)
        return;
    for (int i = 0; i < static_cast<int>(timers_.size()); ++i) {
        const SceneTimer& wanted = form_.Timer(i + 1);
        QTimer& timer = timers_[i];
        if (!wanted.enabled)
            timer.stop();
        else if (!timer.isActive())
            timer.start(wanted.interval);
        else if (timer.interval() != wanted.interval)
            timer.setInterval(wanted.interval);  // restarts: the next tick is one new interval away
    }
}

void RaceWindow::remember()
{
    shown_.cats = form_.cats;
    shown_.finish = form_.Finish;
    shown_.label = form_.lblWinMessage;  // reuses the text's buffer
}

void RaceWindow::repaintChanges()
{
    QRegion changed;
    for (int i = 0; i < kCatCount; ++i) {
        if (form_.cats[i] != shown_.cats[i]) {
            changed += CatRect(shown_.cats[i]);
            changed += CatRect(form_.cats[i]);
        }
    }
    if (form_.Finish != shown_.finish)
        changed += FinishRect(form_.Finish);

    const MessageLabel& label = form_.lblWinMessage;
    if (label != shown_.label) {
        const bool newText = label.text != shown_.label.text;
        if (newText)
            announceMessage();
        // Laying text out is the costly part; a new colour or a blink needs none.
        const bool newLayout = newText || label.pointSize != shown_.label.pointSize;
        if (newLayout)
            painter_.layOutMessage(label);
        // A new colour alone changes the text's pixels only: on every finale
        // tick that is what is painted and sent to the window system, not
        // the whole box (bench/: a fifth less CPU per finale tick).
        const bool colourOnly = !newLayout && label.visible && shown_.label.visible;
        changed += colourOnly ? painter_.textRect(label) : LabelRect(label);
    }

    remember();
    // Painted now, inside the tick, rather than posted as an update for
    // later: a posted update costs the event loop one more pass and three
    // more system calls on every tick (bench/).
    if (!changed.isEmpty())
        repaint(changed);
}

void RaceWindow::showEvent(QShowEvent* event)
{
    // The native window exists now, and has not been exposed yet.
    if (!onScreen_)
        windowHandle()->installEventFilter(this);
    QWidget::showEvent(event);
}

bool RaceWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The show starts when its first frame can be seen. A compositor may take
    // longer than a race interval to put a new window on screen (Wayland:
    // about 150 ms); timers started with the window would run a tick or more
    // before that, and nobody would ever see the cats sitting at the start.
    // The first frame is painted right after this event, the first tick
    // follows one interval later.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        onScreen_ = true;
        followTimers();
    }
    return QWidget::eventFilter(watched, event);
}

void RaceWindow::closeEvent(QCloseEvent* event)
{
    // Closing ends the show: no tick may run for a window that is gone.
    for (QTimer& timer : timers_)
        timer.stop();
    QWidget::closeEvent(event);
}

void RaceWindow::announceMessage()
{
    // QWidget tells assistive technology (a DescriptionChanged event). Only a
    // new text is news: the blinking, sizes and colours of the celebration
    // would flood a screen reader.
    setAccessibleDescription(QString::fromStdString(form_.lblWinMessage.text));
}

void RaceWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter_.paint(painter, form_, event->region());
}
