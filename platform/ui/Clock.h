#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <vector>

namespace ui::Clock {

// The time of day and the pseudo-random generator, as one service that tests can set and step.

double secondsSinceMidnight(); // with fractions of a second
QDate today();
QTime now();

void randomize(); // seeds the generator from the time of day
double rnd(); // 0 <= r < 1

// Switches to a fake clock standing at start; from then on only step() moves it and drives
// every ui::Timer.
void setFake(const QDateTime &start);
bool isFake();
// Advances the fake clock; every timer tick that falls due is fired in time order (timers due at
// the same moment in the order they were switched on). Ignored on the real clock.
void step(int milliseconds);
// The next rnd() results, then a generator with a fixed seed.
void setRandomValues(std::vector<double> values);
// Back to the real clock; pending random values are dropped and the generator gets its fixed seed.
void reset();

} // namespace ui::Clock
