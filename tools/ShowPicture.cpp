// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// Renders moments of one seeded show into a PNG, one scene under the other,
// through ScenePainter, the window's own painting code, on Qt's offscreen
// platform: no display needed. README.md's picture is made with it:
//
//     zaffle_show_picture docs/zaffle.png <seed> <ms> <ms> <ms>
//
// The seed stands for the seconds since midnight the program would seed
// with; each time is the simulated milliseconds since start-up. The tool
// first prints when the phases of that show begin, to help choose times.
// With one time only, the picture is that scene alone, window-sized: the
// package's screenshots are made so.
#include "app/MessageColour.h"
#include "app/ScenePainter.h"
#include "phases/Phases.h"
#include "phases/SimulatedClock.h"
#include "scene/RandomSequence.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QString>

#include <cstdint>
#include <cstdio>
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

}  // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    if (argc < 4) {
        std::fputs("usage: zaffle_show_picture <out.png> <seed> <ms>...\n", stderr);
        return 2;
    }
    bool isNumber = false;
    const float seed = QString::fromLocal8Bit(argv[2]).toFloat(&isNumber);
    if (!isNumber) {
        std::fprintf(stderr, "zaffle_show_picture: not a seed: %s\n", argv[2]);
        return 2;
    }
    std::vector<std::int64_t> times;
    for (int i = 3; i < argc; ++i) {
        const qlonglong t = QString::fromLocal8Bit(argv[i]).toLongLong(&isNumber);
        if (!isNumber || t < 0 || (!times.empty() && t < times.back())) {
            std::fprintf(stderr, "zaffle_show_picture: times must be ascending milliseconds: %s\n", argv[i]);
            return 2;
        }
        times.push_back(t);
    }
    PrintPhases(seed);

    Form1 form{RandomSequence(seed)};
    SimulatedClock clock{form};
    ScenePainter scenePainter(MessageStartColour(QGuiApplication::palette()));
    const int count = static_cast<int>(times.size());
    // Each scene in a thin grey frame, so its white ground shows on a white
    // page; a window's picture has the window's own edge instead.
    const int frame = count == 1 ? 0 : 1;
    QImage sheet(kScene.width() + 2 * frame, count * (kScene.height() + 2 * frame) + (count - 1) * kGap,
                 QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter sheetPainter(&sheet);
    for (int i = 0; i < count; ++i) {
        clock.runUntil(times[i]);
        std::printf("%lld ms: %s\n", static_cast<long long>(times[i]), PhaseName(CurrentPhase(form)));
        scenePainter.layOutMessage(form.lblWinMessage);
        QImage scene(kScene, QImage::Format_RGB32);
        {
            QPainter painter(&scene);
            scenePainter.paint(painter, form, QRegion(scene.rect()));
        }
        const QPoint at(0, i * (kScene.height() + 2 * frame + kGap));
        sheetPainter.fillRect(QRect(at, kScene + QSize(2 * frame, 2 * frame)), QColor(160, 160, 160));
        sheetPainter.drawImage(at + QPoint(frame, frame), scene);
    }
    sheetPainter.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "zaffle_show_picture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
