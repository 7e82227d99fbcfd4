// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "TimerWatchingDispatcher.h"

#include <QtGui/private/qunixeventdispatcher_qpa_p.h>

// All event handling goes to the QUnixEventDispatcherQPA owned here; this class only adds the
// notes of timer starts.
TimerWatchingDispatcher::TimerWatchingDispatcher() : loop_(std::make_unique<QUnixEventDispatcherQPA>()) {}

TimerWatchingDispatcher::~TimerWatchingDispatcher() = default;

// Matches by object address and returns the intervals in the order registerTimer received them.
std::vector<int> TimerWatchingDispatcher::startsOf(const QObject& object) const
{
    std::vector<int> intervals;
    for (const Start& start : starts_) {
        if (start.object == &object)
            intervals.push_back(start.interval);
    }
    return intervals;
}

bool TimerWatchingDispatcher::processEvents(QEventLoop::ProcessEventsFlags flags)
{
    return loop_->processEvents(flags);
}

void TimerWatchingDispatcher::registerSocketNotifier(QSocketNotifier* notifier)
{
    loop_->registerSocketNotifier(notifier);
}

void TimerWatchingDispatcher::unregisterSocketNotifier(QSocketNotifier* notifier)
{
    loop_->unregisterSocketNotifier(notifier);
}

// Every registration is noted before it is handed on, whichever object it is for, with the
// interval narrowed to int.
void TimerWatchingDispatcher::registerTimer(int timerId, qint64 interval, Qt::TimerType timerType, QObject* object)
{
    starts_.push_back({object, static_cast<int>(interval)});
    loop_->registerTimer(timerId, interval, timerType, object);
}

// Stops are not noted: only starts are recorded, so a timer that stops and starts again shows up
// as a second start.
bool TimerWatchingDispatcher::unregisterTimer(int timerId)
{
    return loop_->unregisterTimer(timerId);
}

bool TimerWatchingDispatcher::unregisterTimers(QObject* object)
{
    return loop_->unregisterTimers(object);
}

QList<QAbstractEventDispatcher::TimerInfo> TimerWatchingDispatcher::registeredTimers(QObject* object) const
{
    return loop_->registeredTimers(object);
}

int TimerWatchingDispatcher::remainingTime(int timerId)
{
    return loop_->remainingTime(timerId);
}

void TimerWatchingDispatcher::wakeUp()
{
    loop_->wakeUp();
}

void TimerWatchingDispatcher::interrupt()
{
    loop_->interrupt();
}
