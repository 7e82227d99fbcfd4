// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// Renders moments of one seeded show into a PNG (or a PPM, by the file's
// suffix), one scene under the other,
// through ScenePainter, the window's own painting code, on Qt's offscreen
// platform: no display needed. README.md's picture is made with it:
//
//     zaffle_show_picture docs/zaffle.png <seed> <moment>...
//
// The seed stands for the seconds since midnight the program would seed
// with. A moment is the simulated milliseconds since start-up, or a phase
// (race, celebration, laps, finale) and how many of its ticks have run, as
// in celebration+4: the package's and README's pictures name theirs so, and
// show the same part of the show whatever its rules make its times. The tool
// first prints when the phases of that show begin. With one moment only, the
// picture is that scene alone, window-sized: the package's screenshots are
// made so.
#include "app/MessageColour.h"
#include "app/ScenePainter.h"
#include "phases/Phases.h"
#include "phases/SimulatedClock.h"
#include "scene/RandomSequence.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QString>

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr QSize kScene(Form1::clientWidth, Form1::clientHeight);
constexpr int kGap = 8;

// The times at which the celebration, the laps and the finale begin.
void PrintPhases(float seed)
{
    Form1 form{RandomSequence(seed)};
    SimulatedClock clock{form};
    int phase = CurrentPhase(form);
    std::printf("seed %g: %s from 0 ms", static_cast<double>(seed), PhaseName(phase));
    while (phase < 4 && clock.step() != 0) {
        if (CurrentPhase(form) != phase) {
            phase = CurrentPhase(form);
            std::printf(", %s from %lld ms", PhaseName(phase), static_cast<long long>(clock.now()));
        }
    }
    std::printf("\n");
}

// A time in the show: ms since start-up, or ticks of a phase's timer since
// that phase began.
struct Moment {
    std::int64_t ms = 0;
    int phase = 0;  // timer 1 to 4; 0 for a time in ms
    int ticks = 0;
};

std::optional<Moment> ReadMoment(const QString& text)
{
    static constexpr std::array<const char*, 4> kPhases{"race", "celebration", "laps", "finale"};
    bool isNumber = false;
    const QString phase = text.section(QLatin1Char('+'), 0, 0);
    for (int timer = 1; timer <= 4; ++timer) {
        if (phase != QLatin1String(kPhases[timer - 1]))
            continue;
        const QString ticks = text.section(QLatin1Char('+'), 1);
        const int count = ticks.isEmpty() ? 0 : ticks.toInt(&isNumber);
        if (!ticks.isEmpty() && (!isNumber || count < 0))
            return std::nullopt;
        return Moment{0, timer, count};
    }
    const qlonglong ms = text.toLongLong(&isNumber);
    if (!isNumber || ms < 0)
        return std::nullopt;
    return Moment{ms, 0, 0};
}

// Runs the show to the moment; false when the show has left it behind or
// its phase ends before that many ticks.
bool RunTo(SimulatedClock& clock, const Form1& form, const Moment& moment)
{
    if (moment.phase == 0) {
        if (moment.ms < clock.now())
            return false;
        clock.runUntil(moment.ms);
        return true;
    }
    while (CurrentPhase(form) != moment.phase) {
        if (CurrentPhase(form) > moment.phase || clock.step() == 0)
            return false;
    }
    for (int ticks = 0; ticks < moment.ticks;) {
        if (CurrentPhase(form) != moment.phase)
            return false;
        ticks += clock.step() == moment.phase ? 1 : 0;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    if (argc < 4) {
        std::fputs("usage: zaffle_show_picture <out.png|out.ppm> <seed> <moment>...\n", stderr);
        return 2;
    }
    bool isNumber = false;
    const float seed = QString::fromLocal8Bit(argv[2]).toFloat(&isNumber);
    if (!isNumber) {
        std::fprintf(stderr, "zaffle_show_picture: not a seed: %s\n", argv[2]);
        return 2;
    }
    std::vector<Moment> moments;
    for (int i = 3; i < argc; ++i) {
        const std::optional<Moment> moment = ReadMoment(QString::fromLocal8Bit(argv[i]));
        if (!moment) {
            std::fprintf(stderr, "zaffle_show_picture: a moment is milliseconds or <phase>[+<ticks>]: %s\n", argv[i]);
            return 2;
        }
        moments.push_back(*moment);
    }
    PrintPhases(seed);

    Form1 form{RandomSequence(seed)};
    SimulatedClock clock{form};
    const QColor textColour = MessageStartColour(QGuiApplication::palette());
    const int count = static_cast<int>(moments.size());
    // Each scene in a thin grey frame, so its white ground shows on a white
    // page; a window's picture has the window's own edge instead.
    const int frame = count == 1 ? 0 : 1;
    QImage sheet(kScene.width() + 2 * frame, count * (kScene.height() + 2 * frame) + (count - 1) * kGap,
                 QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter sheetPainter(&sheet);
    for (int i = 0; i < count; ++i) {
        if (!RunTo(clock, form, moments[i])) {
            std::fprintf(stderr, "zaffle_show_picture: this show has no moment %s after the one before\n", argv[3 + i]);
            return 1;
        }
        std::printf("%lld ms: %s\n", static_cast<long long>(clock.now()), PhaseName(CurrentPhase(form)));
        QImage scene;
        PaintScene(scene, form, textColour);
        const QPoint at(0, i * (kScene.height() + 2 * frame + kGap));
        sheetPainter.fillRect(QRect(at, kScene + QSize(2 * frame, 2 * frame)), QColor(160, 160, 160));
        sheetPainter.drawImage(at + QPoint(frame, frame), scene);
    }
    sheetPainter.end();
    // In the format the file's suffix names: the web page's tests read PPM,
    // which takes no unfiltering.
    if (!sheet.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "zaffle_show_picture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
