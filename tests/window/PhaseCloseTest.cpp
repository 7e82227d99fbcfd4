// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// Closing the window in each phase of the show ends the event loop and leaves
// no timer running. The close comes from the running event loop, with the
// window's real timers due around it, through QWindow::close(): the platform
// delivers it as the close event it makes of a window manager's request
// (WM_DELETE_WINDOW on X11).
#include "RaceWindowTestSeam.h"
#include "phases/Phases.h"
#include "scene/RandomSequence.h"

#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

struct PhaseCase {
    const char* name;
    int timer;  // the phase's timer, 1 to 4
    int ticksInto;
};

const PhaseCase kPhaseCases[] = {
    {"Race", 1, 30},
    {"CelebrationBlinkingOff", 2, 7},
    {"CelebrationBlinkingOn", 2, 8},
    {"VictoryLaps", 3, 120},
    {"Finale", 4, 25},
};

void PrintTo(const PhaseCase& phase, std::ostream* out)
{
    *out << phase.name;
}

// Runs the window's own tick handler for whichever timer is enabled, as its
// timers would, until the phase's timer has ticked ticksInto times.
void BringToPhase(RaceWindow& window, const PhaseCase& phase)
{
    int ticksInPhase = 0;
    for (int tick = 0; tick < 10000; ++tick) {
        const int timer = CurrentPhase(window.form());
        if (timer == phase.timer && ticksInPhase == phase.ticksInto)
            return;
        ticksInPhase += timer == phase.timer ? 1 : 0;
        RaceWindowTestSeam::runTick(window, timer);
    }
}

class PhaseCloseTest : public testing::TestWithParam<PhaseCase> {};

TEST_P(PhaseCloseTest, ClosingEndsTheEventLoopAndStopsEveryTimer)
{
    const PhaseCase& phase = GetParam();
    RaceWindow window{RandomSequence(12345.7f)};
    // On screen first: the real timers start with the first frame.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    BringToPhase(window, phase);
    ASSERT_EQ(CurrentPhase(window.form()), phase.timer) << "the show is not in the wanted phase";
    ASSERT_TRUE(RaceWindowTestSeam::anyTimerActive(window));

    // Queued, not delivered here: the event loop below handles it, with the
    // window's real timers due around it. A tick that runs before the close
    // is harmless; none may run after it.
    QMetaObject::invokeMethod(&window, [&window] { window.close(); }, Qt::QueuedConnection);

    // Only a guard against a loop that never ends; a passing run ends at once.
    bool hung = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&hung] {
        hung = true;
        QGuiApplication::exit(2);
    });
    guard.start(60000);
    const int exitCode = QGuiApplication::exec();
    guard.stop();

    EXPECT_FALSE(hung) << "closing the window did not end the event loop";
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(RaceWindowTestSeam::anyTimerActive(window)) << "a timer still runs after the window closed";
}

INSTANTIATE_TEST_SUITE_P(Phases, PhaseCloseTest, testing::ValuesIn(kPhaseCases),
    [](const testing::TestParamInfo<PhaseCase>& info) { return std::string(info.param.name); });

}  // namespace
