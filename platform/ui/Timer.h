#pragma once

#include <QObject>

#include <memory>

class QTimer;

namespace ui {

namespace detail {
    struct TimerAccess;
}

// Raises timer() every interval (ms) while enabled and the interval is above 0. On the real clock a
// QTimer drives it; on the fake clock only Clock::step does. Changing the interval or switching it
// on starts a new interval.
class Timer : public QObject
{
    Q_OBJECT
public:
    explicit Timer(QObject *parent);
    ~Timer() override;

    void setInterval(int ms);
    int interval() const { return m_interval; }
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }

signals:
    void timer();

private:
    friend struct detail::TimerAccess;
    void rearm();

    int m_interval = 0;
    bool m_enabled = false;
    QTimer *m_real = nullptr; // child
    qint64 m_due = 0; // fake clock: msecs of the next tick
    quint64 m_order = 0; // fake clock: when it was switched on, for ties
};

} // namespace ui
