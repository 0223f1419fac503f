// Forms: loading, unloading, modal showing, activation, design size and place, the end of the
// program.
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

// Checks the life of a form from making through loading, showing and hiding to unloading, with
// probe forms that count how often their handlers run. Loading is separate from making, hiding
// keeps a form loaded, and unloading takes it off the list at once while the object itself is
// destroyed later. Modal showing is tested both through a scripted handler and in a real nested
// event loop. The list of forms, the clock and the rule that ends the program are shared by all
// tests, so cleanup clears the forms and the clock after each one.
class TestForm : public QObject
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
    void programEndsOnceNoFormIsLoaded();
};

void TestForm::cleanup()
{
    // Tests leave forms made with new behind, so these go first. The deferred deletes are then
    // sent by hand, as no event loop runs between tests.
    ui::testing::destroyAllForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::Clock::reset();
}

void TestForm::loadAndUnloadKeepTheLoadedList()
{
    auto *a = new ProbeForm;
    auto *b = new OtherForm;
    // Making a form does not load it; it joins the list when Load is called.
    QVERIFY(ui::Form::loadedForms().isEmpty());
    a->Load();
    b->Load();
    // Loading a loaded form does nothing: its handler has run once and its place in the list is
    // unchanged.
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

    // The counters above could still be read because unloading just schedules the deletion.
    // Sending the deferred deletes destroys the form, and the guarded pointer turns null.
    QPointer<ProbeForm> gone(a);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(gone.isNull());
}

void TestForm::unloadCanBeCancelled_data()
{
    QTest::addColumn<bool>("inQuery");
    QTest::addColumn<int>("unloadsRun");
    // A cancel in the query stops before the unload handler, which therefore runs 0 times. In the
    // other row the handler itself cancels, so it has run once.
    QTest::newRow("query-unload") << true << 0;
    QTest::newRow("unload") << false << 1;
}

void TestForm::unloadCanBeCancelled()
{
    QFETCH(bool, inQuery);
    QFETCH(int, unloadsRun);
    auto *f = new ProbeForm;
    // The conditional yields the member itself, so the assignment sets whichever flag the row asks
    // for.
    f->Show();
    (inQuery ? f->cancelQuery : f->cancelUnload) = true;
    QVERIFY(!f->Unload());
    QCOMPARE(f->unloads, unloadsRun);
    QVERIFY(f->isLoadedForm());
    QVERIFY(f->isVisible());
    QCOMPARE(loadedNames(), QStringList({ "FrmProbe" }));

    // A refused unload leaves no trace: with the flags cleared the same form unloads normally.
    f->cancelQuery = f->cancelUnload = false;
    QVERIFY(f->Unload());
    QVERIFY(loadedNames().isEmpty());
}

void TestForm::showLoadsOnceAndHiddenFormIsNotReloaded()
{
    auto *f = new ProbeForm;
    QVERIFY(!f->isLoadedForm());
    f->Show();
    QCOMPARE(f->loads, 1);
    QVERIFY(f->isVisible());
    QCOMPARE(f->activates, 1);

    // Hiding is not unloading, so the next Show activates the form a second time but does not load
    // it again.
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

void TestForm::formTemplateGivesOneInstance()
{
    QCOMPARE(ui::loadedForm<ProbeForm>(), nullptr);
    ProbeForm *first = ui::form<ProbeForm>();
    QCOMPARE(ui::form<ProbeForm>(), first);
    // form makes the object on demand without loading it, while loadedForm stays null until it is
    // loaded.
    QCOMPARE(ui::loadedForm<ProbeForm>(), nullptr);
    QVERIFY(!first->isLoadedForm());

    first->Show();
    QCOMPARE(ui::loadedForm<ProbeForm>(), first);
    QCOMPARE(ui::form<ProbeForm>(), first);
    QCOMPARE(ui::loadedForm<OtherForm>(), nullptr);

    QVERIFY(first->Unload());
    QCOMPARE(ui::loadedForm<ProbeForm>(), nullptr);
    ProbeForm *second = ui::form<ProbeForm>();
    // The first form is still awaiting its deferred deletion, so its address cannot have been
    // reused and the comparison is sound.
    QVERIFY(second != first);
    QCOMPARE(second->loads, 0);
}

void TestForm::modalShowGoesThroughTheHandler()
{
    ui::testing::ModalScript modal;
    bool sawItShown = false;
    // The handler runs inside the modal Show, in place of the nested loop, and has to hide or
    // unload the form as a user would.
    modal.then([&](ui::Form *f) {
        sawItShown = f->isLoadedForm() && f->isVisible() && f->isModal();
        f->Unload();
    });
    auto *f = new ProbeForm;
    f->Show(ui::Modal::Modal);
    QVERIFY(sawItShown);
    // The form was unloaded by the handler, but its deletion is deferred, so its counter can still
    // be read.
    QCOMPARE(f->loads, 1);
    QVERIFY(loadedNames().isEmpty());
    QCOMPARE(modal.shown(), QStringList({ "FrmProbe" }));

    // Hidden by the handler: it stays loaded and can be shown modeless afterwards.
    auto *g = new OtherForm;
    modal.then([](ui::Form *form) { form->Hide(); });
    g->Show(ui::Modal::Modal);
    QVERIFY(g->isLoadedForm());
    QVERIFY(!g->isVisible());
    QVERIFY(!g->isModal());
    QCOMPARE(modal.shown(), QStringList({ "FrmProbe", "FrmOther" }));
}

void TestForm::modalShowWaitsInARealLoopUntilHidden()
{
    auto *f = new ProbeForm;
    // A posted call, run by the nested loop: it can only happen while Show waits.
    QMetaObject::invokeMethod(
        f, [f] { f->Hide(); }, Qt::QueuedConnection);
    f->Show(ui::Modal::Modal);
    QVERIFY(!f->isVisible());
    QVERIFY(f->isLoadedForm());

    // The form hidden above is shown modally again, so hiding has ended the first modal state.
    // This time unloading has to end the wait.
    QMetaObject::invokeMethod(
        f, [f] { f->Unload(); }, Qt::QueuedConnection);
    f->Show(ui::Modal::Modal);
    QVERIFY(loadedNames().isEmpty());
}

void TestForm::modalShowOfAVisibleFormFails()
{
    ui::testing::ModalScript modal;
    auto *f = new ProbeForm;
    f->Show();
    // The call is refused with 400 before the modal handler is reached, so the script has recorded
    // nothing.
    QCOMPARE(errorNumber([f] { f->Show(ui::Modal::Modal); }), 400);
    QVERIFY(modal.shown().isEmpty());
}

void TestForm::closeBoxRunsQueryUnload()
{
    auto *f = new ProbeForm;
    f->Show();
    f->cancelQuery = true;
    // Closing the window takes the same path as Unload but reports the close box as the mode. When
    // the query cancels, close returns false and the form stays up.
    QVERIFY(!f->close());
    QCOMPARE(f->queries, 1);
    QCOMPARE(f->lastMode, ui::UnloadMode::CloseBox);
    QVERIFY(f->isVisible());
    QVERIFY(f->isLoadedForm());

    f->cancelQuery = false;
    QVERIFY(f->close());
    // The refused attempt counts too: two queries, but one unload.
    QCOMPARE(f->queries, 2);
    QCOMPARE(f->unloads, 1);
    QVERIFY(loadedNames().isEmpty());
}

void TestForm::windowActivationRunsActivateOncePerChange()
{
    auto *a = new ProbeForm;
    auto *b = new OtherForm;
    a->Show();
    b->Show();
    QCOMPARE(a->activates, 1);
    QCOMPARE(b->activates, 1);
    // The window system's late activation of the form shown first does not count.
    settle();
    QCOMPARE(a->activates, 1);
    QCOMPARE(b->activates, 1);

    // Activating a brings it from 1 to 2. Then b goes from 1 to 2, and activating b once more
    // changes nothing.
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
    // The last active form is remembered while no window of the program is active, so coming back
    // to b leaves its count at 2.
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

void TestForm::designSizeGivesTheInnerArea_data()
{
    QTest::addColumn<bool>("menu");
    QTest::addColumn<bool>("frameless");
    QTest::addColumn<QSize>("inner");
    // 8475 x 5610 twips = 565 x 374 px outside.
    QTest::newRow("plain") << false << false << QSize(557, 347);
    // The menu bar takes 20 pixels of the height: 347 - 20 = 327. The plain form loses 8 pixels in
    // width and 27 in height to its frame and title, and the frameless one loses nothing.
    QTest::newRow("menu bar") << true << false << QSize(557, 327);
    QTest::newRow("frameless") << false << true << QSize(565, 374);
}

void TestForm::designSizeGivesTheInnerArea()
{
    QFETCH(bool, menu);
    QFETCH(bool, frameless);
    QFETCH(QSize, inner);
    ProbeForm f;
    if (frameless)
        f.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    if (menu)
        f.menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    // The frame and the menu bar have to be in place before this call, since the inner size
    // depends on both.
    f.setDesignSize(8475, 5610);
    QCOMPARE(f.client()->size(), inner);
    const int menuHeight = menu ? f.menuBar()->height() : 0;
    // The window's own size leaves out the frame but includes the menu bar, which pushes the inner
    // area down by its height.
    QCOMPARE(f.size(), inner + QSize(0, menuHeight));
    QCOMPARE(f.client()->y(), menuHeight);

    // Still so once the window is up.
    f.Show();
    QCOMPARE(f.client()->size(), inner);
}

void TestForm::centreAndPlaceOnScreen()
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QCOMPARE(ui::screenSizeTwips(), screen * 15);
    ProbeForm f;
    f.setDesignSize(6525, 2600); // 435 x 173 px
    f.centreOnScreen();
    // The factor is the share of the free space put before the form. On a screen of 800 x 600,
    // centring gives (365 * 0.5, 427 * 0.5), rounded to (183, 214); factors 0.25 and 0.9 give (91,
    // 384).
    QCOMPARE(f.pos(),
        QPoint(qRound((screen.width() - 435) * 0.5), qRound((screen.height() - 173) * 0.5)));
    f.placeOnScreen(0.25, 0.9);
    QCOMPARE(f.pos(),
        QPoint(qRound((screen.width() - 435) * 0.25), qRound((screen.height() - 173) * 0.9)));
}

namespace {

// Watches the application object for a Quit event. It returns false, so the event still goes on
// and ends the loop.
class QuitWatch : public QObject
{
public:
    bool quit = false;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == qApp && e->type() == QEvent::Quit)
            quit = true;
        return false;
    }
};

} // namespace

void TestForm::programEndsOnceNoFormIsLoaded()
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
        // exit ends the loop without a Quit event, so the guard itself does not set the flag. The
        // watch lives for this one run, and its destruction removes the filter.
        QTimer::singleShot(0, &watch, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        return !watch.quit;
    };

    auto *a = new ProbeForm;
    // A guarded pointer, because leaving the loop destroys this form while the test still has to
    // look at it.
    QPointer<ui::Form> b = new OtherForm;
    a->Show();
    b->Show();
    a->Unload();
    QVERIFY(keptRunning());
    // Leaving the loop destroys the forms still made.
    QVERIFY(b.isNull());
    QVERIFY(ui::Form::liveForms().isEmpty());

    // A form shown right after the last one was unloaded keeps the program going.
    auto *c = new ProbeForm;
    c->Show();
    // For a moment no form is loaded, yet the program must go on, since another form is shown
    // before the loop gets to run.
    c->Unload();
    (new OtherForm)->Show();
    QVERIFY(keptRunning());

    auto *d = new ProbeForm;
    d->Show();
    d->Unload();
    // Now the last form is gone and nothing replaces it, so a quit is asked for before the guard
    // ends the loop.
    QVERIFY(!keptRunning());

    // The setting outlives this test, so it is switched off before cleanup destroys what is left.
    ui::detail::setEndWhenNoForms(false);
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
