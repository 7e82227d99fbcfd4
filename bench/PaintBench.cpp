// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// Painting what one tick changed into a QImage through ScenePainter, as the
// window's paint handler does (at ratio 1).
#include "app/ScenePainter.h"
#include "bench/ShowStates.h"
#include "phases/Phases.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <benchmark/benchmark.h>

namespace {

struct TickToPaint {
    Form1 form;
    QRegion changed;
};

// The first race tick that moves a cat: its old and its new square.
TickToPaint RaceTickThatMovesACat()
{
    Form1 form = ShowInPhase(1);
    for (;;) {
        const auto before = form.cats;
        RaceTick(form);
        const CatPicture& cat = form.imgCat(form.currentCat);
        const CatPicture& was = before[form.currentCat - 1];
        if (cat.Left != was.Left)
            return {form, QRegion(CatRect(was)) + CatRect(cat)};
    }
}

// The second blink: the line in a new colour, the message back in a new size
// and colour.
TickToPaint CelebrationTickThatShowsTheMessage()
{
    Form1 form = ShowInPhase(2);
    CelebrationTick(form);
    CelebrationTick(form);
    return {form, QRegion(FinishRect(form.Finish)) + LabelRect(form.lblWinMessage)};
}

void PaintTickRegion(benchmark::State& state, TickToPaint (*tickToPaint)())
{
    const TickToPaint tick = tickToPaint();
    ScenePainter scenePainter(Qt::black);
    scenePainter.layOutMessage(tick.form.lblWinMessage);
    // The format of the window's backing store on a 24-bit X screen.
    QImage image(Form1::clientWidth, Form1::clientHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state) {
        QPainter painter(&image);
        scenePainter.paint(painter, tick.form, tick.changed);
    }
    std::int64_t pixels = 0;
    for (const QRect& rect : tick.changed)
        pixels += static_cast<std::int64_t>(rect.width()) * rect.height();
    state.counters["pixels"] = benchmark::Counter(static_cast<double>(pixels));
}
BENCHMARK_CAPTURE(PaintTickRegion, raceTick, RaceTickThatMovesACat);
BENCHMARK_CAPTURE(PaintTickRegion, celebrationTick, CelebrationTickThatShowsTheMessage);

// Laying the message out again, which a celebration tick does on every
// second blink and no race tick does.
void LayOutMessage(benchmark::State& state)
{
    Form1 form = ShowInPhase(2);
    CelebrationTick(form);
    CelebrationTick(form);
    ScenePainter scenePainter(Qt::black);
    for (auto _ : state)
        scenePainter.layOutMessage(form.lblWinMessage);
}
BENCHMARK(LayOutMessage);

}  // namespace
