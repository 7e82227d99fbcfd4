// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

struct Form1;

// The four phases of the show, each the tick of its own timer. A phase ends
// within one of its ticks by disabling its timer and enabling the next one.

// One turn of the race (Timer1): a random cat runs, scratches or naps; the
// first cat past the finish line wins and the celebration starts.
void RaceTick(Form1& form);

// One blink of the win celebration (Timer2): the finish line flashes a new
// colour and the message blinks in random sizes and colours; the last blink
// (kCelebrationBlinks) sends the winner back to the left edge for its laps.
void CelebrationTick(Form1& form);

// One step of the winner's victory laps (Timer3): kVictoryLaps laps, the
// first at kFirstLapSpeed pixels a tick and each kLapSpeedUp faster; then the
// winner is tired and the finale starts.
void VictoryLapTick(Form1& form);

// One breath of the tired winner's sleep (Timer4): the sleeping frames
// alternate, the message changes colour and every tick comes kFinaleSlowing
// later than the one before, for as long as the window stays open.
void FinaleTick(Form1& form);

// Runs the tick of timer 1 to 4: the race, the celebration, the victory laps
// or the finale.
void TickTimer(Form1& form, int timerNumber);

// The phase under way, as the number of its timer (1 to 4): the one timer
// enabled between ticks. 0 when none is, or more than one.
int CurrentPhase(const Form1& form);

// "race", "celebration", "victory laps" or "finale" for timer 1 to 4; "none"
// for 0.
const char* PhaseName(int timerNumber);
