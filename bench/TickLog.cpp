// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// Runs the real race window on a long race and notes the moment each race
// tick is delivered; at the end prints how evenly the ticks came. Stopping
// after a given number of ticks lets bench/counts.sh count what a tick costs
// as the difference of two runs. The shipped program has no such hook and
// no option: this is the place for both.
//
// usage: zaffle_ticklog [--seconds S] [--ticks N] [--qt-defaults]
//   --seconds S   stop S seconds after the first race tick (default 20)
//   --ticks N     stop after N race ticks instead
//   --qt-defaults keep Qt's defaults (GLib's event loop, shared-memory
//                 pixels) instead of the platform tuning that the shipped
//                 program chooses (app/PlatformTuning.h), to compare
// It stops at the end of the race at the latest. Prints one line of
// name=value pairs; the ticks are measured against the race interval the
// scene sets (scene/Form1.h), which the line ends with.
#include "app/PlatformTuning.h"
#include "app/RaceWindow.h"
#include "tests/fixtures/RaceWindowTestSeam.h"
#include "bench/TickStatistics.h"
#include "scene/RandomSequence.h"

#include <QGuiApplication>
#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {

// Seeds the show's own random sequence for a long race: long enough that
// the default span of measured race never runs into the win (the log says
// race_still_on=1 when that holds).
constexpr float kLongRaceSeed = 81962.867f;

struct Options {
    double seconds = 20;
    long ticks = 0;
    bool qtDefaults = false;
};

bool ParseOptions(int argc, char* argv[], Options& options)
try {
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--qt-defaults") == 0)
            options.qtDefaults = true;
        else if (std::strcmp(argv[i], "--seconds") == 0 && hasValue)
            options.seconds = std::stod(argv[++i]);
        else if (std::strcmp(argv[i], "--ticks") == 0 && hasValue)
            options.ticks = std::stol(argv[++i]);
        else
            return false;
    }
    return true;
} catch (const std::exception&) {
    return false;  // a number that is none
}

std::int64_t NowMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Notes each timer event of the race timer, before the tick runs, into
// room reserved up front so that noting allocates nothing. Any other timer's
// event means the race is over.
class TickRecorder : public QObject {
public:
    TickRecorder(const Options& options, const QTimer* raceTimer, std::int64_t intervalMicroseconds)
        : options_(options), raceTimer_(raceTimer)
    {
        // Ticks never come more often than the race interval.
        most_ = options.ticks > 0 ? options.ticks
                                  : static_cast<long>(options.seconds * 1e6 / static_cast<double>(intervalMicroseconds)) + 2;
        times_.reserve(static_cast<std::size_t>(most_));
    }

    const std::vector<std::int64_t>& times() const { return times_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Timer || stopped_)
            return false;
        if (watched != raceTimer_) {
            stop();
            return false;
        }
        const std::int64_t now = NowMicroseconds();
        times_.push_back(now);
        const bool enoughTime = options_.ticks == 0 && now - times_.front() >= options_.seconds * 1e6;
        if (enoughTime || static_cast<long>(times_.size()) >= most_)
            stop();
        return false;
    }

private:
    void stop()
    {
        stopped_ = true;
        QCoreApplication::quit();
    }

    const Options& options_;
    const QTimer* raceTimer_;
    long most_ = 0;
    std::vector<std::int64_t> times_;
    bool stopped_ = false;
};

}  // namespace

int main(int argc, char* argv[])
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs("usage: zaffle_ticklog [--seconds S] [--ticks N] [--qt-defaults]\n", stderr);
        return 2;
    }
    if (!options.qtDefaults) {
        // As the shipped program does.
        UseQtEventLoop();
        SendPixelsOverTheConnection();
    }
    QGuiApplication app(argc, argv);

    RaceWindow window{RandomSequence(kLongRaceSeed)};
    const std::int64_t interval = std::int64_t{window.form().Timer(1).interval} * 1000;
    TickRecorder recorder(options, &RaceWindowTestSeam::timer(window, 1), interval);
    for (QTimer* timer : window.findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
        timer->installEventFilter(&recorder);
    window.show();
    app.exec();

    const std::vector<std::int64_t>& times = recorder.times();
    const TickStatistics statistics = MeasureTicks(times, interval);
    std::printf("ticks=%zu span_ms=%.1f median_dev_us=%lld p99_dev_us=%lld max_dev_us=%lld drift_us=%lld "
                "race_still_on=%d interval_ms=%lld\n",
        times.size(), statistics.spanMicroseconds / 1000.0, static_cast<long long>(statistics.medianDeviation),
        static_cast<long long>(statistics.p99Deviation), static_cast<long long>(statistics.maxDeviation),
        static_cast<long long>(statistics.drift), window.form().Timer(1).enabled ? 1 : 0,
        static_cast<long long>(interval / 1000));
    return 0;
}
