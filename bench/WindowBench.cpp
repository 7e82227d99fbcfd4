// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The real window's whole tick on the offscreen platform: the phase, the
// timers brought in step, the changed rectangles found and painted into the
// backing store. Without a window system there is no flush to the screen;
// bench/measure.sh and bench/callgrind.sh measure that part.
#include "app/RaceWindow.h"
#include "bench/ShowStates.h"
#include "phases/Phases.h"
#include "scene/RandomSequence.h"

#include <QGuiApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class PaintCounter : public QObject {
public:
    std::int64_t paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

std::unique_ptr<RaceWindow> ShownWindow(PaintCounter& counter)
{
    auto window = std::make_unique<RaceWindow>(RandomSequence(kLongRaceSeed));
    window->show();
    QGuiApplication::processEvents();
    window->installEventFilter(&counter);
    return window;
}

// Runs the show's ticks in its own order until `timerNumber` has ticked
// `ticks` times (0: until it is enabled). Each tick paints what it changed.
void Advance(RaceWindow& window, int timerNumber, int ticks)
{
    while (CurrentPhase(window.form()) != timerNumber)
        window.runTick(CurrentPhase(window.form()));
    for (int tick = 0; tick < ticks; ++tick)
        window.runTick(timerNumber);
}

void ReportPaints(benchmark::State& state, const PaintCounter& counter)
{
    state.counters["paints/tick"] =
        benchmark::Counter(static_cast<double>(counter.paints) / static_cast<double>(state.iterations()));
}

void WindowRaceTick(benchmark::State& state)
{
    PaintCounter counter;
    auto window = ShownWindow(counter);
    counter.paints = 0;
    for (auto _ : state) {
        window->runTick(1);
        if (!window->form().Timer(1).enabled) {
            state.PauseTiming();
            const std::int64_t paints = counter.paints;
            window = ShownWindow(counter);
            counter.paints = paints;
            state.ResumeTiming();
        }
    }
    ReportPaints(state, counter);
}
BENCHMARK(WindowRaceTick);

// Kept out of line so that callgrind can count one lap tick's instructions,
// its paint included, apart from the setting up (README.md, "Benchmarks").
[[gnu::noinline]] void RunLapTick(RaceWindow& window)
{
    window.runTick(3);
}

// The 225 victory laps of kLongRaceSeed's show, which cat 1 wins: its lap
// runs through the message's box, so a lap tick repaints part of the message.
void WindowLapTick(benchmark::State& state)
{
    PaintCounter counter;
    auto window = ShownWindow(counter);
    Advance(*window, 3, 0);
    counter.paints = 0;
    for (auto _ : state) {
        RunLapTick(*window);
        if (!window->form().Timer(3).enabled) {
            state.PauseTiming();
            const std::int64_t paints = counter.paints;
            window = ShownWindow(counter);
            Advance(*window, 3, 0);
            counter.paints = paints;
            state.ResumeTiming();
        }
    }
    ReportPaints(state, counter);
}
BENCHMARK(WindowLapTick)->Iterations(225);

// 5,000 finale ticks of the window from finale tick range(0) on: ticks 101
// to 5,100 against 100,001 to 105,000. The time per tick must not grow.
void WindowFinaleTicksFrom(benchmark::State& state)
{
    PaintCounter counter;
    auto window = ShownWindow(counter);
    Advance(*window, 4, static_cast<int>(state.range(0)));
    counter.paints = 0;
    for (auto _ : state) {
        window->runTick(4);
    }
    ReportPaints(state, counter);
}
BENCHMARK(WindowFinaleTicksFrom)->Arg(100)->Arg(100'000)->Iterations(5000)->Repetitions(10)->ReportAggregatesOnly();

}  // namespace
