/*
 * Exercises the toolkit under the windows: the life of a form, message boxes, the end of the
 * program, timers, drawn controls, and tool and status bars. ProbeForm counts its handler calls,
 * so a test can tell which handlers ran and how often. Time and random numbers come from
 * ui::Clock, which FakeClock steps by hand, so that animations and timers need no waiting.
 * cleanup() destroys the forms and resets the clock after each test, while handlers and hooks are
 * taken back by the test that set them. The last test sets up the whole application and must stay
 * last.
 */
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

namespace {

// A form that counts its handler calls and can refuse to unload.
class ProbeForm : public ui::Form
{
public:
    explicit ProbeForm(const QString &name = QStringLiteral("FrmProbe"))
        : ui::Form(name)
    {
    }
    int loads = 0;
    int activates = 0;
    int queries = 0;
    int unloads = 0;
    // Set by a test to make the matching handler refuse. QueryUnload runs first, so the counts
    // tell at which of the two stages an unload stopped.
    bool cancelQuery = false;
    bool cancelUnload = false;
    ui::UnloadMode lastMode = ui::UnloadMode::Code;

protected:
    void Form_Load() override { ++loads; }
    void Form_Activate() override { ++activates; }
    void Form_QueryUnload(bool &cancel, ui::UnloadMode mode) override
    {
        ++queries;
        lastMode = mode;
        cancel = cancelQuery;
    }
    void Form_Unload(bool &cancel) override
    {
        ++unloads;
        cancel = cancelUnload;
    }
};

// A second type with a name of its own, needed because form() and loadedForm() find forms by type.
class OtherForm : public ProbeForm
{
public:
    OtherForm()
        : ProbeForm(QStringLiteral("FrmOther"))
    {
    }
};

// Names come in the order of loading, and the tests rely on that order.
QStringList loadedNames()
{
    QStringList names;
    for (ui::Form *f : ui::Form::loadedForms())
        names << f->name();
    return names;
}

// Delivers the window system's queue and what it posted in turn.
void settle()
{
    // Handling one event can post another, so a single round might leave some behind.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Returns 0 when the call raises no ui::Error, so a missing error shows up as a wrong number.
// Other exceptions pass through.
int errorNumber(const std::function<void()> &call)
{
    try {
        call();
    } catch (const ui::Error &e) {
        return e.number();
    }
    return 0;
}

} // namespace

class TestUi : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void loadAndUnloadKeepTheLoadedList();
    void unloadCanBeCancelled_data();
    void unloadCanBeCancelled();
    void showLoadsOnceAndHiddenFormIsNotReloaded();
    void formTemplateGivesOneInstance();
    void modalShowGoesThroughTheHandler();
    void modalShowWaitsInARealLoopUntilHidden();
    void modalShowOfAVisibleFormFails();
    void closeBoxRunsQueryUnload();
    void windowActivationRunsActivateOncePerChange();
    void designSizeGivesTheInnerArea_data();
    void designSizeGivesTheInnerArea();
    void centreAndPlaceOnScreen();

    void msgBoxTitleAndAnswers_data();
    void msgBoxTitleAndAnswers();
    void msgBoxScriptRestoresPreviousHandler();

    void endRunsHooksAndHandlerButNoUnload();

    void timerFiresOnFakeClockSteps();
    void timersFireInTimeOrder();
    void timerSwitchedOffInItsTickStops();
    void fakeClockCrossesMidnight();
    void rndGivesScriptedValuesThenFixedSequence();

    void fxImageRevealEndsAfterSteps();
    void fxImageEffectZeroStopsReveal();
    void fxLabelFadesInOnStart();
    void lineDrawsBetweenItsEnds_data();
    void lineDrawsBetweenItsEnds();

    void pictureClipCells_data();
    void pictureClipCells();
    void pictureClipErrors();

    void twips_data();
    void twips();
    void fontMapping_data();
    void fontMapping();
    void coloursReadBack_data();
    void coloursReadBack();
    void focusOnHiddenOrDisabledFails_data();
    void focusOnHiddenOrDisabledFails();
    void focusReachesAVisibleBox();
    void pointerIsObservable();
    void menuEntries();
    void programDirDropsTrailingSlash_data();
    void programDirDropsTrailingSlash();

    void toolbarClicksAndGaps();
    void toolbarFollowsParentWidth();
    void statusBarPanels();
    void statusBarIndexOutOfRange();

    void commonDialogRoutesHelpAndPrinter();

    // Last: it sets the application up as the program does.
    void programEndsOnceNoFormIsLoaded();
};

void TestUi::cleanup()
{
    ui::testing::destroyAllForms();
    // Forms may be waiting for deferred deletion, which processEvents() does not carry out when
    // called outside a running event loop. Asking for that event type by name does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::Clock::reset();
}

void TestUi::loadAndUnloadKeepTheLoadedList()
{
    auto *a = new ProbeForm;
    auto *b = new OtherForm;
    // Making a form does not load it; Load() or Show() does.
    QVERIFY(ui::Form::loadedForms().isEmpty());
    a->Load();
    b->Load();
    // Loading twice must neither run Form_Load again nor add a second entry to the list.
    a->Load();
    QCOMPARE(a->loads, 1);
    QCOMPARE(loadedNames(), QStringList({ "FrmProbe", "FrmOther" }));
    QVERIFY(a->isLoadedForm());

    QVERIFY(a->Unload());
    // Read at once, without spinning the event loop.
    QCOMPARE(loadedNames(), QStringList({ "FrmOther" }));
    QCOMPARE(a->queries, 1);
    QCOMPARE(a->unloads, 1);
    QCOMPARE(a->lastMode, ui::UnloadMode::Code);
    QVERIFY(!a->isLoadedForm());
    QVERIFY(!a->isVisible());

    // An unloaded form leaves the list at once but lives on until its deferred deletion, which is
    // why its counters could still be read above.
    QPointer<ProbeForm> gone(a);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(gone.isNull());
}

void TestUi::unloadCanBeCancelled_data()
{
    QTest::addColumn<bool>("inQuery");
    QTest::addColumn<int>("unloadsRun");
    // A refusal in QueryUnload keeps Form_Unload from running, hence 0. A refusal in Form_Unload
    // comes after that handler has run once.
    QTest::newRow("query-unload") << true << 0;
    QTest::newRow("unload") << false << 1;
}

void TestUi::unloadCanBeCancelled()
{
    QFETCH(bool, inQuery);
    QFETCH(int, unloadsRun);
    auto *f = new ProbeForm;
    f->Show();
    (inQuery ? f->cancelQuery : f->cancelUnload) = true;
    QVERIFY(!f->Unload());
    QCOMPARE(f->unloads, unloadsRun);
    QVERIFY(f->isLoadedForm());
    QVERIFY(f->isVisible());
    QCOMPARE(loadedNames(), QStringList({ "FrmProbe" }));

    f->cancelQuery = f->cancelUnload = false;
    QVERIFY(f->Unload());
    QVERIFY(loadedNames().isEmpty());
}

void TestUi::showLoadsOnceAndHiddenFormIsNotReloaded()
{
    auto *f = new ProbeForm;
    QVERIFY(!f->isLoadedForm());
    f->Show();
    QCOMPARE(f->loads, 1);
    QVERIFY(f->isVisible());
    QCOMPARE(f->activates, 1);

    // Hide() ends the active state but not the loading: the next Show() activates the form again,
    // 1 to 2, while loads stays 1.
    f->Hide();
    QVERIFY(!f->isVisible());
    QVERIFY(f->isLoadedForm());
    f->Show();
    QCOMPARE(f->loads, 1);
    QVERIFY(f->isVisible());
    QCOMPARE(f->activates, 2);

    // Showing the form that is already the active one raises no second activation.
    f->Show();
    QCOMPARE(f->activates, 2);
}

void TestUi::formTemplateGivesOneInstance()
{
    QCOMPARE(ui::loadedForm<ProbeForm>(), nullptr);
    // form() makes the object without loading it, and loadedForm() does not report it before it is
    // loaded.
    ProbeForm *first = ui::form<ProbeForm>();
    QCOMPARE(ui::form<ProbeForm>(), first);
    QCOMPARE(ui::loadedForm<ProbeForm>(), nullptr);
    QVERIFY(!first->isLoadedForm());

    first->Show();
    QCOMPARE(ui::loadedForm<ProbeForm>(), first);
    QCOMPARE(ui::form<ProbeForm>(), first);
    QCOMPARE(ui::loadedForm<OtherForm>(), nullptr);

    QVERIFY(first->Unload());
    QCOMPARE(ui::loadedForm<ProbeForm>(), nullptr);
    ProbeForm *second = ui::form<ProbeForm>();
    // The first form still awaits its deletion, so its memory cannot have been reused, and a
    // different address proves a new object.
    QVERIFY(second != first);
    QCOMPARE(second->loads, 0);
}

void TestUi::modalShowGoesThroughTheHandler()
{
    ui::testing::ModalScript modal;
    bool sawItShown = false;
    // With a script in place the handler runs instead of a nested event loop, and Show() returns
    // when it is done. It has to hide or unload the form as a user would.
    modal.then([&](ui::Form *f) {
        sawItShown = f->isLoadedForm() && f->isVisible() && f->isModal();
        f->Unload();
    });
    auto *f = new ProbeForm;
    f->Show(ui::Modal::Modal);
    QVERIFY(sawItShown);
    QCOMPARE(f->loads, 1);
    QVERIFY(loadedNames().isEmpty());
    QCOMPARE(modal.shown(), QStringList({ "FrmProbe" }));

    // Hidden by the handler: it stays loaded and can be shown modeless afterwards.
    auto *g = new OtherForm;
    modal.then([](ui::Form *form) { form->Hide(); });
    g->Show(ui::Modal::Modal);
    QVERIFY(g->isLoadedForm());
    QVERIFY(!g->isVisible());
    // Hiding takes the modal state away too, so a later plain Show() is not modal.
    QVERIFY(!g->isModal());
    QCOMPARE(modal.shown(), QStringList({ "FrmProbe", "FrmOther" }));
}

void TestUi::modalShowWaitsInARealLoopUntilHidden()
{
    // No script is installed here, so Show() waits in a real loop. Had it returned at once, the
    // form would still be visible at the check that follows.
    auto *f = new ProbeForm;
    // A posted call, run by the nested loop: it can only happen while Show waits.
    QMetaObject::invokeMethod(
        f, [f] { f->Hide(); }, Qt::QueuedConnection);
    f->Show(ui::Modal::Modal);
    QVERIFY(!f->isVisible());
    QVERIFY(f->isLoadedForm());

    // The second way out: unloading ends the wait just as hiding does. The form was still loaded
    // from the first round.
    QMetaObject::invokeMethod(
        f, [f] { f->Unload(); }, Qt::QueuedConnection);
    f->Show(ui::Modal::Modal);
    QVERIFY(loadedNames().isEmpty());
}

void TestUi::modalShowOfAVisibleFormFails()
{
    ui::testing::ModalScript modal;
    auto *f = new ProbeForm;
    f->Show();
    // Refused with error 400 before the modal handler is reached, as the empty list of shown forms
    // confirms.
    QCOMPARE(errorNumber([f] { f->Show(ui::Modal::Modal); }), 400);
    QVERIFY(modal.shown().isEmpty());
}

void TestUi::closeBoxRunsQueryUnload()
{
    auto *f = new ProbeForm;
    f->Show();
    f->cancelQuery = true;
    // close() takes the same path as the window's close box: the handlers run with the mode
    // CloseBox, and a refusal makes it return false and keeps the window.
    QVERIFY(!f->close());
    QCOMPARE(f->queries, 1);
    QCOMPARE(f->lastMode, ui::UnloadMode::CloseBox);
    QVERIFY(f->isVisible());
    QVERIFY(f->isLoadedForm());

    f->cancelQuery = false;
    QVERIFY(f->close());
    QCOMPARE(f->queries, 2);
    QCOMPARE(f->unloads, 1);
    QVERIFY(loadedNames().isEmpty());
}

void TestUi::windowActivationRunsActivateOncePerChange()
{
    auto *a = new ProbeForm;
    auto *b = new OtherForm;
    a->Show();
    b->Show();
    // Show() runs Form_Activate itself, without waiting for the window system, whose own
    // activation events arrive later in settle() and must not count twice.
    QCOMPARE(a->activates, 1);
    QCOMPARE(b->activates, 1);
    // The window system's late activation of the form shown first does not count.
    settle();
    QCOMPARE(a->activates, 1);
    QCOMPARE(b->activates, 1);

    // One real change to each form takes both counts from 1 to 2; activating b a second time adds
    // nothing.
    QApplication::setActiveWindow(a);
    settle();
    QCOMPARE(a->activates, 2);
    QApplication::setActiveWindow(b);
    settle();
    QApplication::setActiveWindow(b);
    settle();
    QCOMPARE(b->activates, 2);

    // The form already active activated again (say, back from another program) is no change.
    QApplication::setActiveWindow(nullptr);
    settle();
    QApplication::setActiveWindow(b);
    settle();
    QCOMPARE(b->activates, 2);
    QCOMPARE(a->activates, 2);

    // Hiding the active form: the form activated next runs its handler.
    b->Hide();
    QApplication::setActiveWindow(a);
    settle();
    QCOMPARE(a->activates, 3);
}

void TestUi::designSizeGivesTheInnerArea_data()
{
    QTest::addColumn<bool>("menu");
    QTest::addColumn<bool>("frameless");
    QTest::addColumn<QSize>("inner");
    // 8475 x 5610 twips = 565 x 374 px outside.
    QTest::newRow("plain") << false << false << QSize(557, 347);
    // The plain window keeps 8 px of the width and 27 px of the height for its frame and caption;
    // the menu bar takes 20 px more, 347 - 20 = 327.
    QTest::newRow("menu bar") << true << false << QSize(557, 327);
    QTest::newRow("frameless") << false << true << QSize(565, 374);
}

void TestUi::designSizeGivesTheInnerArea()
{
    QFETCH(bool, menu);
    QFETCH(bool, frameless);
    QFETCH(QSize, inner);
    ProbeForm f;
    // The flags and the menu must be in place before setDesignSize(), because the inner area is
    // worked out from them.
    if (frameless)
        f.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    if (menu)
        f.menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    f.setDesignSize(8475, 5610);
    QCOMPARE(f.client()->size(), inner);
    // Qt's size() leaves out the window frame but includes the menu bar, which pushes the client
    // area down by its own height.
    const int menuHeight = menu ? f.menuBar()->height() : 0;
    QCOMPARE(f.size(), inner + QSize(0, menuHeight));
    QCOMPARE(f.client()->y(), menuHeight);

    // Still so once the window is up.
    f.Show();
    QCOMPARE(f.client()->size(), inner);
}

void TestUi::centreAndPlaceOnScreen()
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // One pixel is 15 twips, so the screen size in twips is 15 times that in pixels.
    QCOMPARE(ui::screenSizeTwips(), screen * 15);
    ProbeForm f;
    f.setDesignSize(6525, 2600); // 435 x 173 px
    f.centreOnScreen();
    // The factor applies to the space left beside the window, not to the screen. On a screen 1280
    // px wide, (1280 - 435) * 0.5 = 422.5 is rounded to 423.
    QCOMPARE(f.pos(),
        QPoint(qRound((screen.width() - 435) * 0.5), qRound((screen.height() - 173) * 0.5)));
    f.placeOnScreen(0.25, 0.9);
    QCOMPARE(f.pos(),
        QPoint(qRound((screen.width() - 435) * 0.25), qRound((screen.height() - 173) * 0.9)));
}

void TestUi::msgBoxTitleAndAnswers_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shownTitle");
    // 0 means that no answer is queued; the script then replies with OK or, for a Yes/No box, with
    // Yes.
    QTest::addColumn<int>("queued");
    QTest::addColumn<int>("reply");
    QTest::newRow("no title") << 0 << QString() << "Nerinミレア" << 0 << int(ui::vbOK);
    QTest::newRow("own title") << 48 << "エラーメッセージ"
                               << "エラーメッセージ" << 0 << int(ui::vbOK);
    QTest::newRow("yes/no default yes") << 36 << "確認メッセージ"
                                        << "確認メッセージ" << 0 << int(ui::vbYes);
    QTest::newRow("yes/no answered no")
        << 36 << QString() << "Nerinミレア" << int(ui::vbNo) << int(ui::vbNo);
}

void TestUi::msgBoxTitleAndAnswers()
{
    QFETCH(int, style);
    QFETCH(QString, title);
    QFETCH(QString, shownTitle);
    QFETCH(int, queued);
    QFETCH(int, reply);
    ui::testing::MsgBoxScript boxes;
    if (queued)
        boxes.answer(queued);
    const QString text = QStringLiteral("成績ファイルが見つかりません。\r\n初期設定をして下さい！");
    QCOMPARE(ui::MsgBox(text, style, title), reply);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, text);
    QCOMPARE(boxes.last().style, style);
    QCOMPARE(boxes.last().title, shownTitle);
}

void TestUi::msgBoxScriptRestoresPreviousHandler()
{
    // Stands for a handler set before the script. It must get no box while the script lives and
    // must be back in place once the block ends.
    int outer = 0;
    ui::setMsgBoxHandler([&outer](const QString &, int, const QString &) {
        ++outer;
        return int(ui::vbNo);
    });
    {
        ui::testing::MsgBoxScript inner;
        ui::MsgBox(QStringLiteral("a"));
        QCOMPARE(inner.count(), 1);
    }
    QCOMPARE(ui::MsgBox(QStringLiteral("b"), 36), int(ui::vbNo));
    QCOMPARE(outer, 1);
    // cleanup() does not reset this handler, and it refers to a local variable, so it has to go
    // before the test returns.
    ui::setMsgBoxHandler({});
    QVERIFY(!ui::msgBoxHandler());
}

void TestUi::endRunsHooksAndHandlerButNoUnload()
{
    auto *f = new ProbeForm;
    f->Show();
    QStringList order;
    const int first = ui::addShutdownHook([&order] { order << "db1"; });
    // A hook that throws must not keep the later ones from running: db2 is still expected, in the
    // order of registration.
    const int failing = ui::addShutdownHook([] { throw std::runtime_error("closing failed"); });
    const int second = ui::addShutdownHook([&order] { order << "db2"; });
    {
        // While the recorder lives, End() is counted and does not end the test program. Its
        // destructor clears the handler, as checked further down.
        ui::testing::EndRecorder ends;
        ui::End();
        QCOMPARE(ends.count(), 1);
    }
    // The hooks refer to the local list, so they must not stay registered beyond this test.
    ui::removeShutdownHook(first);
    ui::removeShutdownHook(failing);
    ui::removeShutdownHook(second);
    QCOMPARE(order, QStringList({ "db1", "db2" }));
    QCOMPARE(f->queries, 0);
    QCOMPARE(f->unloads, 0);
    QVERIFY(f->isLoadedForm());
    QVERIFY(!ui::endHandler());

    // Removed hooks no longer run.
    ui::testing::EndRecorder ends;
    ui::End();
    QCOMPARE(order.size(), 2);
}

void TestUi::timerFiresOnFakeClockSteps()
{
    ui::testing::FakeClock clock(QDateTime(QDate(2024, 4, 1), QTime(10, 0)));
    QObject owner;
    ui::Timer t(&owner);
    QSignalSpy ticks(&t, &ui::Timer::timer);
    t.setInterval(150);
    // Time that passes while the timer is off is not saved up: enabling it starts a new interval
    // of 150 ms.
    clock.step(300);
    QCOMPARE(ticks.count(), 0); // not enabled yet

    t.setEnabled(true);
    clock.step(450);
    QCOMPARE(ticks.count(), 3);
    // One millisecond short of the fourth interval brings no tick; the next millisecond completes
    // it.
    clock.step(149);
    QCOMPARE(ticks.count(), 3);
    clock.step(1);
    QCOMPARE(ticks.count(), 4);
    // The steps add up to 300 + 450 + 149 + 1 = 900 ms after 10:00, which is 36000 s.
    QCOMPARE(ui::Clock::secondsSinceMidnight(), 36000.0 + 0.9);

    t.setEnabled(false);
    clock.step(1000);
    QCOMPARE(ticks.count(), 4);

    // An interval of 0 means no ticks at all, unlike a QTimer, which would fire continuously.
    t.setInterval(0);
    t.setEnabled(true);
    clock.step(1000);
    QCOMPARE(ticks.count(), 4);
}

void TestUi::timersFireInTimeOrder()
{
    ui::testing::FakeClock clock;
    ui::Timer a(nullptr);
    ui::Timer b(nullptr);
    QStringList fired;
    connect(&a, &ui::Timer::timer, this,
        [&] { fired << QStringLiteral("a%1").arg(ui::Clock::now().msec()); });
    connect(&b, &ui::Timer::timer, this,
        [&] { fired << QStringLiteral("b%1").arg(ui::Clock::now().msec()); });
    a.setInterval(100);
    b.setInterval(150);
    a.setEnabled(true);
    b.setEnabled(true);
    // A single step runs the timers one by one, and inside each tick the clock shows the moment it
    // was due, not the end of the step. At 300 ms both are due, and a goes first.
    clock.step(300);
    QCOMPARE(fired, QStringList({ "a100", "b150", "a200", "a300", "b300" }));
}

void TestUi::timerSwitchedOffInItsTickStops()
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
    // The step has room for 33 ticks, so the timer must take notice of being switched off in the
    // middle of a step.
    clock.step(5000);
    QCOMPARE(ticks, 2);
}

void TestUi::fakeClockCrossesMidnight()
{
    ui::testing::FakeClock clock(QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59, 500)));
    QCOMPARE(ui::Clock::today(), QDate(2024, 3, 31));
    QCOMPARE(ui::Clock::secondsSinceMidnight(), 86399.5);
    // The date moves on while the seconds of the day drop from 86399.5 to 0.5. Code that takes
    // differences of this value has to reckon with that.
    clock.step(1000);
    QCOMPARE(ui::Clock::today(), QDate(2024, 4, 1));
    QCOMPARE(ui::Clock::now(), QTime(0, 0, 0, 500));
    QCOMPARE(ui::Clock::secondsSinceMidnight(), 0.5);
}

void TestUi::rndGivesScriptedValuesThenFixedSequence()
{
    ui::Clock::setRandomValues({ 0.25, 0.999 });
    QCOMPARE(ui::Clock::rnd(), 0.25);
    QCOMPARE(ui::Clock::rnd(), 0.999);
    std::vector<double> run;
    for (int i = 0; i < 1000; ++i) {
        const double r = ui::Clock::rnd();
        QVERIFY(r >= 0.0 && r < 1.0);
        run.push_back(r);
    }
    // The scripted values are used up before the fixed sequence begins. An empty list starts that
    // sequence over, so the same 1000 numbers must come again.
    ui::Clock::setRandomValues({});
    for (int i = 0; i < 1000; ++i)
        QCOMPARE(ui::Clock::rnd(), run[std::size_t(i)]);

    // Randomize seeds from the time of day: the same time gives the same sequence.
    ui::testing::FakeClock clock;
    ui::Clock::randomize();
    const double first = ui::Clock::rnd();
    ui::Clock::randomize();
    QCOMPARE(ui::Clock::rnd(), first);
    // A single millisecond is enough to give another seed and with it another first number.
    clock.step(1);
    ui::Clock::randomize();
    QVERIFY(ui::Clock::rnd() != first);
}

void TestUi::fxImageRevealEndsAfterSteps()
{
    ui::testing::FakeClock clock;
    QWidget window;
    window.resize(300, 200);
    ui::FXImage panel(&window);
    panel.setGeometry(0, 10, 200, 100);
    auto *inside = new QLabel(QStringLiteral("問 題"), &panel);
    window.show();
    QSignalSpy ended(&panel, &ui::FXImage::effectEnded);

    panel.setEffect(34);
    QCOMPARE(panel.effect(), 34);
    QVERIFY(panel.isRevealing());
    clock.step(ui::FXImage::RevealMs / 2);
    QCOMPARE(ended.count(), 0);
    // Half way the left half shows and the rest is still covered.
    QVERIFY(panel.childAt(150, 50) != inside);
    // The two halves add up to the full duration; the signal comes at the end and not before.
    clock.step(ui::FXImage::RevealMs / 2);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!panel.isRevealing());
    // With the reveal over, nothing lies on top of the label any more. effect() keeps its value,
    // as it names the effect and not whether it is running.
    QCOMPARE(panel.childAt(5, 5), inside);
    QCOMPARE(panel.effect(), 34);

    clock.step(5000);
    QCOMPARE(ended.count(), 1);

    // Set again, it plays again.
    panel.setEffect(34);
    clock.step(ui::FXImage::RevealMs);
    QCOMPARE(ended.count(), 2);
}

void TestUi::fxImageEffectZeroStopsReveal()
{
    ui::testing::FakeClock clock;
    ui::FXImage panel(nullptr);
    QSignalSpy ended(&panel, &ui::FXImage::effectEnded);
    panel.setEffect(34);
    clock.step(100);
    panel.setEffect(0);
    QVERIFY(!panel.isRevealing());
    clock.step(ui::FXImage::RevealMs);
    // Stopping is not ending: effectEnded is not sent, even after the full duration has gone by.
    QCOMPARE(ended.count(), 0);
    QCOMPARE(panel.effect(), 0);
}

void TestUi::lineDrawsBetweenItsEnds_data()
{
    QTest::addColumn<QLine>("ends"); // twips
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("on"); // pixels of the parent
    QTest::addColumn<QPoint>("off");
    // In pixels this bar runs from (24, 232) to (248, 232), as 3480 / 15 = 232. The point on it
    // lies between the ends, and the other 4 px below, clear of a width of 2.
    QTest::newRow("fraction bar") << QLine(360, 3480, 3720, 3480) << 2 << QPoint(100, 232)
                                  << QPoint(100, 236);
    // The side stands at x = 180 / 15 = 12 from y = 168 to 288, so x = 14 is already background.
    QTest::newRow("frame side") << QLine(180, 2520, 180, 4320) << 1 << QPoint(12, 200)
                                << QPoint(14, 200);
}

void TestUi::lineDrawsBetweenItsEnds()
{
    QFETCH(QLine, ends);
    QFETCH(int, width);
    QFETCH(QPoint, on);
    QFETCH(QPoint, off);
    QWidget parent;
    parent.resize(400, 400);
    // Gives the points beside the line a known colour to compare with.
    ui::setBackColor(&parent, ui::rgb(255, 255, 255));
    auto *line = new ui::Line(
        &parent, ends.x1(), ends.y1(), ends.x2(), ends.y2(), width, ui::rgb(0, 128, 128));
    QCOMPARE(line->ends(),
        QLine(ui::tw(ends.x1()), ui::tw(ends.y1()), ui::tw(ends.x2()), ui::tw(ends.y2())));
    // grab() paints the parent with its children even though the window is not shown.
    const QImage shot = parent.grab().toImage();
    QCOMPARE(shot.pixelColor(on), ui::rgb(0, 128, 128));
    QCOMPARE(shot.pixelColor(off), ui::rgb(255, 255, 255));
    // Clicks and the focus go to what lies under it.
    QVERIFY(line->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(line->focusPolicy(), Qt::NoFocus);
}

void TestUi::fxLabelFadesInOnStart()
{
    ui::testing::FakeClock clock;
    ui::FXLabel label;
    label.resize(200, 80);
    label.setColor1(ui::rgb(255, 0, 255));
    label.setColor2(ui::rgb(255, 0, 0));
    label.setCaption(QStringLiteral("クオネ"));
    // Set twice on purpose: the later caption must replace the earlier one.
    label.setCaption(QStringLiteral("ルクサ"));
    label.setEffectValue(QStringLiteral("Shadow"), 0);
    label.setEffectValue(QStringLiteral("Speed"), 7);
    QCOMPARE(label.caption(), QStringLiteral("ルクサ"));
    QCOMPARE(label.color1(), QColor(255, 0, 255));
    QCOMPARE(label.effectValue(QStringLiteral("Shadow")), 0);
    // Outline was not set, so this reads its preset value and shows that setting other names
    // leaves it alone.
    QCOMPARE(label.effectValue(QStringLiteral("Outline")), 2);
    QCOMPARE(label.effectValue(QStringLiteral("Speed")), 7);

    label.start();
    QCOMPARE(label.opacity(), 0.0);
    clock.step(ui::FXLabel::FadeMs / 2);
    // The limits are wide, as the fade moves in steps and need not stand at exactly one half.
    QVERIFY(label.opacity() > 0.3 && label.opacity() < 0.7);
    // Together the steps make one and a half times the fade, so the opacity must also stop at 1.0.
    clock.step(ui::FXLabel::FadeMs);
    QCOMPARE(label.opacity(), 1.0);

    // The caption is drawn: some pixel differs from an empty label.
    label.setPicture(QPixmap());
    const QImage drawn = label.grab().toImage();
    label.setCaption(QString());
    QVERIFY(label.grab().toImage() != drawn);
}

void TestUi::pictureClipCells_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("colour");
    // Cells are counted along the rows from 0: index = row * 3 + column, so row 1, column 1 is 1 *
    // 3 + 1 = 4.
    QTest::newRow("0: column 0, row 0") << 0 << QColor(255, 0, 0);
    QTest::newRow("2: column 2, row 0") << 2 << QColor(0, 0, 255);
    QTest::newRow("3: column 0, row 1") << 3 << QColor(255, 255, 0);
    QTest::newRow("4: column 1, row 1") << 4 << QColor(0, 255, 255);
    QTest::newRow("5: column 2, row 1") << 5 << QColor(255, 0, 255);
}

namespace {

// Six cells of 30 x 30 in 3 columns by 2 rows, each one colour.
QString writeSixCells(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("cells.svg"));
    // The file closes when this function returns, so its content is complete before PictureClip
    // opens it.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="60">
<rect x="0" y="0" width="30" height="30" fill="#ff0000"/>
<rect x="30" y="0" width="30" height="30" fill="#00ff00"/>
<rect x="60" y="0" width="30" height="30" fill="#0000ff"/>
<rect x="0" y="30" width="30" height="30" fill="#ffff00"/>
<rect x="30" y="30" width="30" height="30" fill="#00ffff"/>
<rect x="60" y="30" width="30" height="30" fill="#ff00ff"/>
</svg>)");
    return path;
}

} // namespace

void TestUi::pictureClipCells()
{
    QFETCH(int, index);
    QFETCH(QColor, colour);
    QTemporaryDir dir;
    // 90 x 60 px in 3 columns and 2 rows give cells of 30 x 30.
    const ui::PictureClip clip(writeSixCells(dir), 3, 2, QSize(90, 60));
    const QImage cell = clip.graphicCell(index).toImage();
    QCOMPARE(cell.size(), QSize(30, 30));
    // Points near two opposite corners show that the cell is cut in the right place, while staying
    // clear of the edge, where colours might blend.
    QCOMPARE(cell.pixelColor(2, 2), colour);
    QCOMPARE(cell.pixelColor(27, 27), colour);
}

void TestUi::pictureClipErrors()
{
    QTemporaryDir dir;
    const ui::PictureClip clip(writeSixCells(dir), 3, 2, QSize(90, 60));
    // The six cells have the indexes 0 to 5, so -1 and 6 lie just outside. The missing file is
    // reported by the constructor, before a cell is asked for.
    QCOMPARE(errorNumber([&] { clip.graphicCell(-1); }), 380);
    QCOMPARE(errorNumber([&] { clip.graphicCell(6); }), 380);
    QCOMPARE(errorNumber([&] {
        ui::PictureClip(dir.filePath(QStringLiteral("none.svg")), 3, 2, QSize(90, 60));
    }),
        481);
}

void TestUi::twips_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("0") << 0 << 0;
    // 7 / 15 = 0.47 rounds to 0 and 8 / 15 = 0.53 rounds to 1, so tw() rounds to the nearest pixel
    // and does not cut off.
    QTest::newRow("7 rounds down") << 7 << 0;
    QTest::newRow("8 rounds up") << 8 << 1;
    QTest::newRow("15") << 15 << 1;
    QTest::newRow("630") << 630 << 42;
    QTest::newRow("8475") << 8475 << 565;
    QTest::newRow("negative") << -15 << -1;
}

void TestUi::twips()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(ui::tw(twips), pixels);
    QWidget parent;
    QWidget child(&parent);
    ui::place(&child, twips, 120, 915, 375);
    // place() converts position and size alike: 120 / 15 = 8, 915 / 15 = 61 and 375 / 15 = 25.
    QCOMPARE(child.geometry(), QRect(pixels, 8, 61, 25));
}

void TestUi::fontMapping_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("family");
    QTest::newRow("mincho") << "ＭＳ 明朝"
                            << "IPAMincho";
    QTest::newRow("gothic") << "ＭＳ ゴシック"
                            << "IPAGothic";
    QTest::newRow("p-mincho") << "ＭＳ Ｐ明朝"
                              << "IPAPMincho";
    QTest::newRow("p-gothic") << "ＭＳ Ｐゴシック"
                              << "IPAPGothic";
    // A face without an entry of its own falls back to the proportional gothic.
    QTest::newRow("other face") << "ＦＡ ぽぽる"
                                << "IPAPGothic";
}

void TestUi::fontMapping()
{
    QFETCH(QString, face);
    QFETCH(QString, family);
    const QFont f = ui::font(face, 11.25, true, true);
    QCOMPARE(f.family(), family);
    QCOMPARE(f.pointSizeF(), 11.25);
    QVERIFY(f.bold());
    QVERIFY(f.italic());
    // The face is really there, not a substitute.
    QCOMPARE(QFontInfo(f).family(), family);
    // Bold is off unless asked for.
    QVERIFY(!ui::font(face, 9).bold());
}

void TestUi::coloursReadBack_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("label") << "label";
    QTest::newRow("line edit") << "edit";
    QTest::newRow("button") << "button";
}

void TestUi::coloursReadBack()
{
    QFETCH(QString, kind);
    // Qt keeps the background of a label, an edit box and a button under different palette roles,
    // so each kind is tried.
    std::unique_ptr<QWidget> w;
    if (kind == QLatin1String("label"))
        w = std::make_unique<QLabel>();
    else if (kind == QLatin1String("edit"))
        w = std::make_unique<QLineEdit>();
    else
        w = std::make_unique<QPushButton>();
    ui::setBackColor(w.get(), ui::rgb(255, 255, 0));
    ui::setForeColor(w.get(), ui::rgb(0, 80, 0));
    QCOMPARE(ui::backColor(w.get()), QColor(255, 255, 0));
    QCOMPARE(ui::foreColor(w.get()), QColor(0, 80, 0));
    QVERIFY(w->autoFillBackground());
    // A new background must leave the text colour as it was.
    ui::setBackColor(w.get(), ui::rgb(255, 255, 255));
    QCOMPARE(ui::backColor(w.get()), QColor(255, 255, 255));
    QCOMPARE(ui::foreColor(w.get()), QColor(0, 80, 0));
}

void TestUi::focusOnHiddenOrDisabledFails_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("windowShown");
    // Each row gives one reason why the box cannot take the focus, with the others ruled out.
    QTest::newRow("hidden box") << true << false << true;
    QTest::newRow("disabled box") << false << true << true;
    QTest::newRow("window not shown") << false << false << false;
}

void TestUi::focusOnHiddenOrDisabledFails()
{
    QFETCH(bool, hidden);
    QFETCH(bool, disabled);
    QFETCH(bool, windowShown);
    QWidget window;
    auto *box = new QLineEdit(&window);
    box->setHidden(hidden);
    box->setDisabled(disabled);
    if (windowShown)
        window.show();
    try {
        ui::setFocusTo(box);
        // Reached if setFocusTo() returns normally; QFAIL then leaves the test, so the missing
        // error is not overlooked.
        QFAIL("no error raised");
    } catch (const ui::Error &e) {
        QCOMPARE(e.number(), 5);
        QVERIFY(!e.text().isEmpty());
    }
    QVERIFY(!box->hasFocus());
}

namespace {

class FocusWatch : public QObject
{
public:
    int in = 0;
    int out = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            ++in;
        else if (e->type() == QEvent::FocusOut)
            ++out;
        // Returning false lets the event go on to the widget, so that watching does not change the
        // focus.
        return false;
    }
};

} // namespace

void TestUi::focusReachesAVisibleBox()
{
    QWidget other;
    other.show();
    // Another window is active at first, so setFocusTo() has to activate the box's window as well;
    // hasFocus() is false in an inactive window.
    QApplication::setActiveWindow(&other);
    QWidget window;
    auto *first = new QLineEdit(&window);
    auto *second = new QLineEdit(&window);
    FocusWatch watch;
    first->installEventFilter(&watch);
    window.show();
    ui::setFocusTo(first);
    QVERIFY(first->hasFocus());
    // Exactly one FocusIn: handlers that hang on the focus must not run twice.
    QCOMPARE(watch.in, 1);
    ui::setFocusTo(second);
    QVERIFY(second->hasFocus());
    QCOMPARE(watch.out, 1);
}

void TestUi::pointerIsObservable()
{
    QWidget window;
    QCOMPARE(ui::pointer(&window), ui::Pointer::Normal);
    ui::setPointer(&window, ui::Pointer::Hourglass);
    QCOMPARE(ui::pointer(&window), ui::Pointer::Hourglass);
    // The number is part of the contract and must stay 11, apart from the Qt cursor it is mapped
    // to.
    QCOMPARE(int(ui::pointer(&window)), 11);
    QCOMPARE(window.cursor().shape(), Qt::WaitCursor);
    ui::setPointer(&window, ui::Pointer::Normal);
    QCOMPARE(ui::pointer(&window), ui::Pointer::Normal);
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
}

void TestUi::menuEntries()
{
    QMenu menu;
    QAction *entry = ui::addMenuEntry(&menu, QStringLiteral("終了(&X)"));
    QAction *rule = ui::addMenuEntry(&menu, QStringLiteral("-"));
    // Only the text "-" makes a separator; an empty text gives an ordinary entry.
    QAction *empty = ui::addMenuEntry(&menu, QString());
    QCOMPARE(entry->text(), QStringLiteral("終了(&X)"));
    QVERIFY(!entry->isSeparator());
    QVERIFY(rule->isSeparator());
    QVERIFY(!empty->isSeparator());
    QCOMPARE(menu.actions().size(), 3);
}

void TestUi::programDirDropsTrailingSlash_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("reported");
    QTest::newRow("folder") << "/opt/nerin"
                            << "/opt/nerin";
    QTest::newRow("trailing slash") << "/opt/nerin/"
                                    << "/opt/nerin";
    // The root keeps its slash, as nothing would be left without it.
    QTest::newRow("root") << "/"
                          << "/";
}

void TestUi::programDirDropsTrailingSlash()
{
    QFETCH(QString, given);
    QFETCH(QString, reported);
    ui::setProgramDir(given);
    QCOMPARE(ui::programDir(), reported);
    // An empty folder brings back the default, the folder of the executable, and also undoes the
    // setting for the tests that follow.
    ui::setProgramDir(QString());
    QCOMPARE(ui::programDir(), QCoreApplication::applicationDirPath());
}

void TestUi::toolbarClicksAndGaps()
{
    QWidget window;
    window.resize(560, 400);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    const QList<QIcon> images { QIcon(red), QIcon(red), QIcon(red) };
    ui::Toolbar bar(&window, images, 630);
    // Image 0 makes a gap, and other numbers pick an icon counting from 1. Gaps count as buttons,
    // so here 1 and 4 are gaps and 2, 3 and 5 are real buttons.
    bar.addButton(0);
    bar.addButton(1, QStringLiteral("ﾌﾟﾚｲﾔｰの登録"));
    bar.addButton(2, QStringLiteral("成績の保存"));
    bar.addButton(0);
    bar.addButton(3, QStringLiteral("採点"));
    bar.setButtonEnabled(5, false);
    bar.setButtonEnabled(4, true); // a gap stays without action
    window.show();
    QCOMPARE(bar.buttonCount(), 5);
    QCOMPARE(bar.height(), 42);
    // Button numbers run from 1 to buttonCount(), and a number outside gives a null pointer, so 0
    // and 6 are tried.
    QCOMPARE(bar.button(0), nullptr);
    QCOMPARE(bar.button(6), nullptr);
    QCOMPARE(bar.button(2)->toolTip(), QStringLiteral("ﾌﾟﾚｲﾔｰの登録"));
    QVERIFY(bar.isGap(1) && bar.isGap(4) && !bar.isGap(2));
    QVERIFY(bar.button(1)->icon().isNull());

    QSignalSpy clicks(&bar, &ui::Toolbar::buttonClick);
    // Of the four clicks one counts: 1 and 4 are gaps and 5 is disabled. The signal carries the
    // button's number, 3.
    QTest::mouseClick(bar.button(3), Qt::LeftButton);
    QTest::mouseClick(bar.button(1), Qt::LeftButton);
    QTest::mouseClick(bar.button(4), Qt::LeftButton);
    QTest::mouseClick(bar.button(5), Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).toInt(), 3);

    bar.setButtonEnabled(5, true);
    QTest::mouseClick(bar.button(5), Qt::LeftButton);
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(clicks.at(1).at(0).toInt(), 5);
}

void TestUi::toolbarFollowsParentWidth()
{
    QWidget window;
    window.resize(300, 200);
    ui::Toolbar bar(&window, {}, 630);
    ui::StatusBar status(&window, 360);
    QCOMPARE(bar.geometry(), QRect(0, 0, 300, 42));
    // The status bar sits at the bottom: 360 twips are 24 px, and 200 - 24 = 176. In the taller
    // window it moves to 300 - 24 = 276.
    QCOMPARE(status.geometry(), QRect(0, 176, 300, 24));
    window.resize(500, 300);
    // Qt holds back the resize event of a hidden widget until it is shown, so the second check has
    // to come after this.
    window.show();
    QCOMPARE(bar.geometry(), QRect(0, 0, 500, 42));
    QCOMPARE(status.geometry(), QRect(0, 276, 500, 24));
}

void TestUi::statusBarPanels()
{
    ui::testing::FakeClock clock(QDateTime(QDate(2024, 4, 1), QTime(9, 5, 30)));
    QWidget window;
    window.resize(560, 400);
    ui::StatusBar bar(&window, 360);
    // A new bar already has one empty panel, so the first addPanel() returns 2.
    QCOMPARE(bar.panelCount(), 1);
    QCOMPARE(bar.panelText(1), QString());
    QCOMPARE(bar.addPanel(), 2);
    QCOMPARE(bar.addPanel(), 3);
    bar.setPanelStyle(1, ui::StatusBar::PanelStyle::Date);
    bar.setPanelStyle(2, ui::StatusBar::PanelStyle::Time);
    const QString text = QStringLiteral(" 問題作成ﾎﾞﾀﾝを押して下さい！");
    bar.setPanelText(3, text);
    bar.setPanelAutoSize(3, true);
    window.show();

    QCOMPARE(bar.panelText(1), QStringLiteral("2024/04/01"));
    QCOMPARE(bar.panelText(2), QStringLiteral("9:05"));
    QCOMPARE(bar.panelText(3), text);
    // The labels come in the order they were made, so panel 3 is at index 2. With automatic size
    // it must be wide enough for its whole text.
    auto *third = bar.findChildren<QLabel *>().at(2);
    QVERIFY(third->width() >= third->fontMetrics().horizontalAdvance(text));

    // 9:05:30 plus 30 s is 9:06:00, so the time panel has to follow the clock by itself. The hour
    // has no leading zero.
    clock.step(30000);
    QCOMPARE(bar.panelText(2), QStringLiteral("9:06"));
    bar.setPanelText(3, QStringLiteral(" 正解です。"));
    QCOMPARE(bar.panelText(3), QStringLiteral(" 正解です。"));
}

void TestUi::statusBarIndexOutOfRange()
{
    QWidget window;
    ui::StatusBar bar(&window, 360);
    // The only panel is number 1, so 0 and 2 lie just outside; writing and reading raise the same
    // error.
    QCOMPARE(errorNumber([&] { bar.setPanelText(0, QStringLiteral("x")); }), 35600);
    QCOMPARE(errorNumber([&] { bar.panelText(2); }), 35600);
}

void TestUi::commonDialogRoutesHelpAndPrinter()
{
    ui::CommonDialog dialog(nullptr);
    dialog.setHelpFile(QStringLiteral("/opt/nerin/nerinchem.hlp"));
    dialog.setHelpCommand(261);
    {
        // Without a handler the help engine takes the call and reports the missing file.
        ui::testing::MsgBoxScript boxes;
        dialog.showHelp();
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().text.contains(QStringLiteral("/opt/nerin/nerinchem.hlp")));
        QCOMPARE(boxes.last().style, 48);
        QCOMPARE(boxes.last().title, QStringLiteral("Nerinミレア"));
    }
    QString file;
    int command = 0;
    ui::setHelpHandler([&](const QString &f, int c) {
        file = f;
        command = c;
    });
    int printerSetups = 0;
    ui::setPrinterSetupHandler([&] { ++printerSetups; });
    // Catches the box that showHelp() would bring up if it passed the handler by; none is expected
    // at the end.
    ui::testing::MsgBoxScript boxes;
    dialog.showHelp();
    dialog.showPrinter();
    // Both handlers refer to local variables and have to be taken away before the test ends.
    ui::setHelpHandler({});
    ui::setPrinterSetupHandler({});
    QCOMPARE(file, QStringLiteral("/opt/nerin/nerinchem.hlp"));
    QCOMPARE(command, 261);
    QCOMPARE(printerSetups, 1);
    QCOMPARE(boxes.count(), 0);
}

namespace {

class QuitWatch : public QObject
{
public:
    bool quit = false;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == qApp && e->type() == QEvent::Quit)
            quit = true;
        // The event is only noted and goes on to the application, so a quit still takes effect.
        return false;
    }
};

} // namespace

void TestUi::programEndsOnceNoFormIsLoaded()
{
    ui::initApplication(*qApp);
    QCOMPARE(QApplication::font().family(), QStringLiteral("IPAPGothic"));
    // Qt's print and file dialogs come in Japanese.
    QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("印刷"));
    // Runs the program's event loop until a zero-delay guard, which comes after the posted events;
    // true when no quit was asked for meanwhile.
    const auto keptRunning = [] {
        QuitWatch watch;
        qApp->installEventFilter(&watch);
        // Ends the loop through exit(), which sends no Quit event, so the guard is not mistaken
        // for the program ending itself.
        QTimer::singleShot(0, &watch, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        return !watch.quit;
    };

    auto *a = new ProbeForm;
    QPointer<ui::Form> b = new OtherForm;
    a->Show();
    b->Show();
    // b is still loaded, so unloading a must not end the program.
    a->Unload();
    QVERIFY(keptRunning());
    // Leaving the loop destroys the forms still made.
    QVERIFY(b.isNull());
    QVERIFY(ui::Form::liveForms().isEmpty());

    // A form shown right after the last one was unloaded keeps the program going.
    auto *c = new ProbeForm;
    c->Show();
    // For a moment no form is loaded. The program must not decide to end right here, as the next
    // form follows in the same turn.
    c->Unload();
    (new OtherForm)->Show();
    QVERIFY(keptRunning());

    auto *d = new ProbeForm;
    d->Show();
    // This time nothing follows, so the loop must see a quit request before the guard.
    d->Unload();
    QVERIFY(!keptRunning());

    // Switches the ending off again once the checks are done, so it does not act on what follows.
    ui::detail::setEndWhenNoForms(false);
}

QTEST_MAIN(TestUi)
#include "tst_ui.moc"
