// The frame shared by the unit windows: commands, leaving, loading, the reveal effect, text
// folding.
#include "ProgramFolder.h"
#include "ui/CommonDialog.h"
#include "ui/Error.h"
#include "ui/FXImage.h"
#include "ui/StatusBar.h"
#include "ui/Toolbar.h"
#include "ui/Widgets.h"
#include "units/FrmPro31.h"
#include "units/FrmPro32.h"
#include "units/FrmPro33.h"
#include "units/FrmPro34.h"
#include "units/FrmPro35.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace CommonMod;
using ui::testing::EndRecorder;
using ui::testing::FakeClock;
using ui::testing::ModalScript;
using ui::testing::MsgBoxScript;

namespace {

// The leading blank and the half-width kana are part of the text; panelText is compared with it
// character by character.
const QString kFirstStatus = QStringLiteral(" 問題作成ﾎﾞﾀﾝを押して下さい！");
const QString kLeave = QStringLiteral("メニュー画面に戻ります。よろしいですか？");

void setUp(ProgramFolder &folder)
{
    // One problem with two boxes, so that making a problem succeeds.
    auto pro = db::Database::open(folder.path(QStringLiteral("nerinchem.pro")));
    // The old rows go first, so whichever random value is set, the draw can only land on problem
    // 1. Its answers 1 and 2 belong to the two boxes.
    pro->executeSql(
        QStringLiteral("DELETE FROM \"物質の三態\";"
                       "INSERT INTO \"物質の三態\" (\"問題No\", Type1, Type2, QText0, Ans0, Ans1)"
                       " VALUES (1, 0, 2, '問', 1, 2);"));
    // The shared state is opened only after the row has been written. The menu is then put in
    // place, so that leaving a unit has a window to return to, and the history of draws is cleared
    // so that earlier tests do not affect the next one.
    QVERIFY(openSharedState());
    standInMenu();
    ClearDrawHistory();
}

UnitFrame *unitWindow(int unit)
{
    // Numbers other than 31 to 34 give FrmPro35, so a mistyped unit number in a row opens that
    // window instead of failing.
    switch (unit) {
    case 31:
        return ui::form<FrmPro31>();
    case 32:
        return ui::form<FrmPro32>();
    case 33:
        return ui::form<FrmPro33>();
    case 34:
        return ui::form<FrmPro34>();
    default:
        return ui::form<FrmPro35>();
    }
}

UnitFrame *open(int unit = 31)
{
    UnitFrame *u = unitWindow(unit);
    u->Show();
    return u;
}

void makeProblem(UnitFrame *u)
{
    // The random value is fixed, so the same draw comes out on each run. It stays set after this
    // function returns, until cleanup() resets it.
    ui::Clock::setRandomValues({ 0.5 });
    MsgBoxScript boxes;
    u->make_prob();
    // The one box is the question whether to make a problem. No answer was queued and the problem
    // is made all the same: a MsgBoxScript without an answer counts as Yes, which other tests here
    // rely on too.
    QCOMPARE(boxes.count(), 1);
}

// The way a pupil reaches a command: a toolbar button or a menu entry.
void trigger(UnitFrame *u, const QString &source, int index)
{
    // Toolbar buttons are counted from 1, while the menu arrays are counted from 0. A source that
    // is none of the three named ones is taken as the help menu.
    if (source == QLatin1String("toolbar"))
        u->Toolbar1->button(index)->click();
    else if (source == QLatin1String("file"))
        u->mnuFileNo[std::size_t(index)]->trigger();
    else if (source == QLatin1String("study"))
        u->mnuStadyNo[std::size_t(index)]->trigger();
    else
        u->mnuHelpNo[std::size_t(index)]->trigger();
}

void addSources()
{
    // These two columns come first, so a row begins with source and index. Columns that a test
    // adds afterwards must follow them in the same order.
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("index");
}

} // namespace

class TestUnitFrame : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this after each test function and each data row, even after a failure, so a
    // random value set in makeProblem does not reach the next test.
    void cleanup() { ui::Clock::reset(); }

    void gradingClosedUntilFirstProblem();
    void toolbarGapsDoNothing_data();
    void toolbarGapsDoNothing();
    void questionsOfCommands_data();
    void questionsOfCommands();
    void modalCommands_data();
    void modalCommands();
    void helpCommands_data();
    void helpCommands();
    void printOpensTheDialogUnderTheHourglass_data();
    void printOpensTheDialogUnderTheHourglass();
    void printerSetupShowsTheSetUpDialog();
    void hintAndCalculatorOpenBesideTheUnit_data();
    void hintAndCalculatorOpenBesideTheUnit();
    void leavingClosesTheRealHelpers();
    void saveWithYesCallsTheStore();
    void rankingRunsUnderTheHourglass();
    void leavingWithNoKeepsUnitAndClosesHelpers_data();
    void leavingWithNoKeepsUnitAndClosesHelpers();
    void leavingWithYesShowsMenu();
    void exitEndsAtOnce();
    void secondOpeningStartsAfresh();
    void windowsShareTheirPictures();
    void loadSetsUnitState_data();
    void loadSetsUnitState();
    void revealEffect();
    void focusColoursFollowFocus();
    void proTextConv_data();
    void proTextConv();
    void proTextConvByZeroFails();
};

void TestUnitFrame::gradingClosedUntilFirstProblem()
{
    ProgramFolder folder;
    setUp(folder);
    auto *u = open();
    QVERIFY(!u->Toolbar1->button(12)->isEnabled());
    QVERIFY(!u->mnuStadyNo[1]->isEnabled());
    MsgBoxScript boxes;
    // Qt ignores click() on a disabled button and trigger() on a disabled action. These calls
    // therefore check the lock as a pupil meets it: no box appears and the status text stays.
    trigger(u, QStringLiteral("toolbar"), 12);
    trigger(u, QStringLiteral("study"), 1);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(u->StatusBar1->panelText(3), kFirstStatus);
    makeProblem(u);
    QVERIFY(u->Toolbar1->button(12)->isEnabled());
    QVERIFY(u->mnuStadyNo[1]->isEnabled());
    trigger(u, QStringLiteral("toolbar"), 12);
    // No answer has been typed, so grading must find something wrong and ask for a correction.
    QCOMPARE(u->StatusBar1->panelText(3), QStringLiteral(" 間違った箇所を訂正しましょう！"));
}

void TestUnitFrame::toolbarGapsDoNothing_data()
{
    QTest::addColumn<int>("index");
    // These are the gaps among the indexes 1 to 19; the other eleven carry commands.
    for (int i : { 1, 6, 8, 9, 10, 15, 16, 17 })
        QTest::addRow("%d", i) << i;
}

void TestUnitFrame::toolbarGapsDoNothing()
{
    QFETCH(int, index);
    ProgramFolder folder;
    setUp(folder);
    auto *u = open();
    QVERIFY(u->Toolbar1->isGap(index));
    QVERIFY(u->Toolbar1->button(index)->toolTip().isEmpty());
    MsgBoxScript boxes;
    ModalScript modal;
    // The handler is called directly, without a click, so that its own treatment of an index with
    // no command is tested.
    u->Toolbar1_ButtonClick(index);
    QCOMPARE(boxes.count(), 0);
    QVERIFY(modal.shown().isEmpty());
    QCOMPARE(loadedNames(), QStringList { QStringLiteral("FrmPro31") });
}

void TestUnitFrame::questionsOfCommands_data()
{
    addSources();
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("title");
    const QString save = QStringLiteral("今回の成績を保存します。よろしいですか？");
    const QString make = QStringLiteral("新規に問題を作成します。\r\nよろしいですか？");
    // Each command is listed with both of its routes, toolbar and menu, which must ask the same
    // question. The title differs for making a problem.
    QTest::newRow("toolbar 3 saves") << "toolbar" << 3 << save << "確認メッセージ";
    QTest::newRow("file 1 saves") << "file" << 1 << save << "確認メッセージ";
    QTest::newRow("toolbar 5 leaves") << "toolbar" << 5 << kLeave << "確認メッセージ";
    QTest::newRow("file 3 leaves") << "file" << 3 << kLeave << "確認メッセージ";
    QTest::newRow("toolbar 11 makes") << "toolbar" << 11 << make << "確認ウィンドウ";
    QTest::newRow("study 0 makes") << "study" << 0 << make << "確認ウィンドウ";
}

// Answered No, each question leaves the unit as it was.
void TestUnitFrame::questionsOfCommands()
{
    QFETCH(QString, source);
    QFETCH(int, index);
    QFETCH(QString, question);
    QFETCH(QString, title);
    ProgramFolder folder;
    setUp(folder);
    auto *u = open();
    MsgBoxScript boxes;
    boxes.answer(ui::vbNo);
    trigger(u, source, index);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, question);
    QCOMPARE(boxes.last().style, 36);
    QCOMPARE(boxes.last().title, title);
    QCOMPARE(loadedNames(), QStringList { QStringLiteral("FrmPro31") });
    // The number is still 0, so no problem was made. The list of windows above shows that the unit
    // was not left either.
    QCOMPARE(u->Q_No->text(), QStringLiteral("0"));
}

void TestUnitFrame::modalCommands_data()
{
    addSources();
    QTest::addColumn<QString>("window");
    QTest::newRow("toolbar 2") << "toolbar" << 2 << "F_Player";
    QTest::newRow("file 0") << "file" << 0 << "F_Player";
    QTest::newRow("toolbar 19") << "toolbar" << 19 << "FrmVer";
    QTest::newRow("help 3") << "help" << 3 << "FrmVer";
}

void TestUnitFrame::modalCommands()
{
    QFETCH(QString, source);
    QFETCH(int, index);
    QFETCH(QString, window);
    ProgramFolder folder;
    setUp(folder);
    auto *u = open();
    MsgBoxScript boxes;
    ModalScript modal;
    // Unloading the window ends its modal run; only then does trigger() return and the checks
    // follow.
    modal.then([](ui::Form *f) { f->Unload(); });
    trigger(u, source, index);
    QCOMPARE(modal.shown(), QStringList { window });
    QCOMPARE(loadedNames(), QStringList { QStringLiteral("FrmPro31") });
}

void TestUnitFrame::helpCommands_data()
{
    addSources();
    QTest::addColumn<int>("command");
    QTest::newRow("toolbar 18") << "toolbar" << 18 << 3;
    QTest::newRow("help 0") << "help" << 0 << 3;
    QTest::newRow("help 1") << "help" << 1 << 261;
}

void TestUnitFrame::helpCommands()
{
    QFETCH(QString, source);
    QFETCH(int, index);
    QFETCH(int, command);
    ProgramFolder folder;
    setUp(folder);
    auto *u = open();
    QStringList calls;
    // The handler records file and command in a local list that it holds by reference. It has to
    // be taken out again before the test ends, or a later call would write to a list that is gone.
    ui::setHelpHandler(
        [&calls](const QString &file, int c) { calls << file + QStringLiteral(" %1").arg(c); });
    trigger(u, source, index);
    ui::setHelpHandler({});
    // Comparing the whole list also shows that the command asked for help exactly once.
    QCOMPARE(calls, QStringList { HelpPath + QStringLiteral(" %1").arg(command) });
}

void TestUnitFrame::hintAndCalculatorOpenBesideTheUnit_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("window");
    // Five units with two routes each give ten rows, and the window expected follows from the
    // number: unit 31 must open FrmHint31, not the hint of another unit.
    for (int unit = 31; unit <= 35; ++unit) {
        const QString hint = QStringLiteral("FrmHint%1").arg(unit);
        QTest::addRow("%d toolbar 13", unit) << unit << "toolbar" << 13 << hint;
        QTest::addRow("%d study 2", unit) << unit << "study" << 2 << hint;
    }
    QTest::newRow("toolbar 14") << 33 << "toolbar" << 14 << "Calculator";
    QTest::newRow("study 3") << 34 << "study" << 3 << "Calculator";
}

void TestUnitFrame::hintAndCalculatorOpenBesideTheUnit()
{
    QFETCH(int, unit);
    QFETCH(QString, source);
    QFETCH(int, index);
    QFETCH(QString, window);
    ProgramFolder folder;
    setUp(folder);
    auto *u = open(unit);
    MsgBoxScript boxes;
    ModalScript modal;
    trigger(u, source, index);
    // The list keeps the order of loading, unit first and helper second, which is why the helper
    // can be picked up as the last entry.
    QCOMPARE(loadedNames(), (QStringList { u->name(), window }));
    ui::Form *helper = ui::Form::loadedForms().last();
    QVERIFY(helper->isVisible());
    QVERIFY(!helper->isModal());
    // A second command brings the same window forward.
    trigger(u, source, index);
    QCOMPARE(loadedNames(), (QStringList { u->name(), window }));
    // The pointers are compared because the names alone could not tell the same window from a new
    // one that has replaced it.
    QCOMPARE(ui::Form::loadedForms().last(), helper);
    QCOMPARE(boxes.count(), 0);
    QVERIFY(modal.shown().isEmpty());
}

void TestUnitFrame::leavingClosesTheRealHelpers()
{
    ProgramFolder folder;
    setUp(folder);
    auto *u = open(32);
    trigger(u, QStringLiteral("toolbar"), 13);
    trigger(u, QStringLiteral("toolbar"), 14);
    // The unit, its hint window and the calculator must all be open here; otherwise the check
    // after the question would pass without anything having been closed.
    QCOMPARE(loadedNames().size(), 3);
    MsgBoxScript boxes;
    boxes.answer(ui::vbNo);
    trigger(u, QStringLiteral("toolbar"), 5);
    // The helpers close although the answer was No: they go when leaving is asked for, not when it
    // is confirmed.
    QCOMPARE(loadedNames(), QStringList { QStringLiteral("FrmPro32") });
}

void TestUnitFrame::saveWithYesCallsTheStore()
{
    ProgramFolder folder;
    setUp(folder);
    auto *u = open();
    MsgBoxScript boxes;
    // No answer is queued, so the question counts as answered Yes and saving goes ahead.
    trigger(u, QStringLiteral("file"), 1);
    // The store reports the outcome itself, right after the question.
    QVERIFY(boxes.count() >= 2);
    QCOMPARE(
        boxes.shown().first().text, QStringLiteral("今回の成績を保存します。よろしいですか？"));
}

void TestUnitFrame::rankingRunsUnderTheHourglass()
{
    ProgramFolder folder;
    setUp(folder);
    auto *u = open();
    MsgBoxScript boxes;
    ModalScript modal;
    ui::Pointer during = ui::Pointer::Normal;
    // The pointer has to be read while the window is open, since it is back to normal once
    // trigger() returns. The variable starts as Normal, so an hourglass can only come from this
    // callback.
    modal.then([&during, u](ui::Form *f) {
        during = ui::pointer(u);
        f->Unload();
    });
    trigger(u, QStringLiteral("toolbar"), 4);
    QCOMPARE(modal.shown(), QStringList { QStringLiteral("Ranking") });
    QCOMPARE(during, ui::Pointer::Hourglass);
    QCOMPARE(ui::pointer(u), ui::Pointer::Normal);
}

void TestUnitFrame::printOpensTheDialogUnderTheHourglass_data()
{
    addSources();
    QTest::newRow("toolbar 7") << "toolbar" << 7;
    QTest::newRow("file 6") << "file" << 6;
}

void TestUnitFrame::printOpensTheDialogUnderTheHourglass()
{
    QFETCH(QString, source);
    QFETCH(int, index);
    ProgramFolder folder;
    setUp(folder);
    auto *u = open();
    MsgBoxScript boxes;
    ModalScript modal;
    ui::Pointer during = ui::Pointer::Normal;
    // It starts at 0, so the 31 expected below can only have been read while the print dialog was
    // open. PrintNo must therefore hold the unit's number before the dialog appears.
    qint16 printing = 0;
    modal.then([&](ui::Form *f) {
        during = ui::pointer(u);
        printing = PrintNo;
        f->Unload();
    });
    trigger(u, source, index);
    QCOMPARE(modal.shown(), QStringList { QStringLiteral("FrmPrint") });
    QCOMPARE(during, ui::Pointer::Hourglass);
    QCOMPARE(printing, qint16(31));
    QCOMPARE(ui::pointer(u), ui::Pointer::Normal);
}

void TestUnitFrame::printerSetupShowsTheSetUpDialog()
{
    ProgramFolder folder;
    setUp(folder);
    auto *u = open();
    int setups = 0;
    ui::setPrinterSetupHandler([&setups] { ++setups; });
    MsgBoxScript boxes;
    trigger(u, QStringLiteral("file"), 5);
    // The handler refers to the local counter, so it is removed before the counter goes out of
    // scope.
    ui::setPrinterSetupHandler({});
    QCOMPARE(setups, 1);
    QCOMPARE(boxes.count(), 0);
}

void TestUnitFrame::leavingWithNoKeepsUnitAndClosesHelpers_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("back command") << false;
    QTest::newRow("close box") << true;
}

void TestUnitFrame::leavingWithNoKeepsUnitAndClosesHelpers()
{
    QFETCH(bool, closeBox);
    ProgramFolder folder;
    setUp(folder);
    auto *u = open();
    // With a problem made, Q_No reads 1. The check at the end can then tell a unit that was kept
    // from one that was loaded again, which would read 0.
    makeProblem(u);
    standIn(QStringLiteral("FrmHint31"));
    standIn(QStringLiteral("Calculator"));
    QCOMPARE(loadedNames().size(), 3);
    MsgBoxScript boxes;
    boxes.answer(ui::vbNo);
    // Both ways out must lead to the same single question. close() sends the window a close event,
    // as its close box does, while the other branch uses the menu entry.
    if (closeBox)
        u->close();
    else
        trigger(u, QStringLiteral("file"), 3);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, kLeave);
    QCOMPARE(boxes.last().style, 36);
    QCOMPARE(boxes.last().title, QStringLiteral("確認メッセージ"));
    QCOMPARE(loadedNames(), QStringList { QStringLiteral("FrmPro31") });
    QVERIFY(u->isVisible());
    QCOMPARE(u->Q_No->text(), QStringLiteral("1"));
}

void TestUnitFrame::leavingWithYesShowsMenu()
{
    ProgramFolder folder;
    setUp(folder);
    auto *u = open();
    MsgBoxScript boxes;
    u->close();
    QCOMPARE(boxes.last().text, kLeave);
    QCOMPARE(loadedNames(), QStringList { QStringLiteral("FrmMain") });
    // The menu is the one window left, so the first entry is the menu. It must be shown, not
    // merely loaded.
    QVERIFY(ui::Form::loadedForms().first()->isVisible());
}

void TestUnitFrame::exitEndsAtOnce()
{
    ProgramFolder folder;
    setUp(folder);
    auto *u = open(35);
    standIn(QStringLiteral("F_Player"));
    MsgBoxScript boxes;
    EndRecorder end;
    trigger(u, QStringLiteral("file"), 8);
    QCOMPARE(end.count(), 1);
    QCOMPARE(boxes.count(), 0);
    // EndRecorder notes the end without stopping the process, so the state can still be examined:
    // the other window has been unloaded, no question was asked, and the unit itself is still
    // loaded.
    QCOMPARE(loadedNames(), QStringList { QStringLiteral("FrmPro35") });
}

void TestUnitFrame::secondOpeningStartsAfresh()
{
    ProgramFolder folder;
    setUp(folder);
    auto *u = open();
    makeProblem(u);
    // 1 is the first answer in the row written by setUp, so grading has a filled box to work on.
    // The first window thus carries a number, an answer and a grading that the second must not
    // take over.
    static_cast<FrmPro31 *>(u)->Anser[0]->setText(QStringLiteral("1"));
    {
        MsgBoxScript boxes;
        u->marking();
        u->close();
    }
    QCOMPARE(loadedNames(), QStringList { QStringLiteral("FrmMain") });
    // Deletions put off with deleteLater() wait for the event loop, which does not run inside a
    // test function. Sending them now completes the removal of the old window before the next one
    // is opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UnloadForm(QStringLiteral("FrmMain"));
    ui::form<FrmPro31>()->Show();
    // loadedForm only looks the window up, so a null here would mean that Show() had not loaded
    // it.
    auto *again = ui::loadedForm<FrmPro31>();
    QVERIFY(again);
    QCOMPARE(again->Q_No->text(), QStringLiteral("0"));
    QCOMPARE(again->Scor->text(), QStringLiteral("0"));
    QVERIFY(!again->Toolbar1->button(12)->isEnabled());
    QVERIFY(!again->mnuStadyNo[1]->isEnabled());
    QCOMPARE(again->StatusBar1->panelText(3), kFirstStatus);
}

void TestUnitFrame::windowsShareTheirPictures()
{
    // The pictures of the toolbar and the window icon are drawn once for the process: a window
    // built afresh shows the same ones, so Qt's pixmap cache keeps nothing of windows gone.
    ProgramFolder folder;
    setUp(folder);
    // Copies of one icon share a cache key, whereas an icon drawn again gets a new key even if it
    // looks the same. Equal keys therefore prove sharing, not mere likeness.
    const auto pictures = [](UnitFrame *u) {
        QList<qint64> keys { u->windowIcon().cacheKey() };
        for (int i = 1; i <= u->Toolbar1->buttonCount(); ++i) {
            if (!u->Toolbar1->isGap(i))
                keys << u->Toolbar1->button(i)->icon().cacheKey();
        }
        return keys;
    };
    const QList<qint64> first = pictures(open(31));
    // One window icon and eleven buttons: of the toolbar's indexes 1 to 19, eight are gaps.
    QCOMPARE(first.size(), 12);
    QCOMPARE(pictures(open(35)), first);
}

void TestUnitFrame::loadSetsUnitState_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QTime>("clock");
    QTest::addColumn<qint32>("startTime");
    // StartTime is the time of day in whole seconds, with an exact half going to the even number:
    // 36000.5 gives 36000, but 36001.5 gives 36002. Beside the half, the nearer second counts, so
    // 36001.499 gives 36001 and 36001.501 gives 36002.
    QTest::newRow("31") << 31 << "ミレア Vol ３ （ 物質の三態 ）"
                        << "物質の三態" << QTime(10, 0, 0, 500) << 36000;
    QTest::newRow("32") << 32 << "ミレア Vol ３ （ボイル･シャルルの法則）"
                        << "ボイル･シャルルの法則" << QTime(10, 0, 1, 500) << 36002;
    QTest::newRow("33") << 33 << "ミレア Vol ３ （気体の状態方程式）"
                        << "気体の状態方程式" << QTime(10, 0, 1, 499) << 36001;
    QTest::newRow("34") << 34 << "ミレア Vol ３ （混合気体の全圧と分圧）"
                        << "混合気体の全圧と分圧" << QTime(10, 0, 1, 501) << 36002;
    QTest::newRow("35") << 35 << "ミレア Vol ３ （ 気体の溶解度 ）"
                        << "気体の溶解度" << QTime(0, 0) << 0;
}

void TestUnitFrame::loadSetsUnitState()
{
    QFETCH(int, unit);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(QTime, clock);
    QFETCH(qint32, startTime);
    ProgramFolder folder;
    setUp(folder);
    // The clock must be set before the unit opens, because the start time is taken during loading.
    FakeClock fake(QDateTime(QDate(2024, 4, 1), clock));
    auto *u = open(unit);
    QCOMPARE(u->name(), QStringLiteral("FrmPro%1").arg(unit));
    QCOMPARE(u->windowTitle(), caption);
    QCOMPARE(u->ProTitle, title);
    QCOMPARE(u->ProNo, qint16(unit));
    QCOMPARE(PrintNo, qint16(unit));
    QCOMPARE(StartTime, startTime);
    QCOMPARE(u->StatusBar1->panelCount(), 3);
    QCOMPARE(u->StatusBar1->panelStyle(1), ui::StatusBar::PanelStyle::Date);
    QCOMPARE(u->StatusBar1->panelStyle(2), ui::StatusBar::PanelStyle::Time);
    QCOMPARE(u->StatusBar1->panelText(3), kFirstStatus);
    QCOMPARE(u->Q_No->text(), QStringLiteral("0"));
    QCOMPARE(u->Scor->text(), QStringLiteral("0"));
    QCOMPARE(u->findChild<QLabel *>(QStringLiteral("Scor")), u->Scor);
    QVERIFY(!(u->windowFlags() & Qt::WindowMaximizeButtonHint));
}

void TestUnitFrame::revealEffect()
{
    ProgramFolder folder;
    setUp(folder);
    FakeClock fake;
    auto *u = open();
    QCOMPARE(u->FXImage1->effect(), 34);
    // The effect number returns to 0 when the reveal is over. The extra 100 ms step past its end,
    // so the check does not depend on the exact last tick.
    fake.step(ui::FXImage::RevealMs + 100);
    QCOMPARE(u->FXImage1->effect(), 0);
    makeProblem(u);
    // Making a problem must start the reveal again, not only the loading of the window.
    QCOMPARE(u->FXImage1->effect(), 34);
    fake.step(ui::FXImage::RevealMs + 100);
    QCOMPARE(u->FXImage1->effect(), 0);
}

void TestUnitFrame::focusColoursFollowFocus()
{
    ProgramFolder folder;
    setUp(folder);
    auto *u = static_cast<FrmPro31 *>(open());
    makeProblem(u);
    // Counting the yellow boxes catches one that kept its colour after losing the focus, which a
    // look at the current box alone would miss.
    const auto yellow = [u] {
        int n = 0;
        for (QLineEdit *box : u->Anser)
            n += ui::backColor(box) == QColor(255, 255, 0) ? 1 : 0;
        return n;
    };
    ui::setFocusTo(u->Anser[0]);
    QCOMPARE(ui::backColor(u->Anser[0]), QColor(255, 255, 0));
    QCOMPARE(yellow(), 1);
    // Return moves the focus to the next box, so the colour must leave the first box and appear on
    // the second.
    QTest::keyClick(u->Anser[0], Qt::Key_Return);
    QCOMPARE(ui::backColor(u->Anser[1]), QColor(255, 255, 0));
    QCOMPARE(ui::backColor(u->Anser[0]), QColor(255, 255, 255));
    QCOMPARE(yellow(), 1);
    u->Anser[1]->clearFocus();
    QCOMPARE(yellow(), 0);
}

void TestUnitFrame::proTextConv_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("pieces"); // lengths of the pieces, joined by two line breaks
    // The rows fit one rule: the number of line breaks is the length divided by 30, rounded with
    // halves going to the even number. 15 gives 0.5 and so none, 45 gives 1.5 and so two, 75 gives
    // 2.5 and so two. A piece of 0 means that the text ends with a break.
    QTest::newRow("10") << 10 << QStringList { "10" };
    QTest::newRow("15") << 15 << QStringList { "15" };
    QTest::newRow("16") << 16 << QStringList { "16", "0" };
    QTest::newRow("30") << 30 << QStringList { "30", "0" };
    QTest::newRow("45") << 45 << QStringList { "30", "15", "0" };
    QTest::newRow("75") << 75 << QStringList { "30", "30", "15" };
    QTest::newRow("0") << 0 << QStringList { "0" };
    // The minus sign only marks the row; 35 characters are built. 18 of them take two units, 53
    // units in all. Counted in units, that would give two breaks; counted in characters, as
    // required, it gives one.
    QTest::newRow("35, astral") << -35 << QStringList { "30", "5" };
}

void TestUnitFrame::proTextConv()
{
    QFETCH(int, length);
    QFETCH(QStringList, pieces);
    // This test runs without setUp, so the shared line break that ProText_Conv inserts is set by
    // hand.
    CrLf = QStringLiteral("\r\n");
    // Full-width kana, each one character; a negative length: characters outside the Basic
    // Multilingual Plane ("𠮷", two UTF-16 units each) at every other place.
    QList<QString> chars;
    // The kana repeat only after 80 places and the longest text has 75 characters, so in the rows
    // of kana alone no two are equal and a cut at the wrong place shows up.
    for (int i = 0; i < std::abs(length); ++i)
        chars << (length < 0 && i % 2 == 0 ? QStringLiteral("𠮷")
                                           : QString(QChar(0x3042 + i % 80)));
    const QString text = chars.join(QString());
    QStringList expected;
    int at = 0;
    for (const QString &p : pieces) {
        // The list holds whole characters, so a cut cannot split a pair of units. A length of 0
        // adds an empty string, which after joining leaves the separator at the end.
        expected << chars.mid(at, p.toInt()).join(QString());
        at += p.toInt();
    }
    QCOMPARE(UnitFrame::ProText_Conv(text, 30), expected.join(QStringLiteral("\r\n\r\n")));
    CrLf.clear();
}

void TestUnitFrame::proTextConvByZeroFails()
{
    // A width of 0 must raise a ui::Error with number 11. If the call returns normally, QFAIL
    // marks the test as failed.
    try {
        UnitFrame::ProText_Conv(QStringLiteral("あ"), 0);
        QFAIL("no error");
    } catch (const ui::Error &e) {
        QCOMPARE(e.number(), 11);
    }
}

QTEST_MAIN(TestUnitFrame)
#include "tst_unitframe.moc"
