// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/RaceWindow.h"

#include "app/CatIcon.h"
#include "app/MessageColour.h"
#include "app/PaintPlan.h"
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
#include <QScreen>

#include <algorithm>
#include <utility>

namespace {
// The largest width or height Qt lets a window have.
constexpr int kLargestWindow = (1 << 24) - 1;

QSize SceneSize()
{
    return QSize(Form1::clientWidth, Form1::clientHeight);
}

// Qt resizes a window whose size falls outside its limits, and on X11 that
// asks the window manager for a size, which races one it forces: held, the
// limits are set smallest first, lifted, largest first, so that changing
// them asks for nothing of itself.
void HoldToSceneSize(QWindow& window, bool hold)
{
    if (hold) {
        window.setMinimumSize(SceneSize());
        window.setMaximumSize(SceneSize());
    } else {
        window.setMaximumSize(QSize(kLargestWindow, kLargestWindow));
        window.setMinimumSize(QSize(0, 0));
    }
}

// On Wayland a window's size is its own to choose, and Qt holds it to its
// limits; on X11 the window manager sets it.
bool ChoosesItsOwnSize()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// QT_LOGGING_RULES="zaffle.painting=true" shows each region painted and
// handed to the window system. Tests read these lines (DroppedPaintTest the
// "Drawing QRegion(...)" and "Flushed" ones, SwayTest "Flushed"): their words
// are part of what those tests check.
Q_LOGGING_CATEGORY(lcPainting, "zaffle.painting", QtWarningMsg)
}

RaceWindow::RaceWindow(std::function<float()> uniformSource)
    : RaceWindow(Form1(std::move(uniformSource)), Ticks::FromTimers)
{
}

RaceWindow::RaceWindow(Form1 form, Ticks ticks)
    : form_(std::move(form)),
      ticks_(ticks),
      onX11_(QGuiApplication::platformName() == QLatin1String("xcb")),
      scenePainter_(MessageStartColour(QGuiApplication::palette())),
      store_(this),
      message_(this, LabelRect(form_.lblWinMessage))
{
    setTitle(QStringLiteral("Zaffle"));
    setIcon(CatIcon());
    // Assistive technology reads the window as "Zaffle" and the message as
    // its child (see announceMessage).
    QAccessible::installFactory(AccessibleWindowOrMessage);
    resize(SceneSize());
    followWindowState(Qt::WindowNoState);
    connect(this, &QWindow::windowStateChanged, this, &RaceWindow::followWindowState);
    // Queued: Qt tells of the new screen before it has the window's geometry
    // and device pixel ratio in the new screen's terms.
    connect(this, &QWindow::screenChanged, this, &RaceWindow::followScreen, Qt::QueuedConnection);
    // A fixed picture, which maximised would only show white around it: no
    // maximise button. X11 window managers heed that (Qt's Motif hints); Qt's
    // own Wayland title bars do not (see followWindowState).
    setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
             | Qt::WindowCloseButtonHint);
    QCoreApplication::instance()->installNativeEventFilter(&destroyedWatch_);

    for (int i = 0; i < static_cast<int>(timers_.size()); ++i) {
        // Children of the window, as Qt objects go, so tools can find them.
        timers_[i].setParent(this);
        timers_[i].setTimerType(Qt::PreciseTimer);
        connect(&timers_[i], &QTimer::timeout, this, [this, i] { runTick(i + 1); });
    }
    scenePainter_.layOutMessage(form_.lblWinMessage);
    remember();
}

void RaceWindow::runTick(int timerNumber)
{
    TickTimer(form_, timerNumber);
    followTimers();
    repaintChanges();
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
    MarkShown(shown_, form_);
}

void RaceWindow::repaintChanges()
{
    const SceneChanges changes = ChangesToShow(shown_, form_);
    if (changes.newText)
        announceMessage();
    // Laying text out is the costly part; a new colour or a blink needs none.
    if (changes.newLayout)
        scenePainter_.layOutMessage(form_.lblWinMessage);
    QRegion changed;
    for (const PixelRect& area : changes.areas())
        changed += ToQRect(area);

    remember();
    // Painted now, inside the tick, rather than asked for as an update for
    // later: that would cost the event loop one more pass on every tick.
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

void RaceWindow::followWindowState(Qt::WindowState state)
{
    // Qt's own Wayland title bars (under mutter or Weston) maximise by setting
    // the window's state, whatever its flags and limits: on a double-click
    // (Qt 6.8's Adwaita-like one) or with a maximise button (the plain one
    // always has one, the Adwaita-like one where the desktop's layout has
    // one); and mutter grants it. Qt reports a state set so at once: the
    // window takes the maximise back, after the report (queued), and once
    // more when the compositor has granted it, which then restores the window.
    if (state == Qt::WindowMaximized && ChoosesItsOwnSize()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (windowStates() & Qt::WindowMaximized)
                    setWindowStates(windowStates() & ~Qt::WindowMaximized);
            },
            Qt::QueuedConnection);
        return;
    }
    // The scene's size is the window's, but a window manager may still make
    // it full screen (KWin does), or maximise it on X11: the scene keeps its
    // place on white. On Wayland, Qt holds a window to its maximum size
    // whatever the compositor asks, and the compositor fills the rest of the
    // screen with black, so the limits go while the window is forced and the
    // window takes the screen; they come back with its own size after.
    const bool forced = state == Qt::WindowFullScreen || state == Qt::WindowMaximized;
    // Qt may learn of the state before an X11 window manager has put the
    // window back (under kwin_x11 6.7, at times): held then, the window
    // would ask for the scene's size at the forced place, see below. It is
    // held once it is back (resizeEvent).
    if (forced || ChoosesItsOwnSize() || size() == SceneSize())
        HoldToSceneSize(*this, !forced);
    // An X11 window manager sizes the window it forces and puts it back
    // after; a size asked for meanwhile only races it. Asked on the way in,
    // KWin at times drops full screen and leaves the window at the corner;
    // asked on the way out, the corner becomes the window's place.
    if (!ChoosesItsOwnSize())
        return;
    if (!forced) {
        keepSceneSize();
        return;
    }
    const QSize whole = screen()->size();
    if (size().width() < whole.width() && size().height() < whole.height())
        resize(whole);
}

void RaceWindow::followScreen()
{
    keepSceneSize();
    // On Wayland a window moved to an output of another scale keeps its size,
    // and Qt may send no expose (sway, to a lower scale): the compositor
    // would scale the old picture until the next tick, seconds away late in
    // the finale. A window whose size is still to follow (X11) is painted on
    // the expose that comes with the new size.
    if (devicePixelRatio() != paintedRatio_ && store_.size() == size())
        repaintNow(QRect(QPoint(), size()));
}

void RaceWindow::resizeEvent(QResizeEvent* event)
{
    // Put back by an X11 window manager (followWindowState).
    if (!ChoosesItsOwnSize() && !(windowStates() & (Qt::WindowFullScreen | Qt::WindowMaximized))
        && minimumSize() != SceneSize())
        HoldToSceneSize(*this, true);
    // A Wayland compositor may leave the title bar to the window (KWin
    // without a decoration theme of its own). Qt then draws one and, when it
    // learns so only after the window was first sized, fits title bar and
    // scene into the size the scene alone had: the scene loses its bottom.
    // The window asks again for the scene's size, Qt adds its frame to it.
    if (ChoosesItsOwnSize())
        keepSceneSize();
    QWindow::resizeEvent(event);
}

void RaceWindow::keepSceneSize()
{
    // X11 keeps a window's size in the screen's own pixels: moved to a screen
    // of another scale, the window would keep its old size there and show a
    // part of the scene, or the scene and a margin. Set again, the size and
    // the window manager's size hints follow the new screen's scale. The top
    // left stays where it was, but that the window, frame and all, is moved
    // onto the screen whole: twice as large, it could reach past the screen's
    // edge, and a window whose centre left the screen it was sized for would
    // be sized again for the next.
    if (windowStates() & (Qt::WindowFullScreen | Qt::WindowMaximized) || size() == SceneSize())
        return;
    const QMargins frame = frameMargins();
    QRect framed = QRect(geometry().topLeft(), SceneSize()).marginsAdded(frame);
    const QRect area = screen()->availableGeometry();
    framed.moveRight(std::min(framed.right(), area.right()));
    framed.moveBottom(std::min(framed.bottom(), area.bottom()));
    framed.moveLeft(std::max(framed.left(), area.left()));
    framed.moveTop(std::max(framed.top(), area.top()));
    setGeometry(framed.marginsRemoved(frame));
}

void RaceWindow::paintEvent(QPaintEvent* event)
{
    const qreal ratio = devicePixelRatio();
    // At a new size (one a window manager forced) or ratio (another screen)
    // the backing store is made anew: nothing in it is right yet. Checked
    // here, not on the resize event: an expose of the new area can come first.
    const bool anew = store_.size() != size() || ratio != paintedRatio_;
    if (store_.size() != size())
        store_.resize(size());
    paintedRatio_ = ratio;
    const QRegion changed = anew ? QRegion(QRect(QPoint(), size())) : event->region();
    const PaintPlan plan = PlanPaint(changed, ratio, size());
    qCDebug(lcPainting) << "Drawing" << plan.painted << "of" << this << "at" << ratio;

    // What Qt's Wayland backing store does with the area it is told when it
    // paints into another buffer than the last: 6.4 first copies the whole
    // last buffer into it; 6.8 first copies only what it was told since that
    // buffer was last painted; 6.11 copies that only at flush(), over
    // whatever was painted outside the area told now. Since 6.8, a device
    // pixel of the change that the area left out shows an older colour.
    store_.beginPaint(plan.told);
    {
        QPainter painter(store_.paintDevice());
        scenePainter_.paint(painter, form_, plan.painted);
    }
    store_.endPaint();

    // An X11 compositor may drop a change that reaches it while it draws the
    // screen (mutter does, the busier the machine the more often), and
    // nothing else would send those pixels again: a cat's old place would
    // stay on screen. So on X11 each paint's area goes out once more with the
    // next; tests/desktops/DroppedPaintTest.cpp shows it by dropping one
    // itself. A Wayland compositor takes each buffer whole, with its damage.
    QRegion flushed = plan.flushed;
    if (onX11_) {
        if (!anew)
            flushed += flushAgain_;
        flushAgain_ = plan.flushed;
    }
    store_.flush(flushed);
    // Once handed over: on a busy machine a large flush takes a while.
    qCDebug(lcPainting) << "Flushed" << flushed << "of" << this;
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
