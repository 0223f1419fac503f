// The clock, the timers on it and the random generator.
#include "ui/Clock.h"
#include "ui/CommonDialog.h"
#include "ui/Detail.h"
#include "ui/Error.h"
#include "ui/FXImage.h"
#include "ui/FXLabel.h"
#include "ui/Form.h"
#include "ui/Line.h"
#include "ui/MsgBox.h"
#include "ui/PictureClip.h"
#include "ui/Program.h"
#include "ui/StatusBar.h"
#include "ui/Testing.h"
#include "ui/Timer.h"
#include "ui/Toolbar.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "StandIns.h"

// Drives the clock, the timers and the random generator through a fake clock, so that no test
// waits for real time. A test builds a FakeClock, steps it by milliseconds, and the due timers
// fire inside the step call, which lets the counts be checked right after it. Clock and generator
// state is shared by the whole process, so cleanup resets it between tests.
class TestClock : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void timerFiresOnFakeClockSteps();
    void timersFireInTimeOrder();
    void timerSwitchedOffInItsTickStops();
    void fakeClockCrossesMidnight();
    void rndGivesScriptedValuesThenFixedSequence();
};

// Flushing the deferred deletes makes objects released with deleteLater go now, before the clock
// is reset, rather than during the next test.
void TestClock::cleanup()
{
    ui::testing::destroyAllForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::Clock::reset();
}

void TestClock::timerFiresOnFakeClockSteps()
{
    ui::testing::FakeClock clock(QDateTime(QDate(2024, 4, 1), QTime(10, 0)));
    QObject owner;
    ui::Timer t(&owner);
    QSignalSpy ticks(&t, &ui::Timer::timer);
    t.setInterval(150);
    clock.step(300);
    QCOMPARE(ticks.count(), 0); // not enabled yet

    t.setEnabled(true);
    // With an interval of 150, ticks fall at 150, 300 and 450, so the end of a step counts as
    // inside it. The 300 ms stepped while the timer was off earn no tick.
    clock.step(450);
    QCOMPARE(ticks.count(), 3);
    clock.step(149);
    QCOMPARE(ticks.count(), 3);
    // 149 + 1 completes the fourth period: a part of an interval carries over from one step to the
    // next.
    clock.step(1);
    QCOMPARE(ticks.count(), 4);
    // 10:00 is 36000 seconds, and the steps so far add up to 300 + 450 + 149 + 1 = 900 ms.
    QCOMPARE(ui::Clock::secondsSinceMidnight(), 36000.0 + 0.9);

    t.setEnabled(false);
    clock.step(1000);
    QCOMPARE(ticks.count(), 4);

    // An interval of 0 means no ticks, even for an enabled timer.
    t.setInterval(0);
    t.setEnabled(true);
    clock.step(1000);
    QCOMPARE(ticks.count(), 4);
}

void TestClock::timersFireInTimeOrder()
{
    ui::testing::FakeClock clock;
    ui::Timer a(nullptr);
    ui::Timer b(nullptr);
    QStringList fired;
    // The handlers read the clock in the tick, so it must stand at the due time and not yet at the
    // end of the step.
    connect(&a, &ui::Timer::timer, this,
        [&] { fired << QStringLiteral("a%1").arg(ui::Clock::now().msec()); });
    connect(&b, &ui::Timer::timer, this,
        [&] { fired << QStringLiteral("b%1").arg(ui::Clock::now().msec()); });
    a.setInterval(100);
    b.setInterval(150);
    a.setEnabled(true);
    b.setEnabled(true);
    clock.step(300);
    // At 300 both timers are due, and a comes before b.
    QCOMPARE(fired, QStringList({ "a100", "b150", "a200", "a300", "b300" }));
}

void TestClock::timerSwitchedOffInItsTickStops()
{
    ui::testing::FakeClock clock;
    ui::Timer t(nullptr);
    int ticks = 0;
    connect(&t, &ui::Timer::timer, this, [&] {
        if (++ticks == 2)
            t.setEnabled(false);
    });
    t.setInterval(150);
    t.setEnabled(true);
    // 5000 ms hold 33 periods of 150; those after the second must be dropped inside the same step.
    clock.step(5000);
    QCOMPARE(ticks, 2);
}

void TestClock::fakeClockCrossesMidnight()
{
    ui::testing::FakeClock clock(QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59, 500)));
    QCOMPARE(ui::Clock::today(), QDate(2024, 3, 31));
    QCOMPARE(ui::Clock::secondsSinceMidnight(), 86399.5);
    // 500 ms finish the day and 500 ms run into the next, so date and time must change together.
    clock.step(1000);
    QCOMPARE(ui::Clock::today(), QDate(2024, 4, 1));
    QCOMPARE(ui::Clock::now(), QTime(0, 0, 0, 500));
    QCOMPARE(ui::Clock::secondsSinceMidnight(), 0.5);
}

void TestClock::rndGivesScriptedValuesThenFixedSequence()
{
    ui::Clock::setRandomValues({ 0.25, 0.999 });
    QCOMPARE(ui::Clock::rnd(), 0.25);
    QCOMPARE(ui::Clock::rnd(), 0.999);
    // Once the two scripted values are used up, the generator goes on with its own sequence.
    std::vector<double> run;
    for (int i = 0; i < 1000; ++i) {
        const double r = ui::Clock::rnd();
        QVERIFY(r >= 0.0 && r < 1.0);
        run.push_back(r);
    }
    // An empty script also rewinds that sequence, so the same 1000 numbers come again.
    ui::Clock::setRandomValues({});
    for (int i = 0; i < 1000; ++i)
        QCOMPARE(ui::Clock::rnd(), run[std::size_t(i)]);

    // Randomize seeds from the time of day: the same time gives the same sequence.
    ui::testing::FakeClock clock;
    ui::Clock::randomize();
    const double first = ui::Clock::rnd();
    ui::Clock::randomize();
    QCOMPARE(ui::Clock::rnd(), first);
    // One millisecond is enough to give another seed.
    clock.step(1);
    ui::Clock::randomize();
    QVERIFY(ui::Clock::rnd() != first);
}

QTEST_MAIN(TestClock)
#include "tst_clock.moc"
