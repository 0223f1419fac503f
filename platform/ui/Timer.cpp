/*
 * Emits timer() from a QTimer on the real clock; on a fake clock it stops the QTimer and only
 * records when the next tick is due.
 */
#include "ui/Timer.h"

#include "Detail.h"
#include "ui/Clock.h"

#include <QTimer>

namespace ui {

Timer::Timer(QObject *parent)
    : QObject(parent)
    , m_real(new QTimer(this))
{
    connect(m_real, &QTimer::timeout, this, &Timer::timer);
    detail::registerTimer(this);
}

Timer::~Timer()
{
    detail::unregisterTimer(this);
}

void Timer::setInterval(int ms)
{
    m_interval = ms;
    rearm();
}

void Timer::setEnabled(bool on)
{
    // Switching on a timer that is already on must not restart its interval.
    if (on == m_enabled)
        return;
    m_enabled = on;
    rearm();
}

void Timer::rearm()
{
    const bool running = m_enabled && m_interval > 0;
    if (Clock::isFake()) {
        m_real->stop();
        if (running) {
            // With 5000 ms elapsed and an interval of 1000, the tick is due at 6000.
            m_due = detail::fakeElapsed() + m_interval;
            m_order = detail::nextTimerOrder();
        }
        return;
    }
    if (running)
        m_real->start(m_interval);
    else
        m_real->stop();
}

} // namespace ui
