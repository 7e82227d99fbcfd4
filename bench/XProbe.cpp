// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// Starts a program on the X display named by $DISPLAY and watches its windows
// from outside, the way they reach the screen: when the first one is mapped,
// when it is first painted, then every rectangle painted into it, with the
// program's CPU time and context switches at that moment. bench/measure.sh
// drives it.
//
// usage: zaffle_xprobe [--seconds S] [--frames FILE] -- program [args...]
//   Without --seconds it stops as soon as the first paint is seen; with it,
//   it watches S seconds more.
//   --frames FILE gets one line per painted rectangle: microseconds since
//   start, CPU nanoseconds and context switches so far (all threads), x, y,
//   width, height.
//   Prints one line of name=value pairs, then ends the program.
#include "bench/SchedulerCount.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

SchedulerCount CountSoFar(qint64 pid)
{
    return SchedulerCountSoFar(std::to_string(pid));
}

int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;  // a window gone before we watched it is no fault of ours
}

struct Rectangle {
    std::int64_t at;
    SchedulerCount count;
    int x, y, width, height;
};

class Probe {
public:
    Probe(Display* display, int damageEvent, double seconds) : display_(display), damageEvent_(damageEvent),
        watchFor_(static_cast<std::int64_t>(seconds * 1e6)), notifier_(ConnectionNumber(display), QSocketNotifier::Read)
    {
        XSetErrorHandler(IgnoreErrors);
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XSync(display_, False);
        rectangles_.reserve(1 << 16);
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { readEvents(); });
        QObject::connect(&program_, &QProcess::finished, [this] { QCoreApplication::exit(); });
        QObject::connect(&neverPainted_, &QTimer::timeout, [this] { QCoreApplication::exit(); });
        neverPainted_.start(30'000);
    }

    bool start(const QStringList& command)
    {
        program_.setStandardInputFile(QProcess::nullDevice());
        program_.setStandardOutputFile(QProcess::nullDevice());
        program_.setStandardErrorFile(QProcess::nullDevice());
        start_ = Clock::now();
        program_.start(command.first(), command.mid(1));
        return program_.waitForStarted();
    }

    // The figures, and the program ended. Returns whether it was painted.
    bool report(const char* framesFile)
    {
        const std::int64_t end = microseconds();
        const bool exited = program_.state() == QProcess::NotRunning;
        const qint64 pid = program_.processId();
        SchedulerCount atEnd{-1, -1};
        if (!exited) {
            atEnd = CountSoFar(pid);
            stop();
        }
        const SchedulerCount atFirstPaint = rectangles_.empty() ? SchedulerCount{-1, -1} : rectangles_.front().count;
        std::printf("pid=%lld mapped_ms=%.1f painted_ms=%.1f end_ms=%.1f exited_early=%d cpu_first_paint_ns=%lld "
                    "cpu_end_ns=%lld switches_first_paint=%lld switches_end=%lld rectangles=%zu\n",
            static_cast<long long>(pid), mapped_ / 1000.0, painted_ / 1000.0, end / 1000.0, exited ? 1 : 0,
            static_cast<long long>(atFirstPaint.cpuNanoseconds), static_cast<long long>(atEnd.cpuNanoseconds),
            static_cast<long long>(atFirstPaint.switches), static_cast<long long>(atEnd.switches), rectangles_.size());
        if (std::FILE* file = framesFile ? std::fopen(framesFile, "w") : nullptr) {
            for (const Rectangle& r : rectangles_)
                std::fprintf(file, "%lld %lld %lld %d %d %d %d\n", static_cast<long long>(r.at),
                    static_cast<long long>(r.count.cpuNanoseconds), static_cast<long long>(r.count.switches), r.x,
                    r.y, r.width, r.height);
            std::fclose(file);
        }
        return painted_ >= 0;
    }

private:
    std::int64_t microseconds() const
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_).count();
    }

    // Xlib may have queued events while we talked to the server, so the
    // queue is emptied whole each time the connection has news.
    void readEvents()
    {
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            handle(event, microseconds());
        }
    }

    void handle(const XEvent& event, std::int64_t at)
    {
        if (event.type == CreateNotify && painted_ < 0) {
            // Watch every window the program creates before it first paints.
            windows_.insert(event.xcreatewindow.window);
            XDamageCreate(display_, event.xcreatewindow.window, XDamageReportRawRectangles);
            XFlush(display_);
        } else if (event.type == MapNotify && mapped_ < 0 && windows_.count(event.xmap.window)) {
            mapped_ = at;
        } else if (event.type == damageEvent_ + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (!windows_.count(damage.drawable))
                return;
            if (painted_ < 0) {
                painted_ = at;
                neverPainted_.stop();
                // Without a watch, the first paint is all there is to see.
                QTimer::singleShot(watchFor_ / 1000, Qt::PreciseTimer, [] { QCoreApplication::exit(); });
            }
            // One reading per frame: rectangles that come within 2 ms of the
            // last reading share it.
            if (rectangles_.empty() || at - rectangles_.back().at > 2000)
                count_ = CountSoFar(program_.processId());
            rectangles_.push_back({at, count_, damage.area.x, damage.area.y, damage.area.width, damage.area.height});
        }
    }

    // SIGTERM, and SIGKILL a second later: oneko's SIGTERM handler calls Xlib
    // and can deadlock on Xlib's own lock.
    void stop()
    {
        program_.terminate();
        if (!program_.waitForFinished(1000)) {
            program_.kill();
            program_.waitForFinished();
        }
    }

    Display* display_;
    int damageEvent_;
    std::int64_t watchFor_;
    QSocketNotifier notifier_;
    QProcess program_;
    QTimer neverPainted_;
    Clock::time_point start_;
    std::set<Window> windows_;
    std::vector<Rectangle> rectangles_;
    SchedulerCount count_;
    std::int64_t mapped_ = -1;
    std::int64_t painted_ = -1;
};

int Usage()
{
    std::fputs("usage: zaffle_xprobe [--seconds S] [--frames FILE] -- program [args...]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    double seconds = 0;
    const char* framesFile = nullptr;
    QStringList command;
    for (int i = 1; i < argc && command.isEmpty(); ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--seconds") == 0 && hasValue)
            seconds = std::strtod(argv[++i], nullptr);
        else if (std::strcmp(argv[i], "--frames") == 0 && hasValue)
            framesFile = argv[++i];
        else if (std::strcmp(argv[i], "--") == 0 && hasValue)
            command = QCoreApplication::arguments().mid(i + 1);
        else
            return Usage();
    }
    if (command.isEmpty())
        return Usage();

    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fputs("zaffle_xprobe: no X display with the DAMAGE extension\n", stderr);
        return 1;
    }
    const int status = [&] {
        Probe probe(display, damageEvent, seconds);
        if (probe.start(command))
            app.exec();
        return probe.report(framesFile) ? 0 : 1;
    }();
    XCloseDisplay(display);
    return status;
}
