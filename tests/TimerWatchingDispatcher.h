// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractEventDispatcher>

#include <memory>
#include <vector>

class QUnixEventDispatcherQPA;

// The event loop of Qt's platforms on Unix, passed through unchanged, that
// also notes each start of a timer: the object it is for and its interval.
// A QTimer that starts, restarts or takes a new interval while it runs asks
// its thread's dispatcher for a new timer, so the notes say when a timer was
// scheduled anew without a look at the clock. (Its timer id cannot: Qt hands
// a restarted timer the id it just freed.) Install it with
// QCoreApplication::setEventDispatcher before the application is made.
class TimerWatchingDispatcher : public QAbstractEventDispatcher {
public:
    TimerWatchingDispatcher();
    ~TimerWatchingDispatcher() override;

    // The intervals, in ms, of each start of object's timers since the
    // last forget(), in order.
    std::vector<int> startsOf(const QObject& object) const;
    void forget() { starts_.clear(); }

    bool processEvents(QEventLoop::ProcessEventsFlags flags) override;
    void registerSocketNotifier(QSocketNotifier* notifier) override;
    void unregisterSocketNotifier(QSocketNotifier* notifier) override;
    void registerTimer(int timerId, qint64 interval, Qt::TimerType timerType, QObject* object) override;
    bool unregisterTimer(int timerId) override;
    bool unregisterTimers(QObject* object) override;
    QList<TimerInfo> registeredTimers(QObject* object) const override;
    int remainingTime(int timerId) override;
    void wakeUp() override;
    void interrupt() override;

private:
    struct Start {
        const QObject* object;
        int interval;
    };

    std::unique_ptr<QUnixEventDispatcherQPA> loop_;
    std::vector<Start> starts_;
};
