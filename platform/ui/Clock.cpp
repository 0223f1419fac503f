/*
 * Serves the time and random numbers from one shared state, created on first use. Under the fake
 * clock the time is start plus elapsed milliseconds; step() moves it and fires the registered
 * timers itself, while setFake() and reset() rearm them after the switch. Random numbers come from
 * the queued values first, then from the generator.
 */
#include "ui/Clock.h"

#include "Detail.h"

#include <QList>

#include <cmath>
#include <deque>
#include <random>

namespace ui {

namespace {

    constexpr std::uint64_t FixedSeed = 1;

    struct ClockState
    {
        bool fake = false;
        QDateTime start;
        qint64 elapsed = 0;
        QList<Timer *> timers;
        quint64 order = 0;
        std::mt19937_64 generator { FixedSeed };
        std::deque<double> values;
    };

    ClockState &state()
    {
        static ClockState s;
        return s;
    }

    QDateTime current()
    {
        if (state().fake)
            return state().start.addMSecs(state().elapsed);
        return QDateTime::currentDateTime();
    }

    void rearmAll()
    {
        for (Timer *t : state().timers)
            detail::TimerAccess::rearm(*t);
    }

} // namespace

void detail::registerTimer(Timer *t)
{
    state().timers.append(t);
}

void detail::unregisterTimer(Timer *t)
{
    state().timers.removeAll(t);
}

qint64 detail::fakeElapsed()
{
    return state().elapsed;
}

quint64 detail::nextTimerOrder()
{
    return ++state().order;
}

namespace Clock {

    double secondsSinceMidnight()
    {
        return current().time().msecsSinceStartOfDay() / 1000.0;
    }

    QDate today()
    {
        return current().date();
    }

    QTime now()
    {
        return current().time();
    }

    void randomize()
    {
        // Seeds with the milliseconds since midnight, 3600250 at 01:00:00.250, so a fake clock
        // makes the sequence repeatable.
        state().generator.seed(std::uint64_t(std::llround(secondsSinceMidnight() * 1000.0)));
    }

    double rnd()
    {
        auto &s = state();
        // Queued values go out as given, without a range check, and leave the generator where it
        // was.
        if (!s.values.empty()) {
            const double v = s.values.front();
            s.values.pop_front();
            return v;
        }
        // 53 random bits scaled below 1: never 1.0, unlike some uniform_real_distribution builds.
        return double(s.generator() >> 11) * 0x1.0p-53;
    }

    void setFake(const QDateTime &start)
    {
        auto &s = state();
        s.fake = true;
        s.start = start;
        s.elapsed = 0;
        // Last, so that the timers rearm with the new clock already in place.
        rearmAll();
    }

    bool isFake()
    {
        return state().fake;
    }

    void step(int milliseconds)
    {
        auto &s = state();
        if (!s.fake || milliseconds < 0)
            return;
        const qint64 target = s.elapsed + milliseconds;
        for (;;) {
            // Looked up afresh each round: a tick may switch timers on or off, or delete them.
            Timer *next = nullptr;
            for (Timer *t : s.timers) {
                // A timer without a positive interval is skipped: its due time would never move on
                // and the loop would not end.
                if (!t->isEnabled() || t->interval() <= 0 || detail::TimerAccess::due(*t) > target)
                    continue;
                if (!next || detail::TimerAccess::due(*t) < detail::TimerAccess::due(*next)
                    || (detail::TimerAccess::due(*t) == detail::TimerAccess::due(*next)
                        && detail::TimerAccess::order(*t) < detail::TimerAccess::order(*next)))
                    next = t;
            }
            if (!next)
                break;
            // Both times are set before the tick, so the handler reads the moment it was due and
            // next is not touched once it may be deleted. Timers of 300 and 500 ms, first due
            // then, tick at 300, 500, 600, 900 and 1000 in step(1000).
            s.elapsed = detail::TimerAccess::due(*next);
            detail::TimerAccess::due(*next) += next->interval();
            emit next->timer();
        }
        s.elapsed = target;
    }

    void setRandomValues(std::vector<double> values)
    {
        auto &s = state();
        s.values.assign(values.begin(), values.end());
        s.generator.seed(FixedSeed);
    }

    void reset()
    {
        auto &s = state();
        s.fake = false;
        s.elapsed = 0;
        s.values.clear();
        s.generator.seed(FixedSeed);
        rearmAll();
    }

} // namespace Clock
} // namespace ui
