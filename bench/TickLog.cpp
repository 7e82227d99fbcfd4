// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// Runs the real race window on a race that lasts 31.7 s and notes the moment
// each race tick is delivered; at the end prints how evenly the ticks came
// and the process CPU time they cost. The shipped program has no such hook
// and no option: this is the place for both.
//
// usage: zaffle_ticklog [--seconds S] [--ticks N] [--at X,Y] [--times FILE] [--qt-defaults]
//   --seconds S   stop S seconds after the first race tick (default 20)
//   --ticks N     stop after N race ticks instead
//   --at X,Y      place the window there
//   --times FILE  also write every tick's time, in microseconds after the first
//   --qt-defaults keep GLib's event loop, Qt's default, instead of Qt's own
//                 that the shipped program chooses (UseQtEventLoop), to compare
// Prints one line of name=value pairs.
#include "app/QtEventLoop.h"
#include "app/RaceWindow.h"
#include "bench/ShowStates.h"
#include "bench/TickStatistics.h"
#include "scene/RandomSequence.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/resource.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

namespace {

struct Options {
    double seconds = 20;
    long ticks = 0;
    bool place = false;
    int x = 0;
    int y = 0;
    std::string timesFile;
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
        else if (std::strcmp(argv[i], "--at") == 0 && hasValue)
            options.place = std::sscanf(argv[++i], "%d,%d", &options.x, &options.y) == 2;
        else if (std::strcmp(argv[i], "--times") == 0 && hasValue)
            options.timesFile = argv[++i];
        else
            return false;
    }
    return true;
} catch (const std::exception&) {
    return false;  // a number that is none
}

std::int64_t CpuMicroseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1'000'000LL + usage.ru_utime.tv_usec +
        usage.ru_stime.tv_usec;
}

// Under callgrind started with --collect-atstart=no, counts instructions
// from the first race tick to the last only, leaving start-up and shut-down
// out. Does nothing when not run under callgrind.
void ToggleInstructionCounting()
{
#ifdef CALLGRIND_TOGGLE_COLLECT
    CALLGRIND_TOGGLE_COLLECT;
#endif
}

// Times any of the program's threads went to sleep and was woken again.
long WakeUps()
{
    long total = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return -1;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream status(std::string("/proc/self/task/") + entry->d_name + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                total += std::stol(line.substr(line.find(':') + 1));
        }
    }
    closedir(tasks);
    return total;
}

std::int64_t NowMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Notes each timer event of the race timer, before the tick runs, into
// room reserved up front so that noting allocates nothing.
class TickRecorder : public QObject {
public:
    explicit TickRecorder(const Options& options) : options_(options)
    {
        times_.reserve(kLongRaceTicks + 1);
    }

    const std::vector<std::int64_t>& times() const { return times_; }
    std::int64_t cpuAtFirst() const { return cpuAtFirst_; }
    std::int64_t cpuAtLast() const { return cpuAtLast_; }
    long wakeUps() const { return wakeUpsAtLast_ - wakeUpsAtFirst_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Timer)
            return false;
        const std::int64_t now = NowMicroseconds();
        if (times_.empty()) {
            ToggleInstructionCounting();
            cpuAtFirst_ = CpuMicroseconds();
            wakeUpsAtFirst_ = WakeUps();
        }
        times_.push_back(now);
        const bool enoughTicks = options_.ticks > 0 && static_cast<long>(times_.size()) >= options_.ticks;
        const bool enoughTime = options_.ticks == 0 && now - times_.front() >= options_.seconds * 1e6;
        if (enoughTicks || enoughTime || times_.size() == times_.capacity()) {
            cpuAtLast_ = CpuMicroseconds();
            wakeUpsAtLast_ = WakeUps();
            ToggleInstructionCounting();
            QCoreApplication::quit();
        }
        return false;
    }

private:
    const Options& options_;
    std::vector<std::int64_t> times_;
    std::int64_t cpuAtFirst_ = 0;
    std::int64_t cpuAtLast_ = 0;
    long wakeUpsAtFirst_ = 0;
    long wakeUpsAtLast_ = 0;
};

QTimer* RaceTimer(RaceWindow& window)
{
    // The race timer is the one running before the first tick.
    for (QTimer* timer : window.findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
        if (timer->isActive())
            return timer;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char* argv[])
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs("usage: zaffle_ticklog [--seconds S] [--ticks N] [--at X,Y] [--times FILE] [--qt-defaults]\n",
            stderr);
        return 2;
    }
    if (!options.qtDefaults)
        UseQtEventLoop();  // as the shipped program does
    QApplication app(argc, argv);

    RaceWindow window{RandomSequence(kLongRaceSeed)};
    QTimer* raceTimer = RaceTimer(window);
    if (!raceTimer) {
        std::fputs("zaffle_ticklog: found no running race timer\n", stderr);
        return 1;
    }
    TickRecorder recorder(options);
    raceTimer->installEventFilter(&recorder);
    if (options.place)
        window.move(options.x, options.y);
    window.show();
    app.exec();

    const std::vector<std::int64_t>& times = recorder.times();
    if (!options.timesFile.empty()) {
        if (std::FILE* file = std::fopen(options.timesFile.c_str(), "w")) {
            for (std::int64_t time : times)
                std::fprintf(file, "%lld\n", static_cast<long long>(time - times.front()));
            std::fclose(file);
        }
    }
    const TickStatistics statistics = MeasureTicks(times, 50'000);
    const double intervals = times.size() > 1 ? static_cast<double>(times.size() - 1) : 1.0;
    std::printf("ticks=%zu span_ms=%.1f median_dev_us=%lld p99_dev_us=%lld max_dev_us=%lld drift_us=%lld "
                "race_still_on=%d cpu_per_tick_us=%.1f wakeups_per_tick=%.2f\n",
        times.size(), statistics.spanMicroseconds / 1000.0, static_cast<long long>(statistics.medianDeviation),
        static_cast<long long>(statistics.p99Deviation), static_cast<long long>(statistics.maxDeviation),
        static_cast<long long>(statistics.drift), window.form().Timer(1).enabled ? 1 : 0,
        static_cast<double>(recorder.cpuAtLast() - recorder.cpuAtFirst()) / intervals,
        static_cast<double>(recorder.wakeUps()) / intervals);
    return 0;
}
