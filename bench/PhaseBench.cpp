// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The rules alone: one tick of each phase, a whole show in simulated time,
// and whether a finale tick costs more the longer the show has run.
#include "bench/ShowStates.h"
#include "phases/Phases.h"
#include "phases/SimulatedClock.h"
#include "scene/RandomSequence.h"

#include <benchmark/benchmark.h>

namespace {

// One tick of the phase that timer `timerNumber` drives, again and again.
// When the phase ends the show goes back to the phase's first tick; that
// copy costs about as much as one tick and comes once in 20 (celebration)
// to 634 (race) ticks.
void PhaseTick(benchmark::State& state, int timerNumber)
{
    const Form1 start = ShowInPhase(timerNumber);
    Form1 form = start;
    for (auto _ : state) {
        TickTimer(form, timerNumber);
        if (!form.Timer(timerNumber).enabled)
            form = start;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(PhaseTick, race, 1);
BENCHMARK_CAPTURE(PhaseTick, celebration, 2);
BENCHMARK_CAPTURE(PhaseTick, victoryLaps, 3);
BENCHMARK_CAPTURE(PhaseTick, finale, 4);

// From the start up to and including the 1,000th finale tick, every timer
// fired in due order without waiting.
void WholeShowTo1000thFinaleTick(benchmark::State& state)
{
    std::int64_t ticks = 0;
    for (auto _ : state) {
        Form1 form{RandomSequence(kLongRaceSeed)};
        SimulatedClock clock(form);
        for (int finaleTicks = 0; finaleTicks < 1000; ++ticks) {
            if (clock.step() == 4)
                ++finaleTicks;
        }
        benchmark::DoNotOptimize(clock.now());
    }
    state.SetItemsProcessed(ticks);
    state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks) / static_cast<double>(state.iterations()));
}
BENCHMARK(WholeShowTo1000thFinaleTick)->Unit(benchmark::kMicrosecond);

// 1,000 finale ticks from finale tick range(0) on: ticks 101 to 1,100
// against 100,001 to 101,000. The time per tick must not grow.
void FinaleTicksFrom(benchmark::State& state)
{
    constexpr int kRun = 1000;
    const Form1 start = ShowAfterFinaleTicks(static_cast<int>(state.range(0)));
    Form1 form = start;
    int ticks = 0;
    for (auto _ : state) {
        FinaleTick(form);
        if (++ticks == kRun) {
            form = start;
            ticks = 0;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FinaleTicksFrom)->Arg(100)->Arg(100'000);

}  // namespace
