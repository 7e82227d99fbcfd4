// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/RaceWindow.h"

#include "app/CatIcon.h"
#include "app/MessageColour.h"
#include "app/CatsOnWhite.h"
#include "app/RepaintRegion.h"
#include "app/WindowAccessible.h"
#include "phases/Phases.h"
#include "phases/TimerChange.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QResizeEvent>

#include <QtGui/private/qhighdpiscaling_p.h>

#include <utility>

namespace {
// QT_LOGGING_RULES="zaffle.painting=true" shows each region painted and
// handed to the window system.
Q_LOGGING_CATEGORY(lcPainting, "zaffle.painting", QtWarningMsg)
}

RaceWindow::RaceWindow(std::function<float()> uniformSource, Ticks ticks)
    : form_(std::move(uniformSource)),
      ticks_(ticks),
      painter_(MessageStartColour(QGuiApplication::palette())),
      store_(this),
      message_(this, LabelRect(form_.lblWinMessage))
{
    setTitle(QStringLiteral("Zaffle"));
    setIcon(CatIcon());
    // Assistive technology reads the window as "Zaffle" and the message as
    // its child (see announceMessage).
    QAccessible::installFactory(AccessibleWindowOrMessage);
    const QSize size(Form1::clientWidth, Form1::clientHeight);
    resize(size);
    setMinimumSize(size);
    setMaximumSize(size);
    // A fixed picture: window managers offer no maximising (X11's Motif
    // hints, Qt's own Wayland title bar), which would only show white around it.
    setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
             | Qt::WindowCloseButtonHint);
    store_.resize(size);
    QCoreApplication::instance()->installNativeEventFilter(&destroyedWatch_);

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

QImage RaceWindow::freshPaint() const
{
    const qreal ratio = devicePixelRatio();
    QImage image(size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    painter_.paint(painter, form_, QRegion(QRect(QPoint(), size())));
    return image;
}

void RaceWindow::followTimers()
{
    if (ticks_ == Ticks::FromCaller || !onScreen_ || form_.timers == followed_)
        return;  // most ticks change no timer: nothing to ask the real ones
    followed_ = form_.timers;
    for (int i = 0; i < static_cast<int>(timers_.size()); ++i) {
        const SceneTimer& wanted = form_.Timer(i + 1);
        QTimer& timer = timers_[i];
        switch (FollowSceneTimer({timer.isActive(), timer.interval()}, wanted)) {
        case TimerChange::Keep:
            break;
        case TimerChange::Stop:
            timer.stop();
            break;
        case TimerChange::Start:
            timer.start(wanted.interval);
            break;
        case TimerChange::Restart:
            timer.setInterval(wanted.interval);  // restarts an active timer
            break;
        }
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
            const QRect before = CatRect(shown_.cats[i]);
            const QRect now = CatRect(form_.cats[i]);
            // A step along the lane that overlaps the cat's last place is one
            // rectangle: one region operation fewer on every race tick.
            if (before.top() == now.top() && before.intersects(now)) {
                changed += before.united(now);
            } else {
                changed += before;
                changed += now;
            }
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
    // Painted now, inside the tick, rather than asked for as an update for
    // later: that would cost the event loop one more pass and more system
    // calls on every tick (bench/).
    if (!changed.isEmpty())
        repaintNow(changed);
}

void RaceWindow::repaintNow(const QRegion& region)
{
    if (!isExposed())
        return;  // an expose paints everything once the window shows again
    // Sent as a paint event, so that whoever watches the window's events
    // sees what is painted.
    QPaintEvent event(region);
    QCoreApplication::sendEvent(this, &event);
}

void RaceWindow::exposeEvent(QExposeEvent* event)
{
    // The show starts when its first frame can be seen. A compositor may take
    // longer than a race interval to put a new window on screen (Wayland:
    // about 150 ms); timers started with the window would run a tick or more
    // before that, and nobody would ever see the cats sitting at the start.
    // Qt paints the exposed part right after this event (a paint event), the
    // first tick follows one interval later.
    if (isExposed() && !onScreen_) {
        onScreen_ = true;
        followTimers();
    }
    QWindow::exposeEvent(event);
}

void RaceWindow::resizeEvent(QResizeEvent* event)
{
    // The window's size is fixed, but a window manager may force another
    // (full screen): the backing store follows, the scene keeps its place and
    // the rest is painted white by the expose that comes with the new size.
    store_.resize(event->size());
    QWindow::resizeEvent(event);
}

void RaceWindow::paintEvent(QPaintEvent* event)
{
    const qreal factor = QHighDpiScaling::factor(this);
    QRegion region = CoveringRegion(event->region(), factor);
    const QRect window(QPoint(), size());
    if (!window.contains(region.boundingRect()))
        region &= window;
    qCDebug(lcPainting) << "Drawing" << region << "of" << this;
    store_.beginPaint(region);
    QPaintDevice* device = store_.paintDevice();
    const bool painted =
        device->devType() == QInternal::Image && CopyCatsOnWhite(*static_cast<QImage*>(device), painter_, form_, region);
    if (!painted) {
        QPainter painter(device);
        // Clipped to what the window system is told has changed: the message
        // is drawn whole whenever the region meets its box, and its
        // antialiased pixels drawn again outside the region would darken.
        ClipToNativeRegion(painter, QHighDpi::toNativeLocalRegion(region, this), factor);
        painter_.paint(painter, form_, region);
    }
    store_.endPaint();
    qCDebug(lcPainting) << "Flushing" << region << "of" << this;
    store_.flush(region);
}

void RaceWindow::closeEvent(QCloseEvent* event)
{
    // Closing ends the show: no tick may run for a window that is gone.
    for (QTimer& timer : timers_)
        timer.stop();
    QWindow::closeEvent(event);
}

QAccessibleInterface* RaceWindow::accessibleRoot() const
{
    // Without it Qt lists no window under the application, and a screen
    // reader finds neither the window nor the message.
    return QAccessible::queryAccessibleInterface(const_cast<RaceWindow*>(this));
}

void RaceWindow::announceMessage()
{
    // Only a new text is news: the blinking, sizes and colours of the
    // celebration would flood a screen reader.
    message_.announce(QString::fromStdString(form_.lblWinMessage.text));
}
