// The program's windows under a window manager: a window with a fixed border has a fixed size, so
// the manager offers neither maximising nor resizing; each asks for the title-bar boxes its design
// gives; message boxes stand over the window that opened them; the player dialog survives a close
// from the window manager.
#include "PrintFixture.h"
#include "RealBoxes.h"
#include "XSession.h"
#include "app/FrmInit.h"
#include "app/FrmOpen.h"
#include "common/FrmVer.h"
#include "results/Clsdata.h"
#include "results/F_Player.h"
#include "results/FrmPrint.h"
#include "results/Ranking.h"
#include "results/ResultsStore.h"
#include "units/Calculator.h"
#include "units/FrmHint31.h"
#include "units/FrmHint32.h"
#include "units/FrmHint33.h"
#include "units/FrmHint34.h"
#include "units/FrmHint35.h"
#include "units/FrmPro31.h"
#include "units/FrmPro32.h"
#include "units/FrmPro33.h"
#include "units/FrmPro34.h"
#include "units/FrmPro35.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

using Open = std::function<ui::Form *()>;

template <class T> Open shown()
{
    return [] {
        T *f = ui::form<T>();
        f->Show();
        return static_cast<ui::Form *>(f);
    };
}

// Once the window manager has framed the window and said what it allows.
bool managed(const QWidget *w)
{
    return QTest::qWaitFor([w] { return !xtest::allowedActions(w).isEmpty(); }, 5000);
}

QPoint centre(const QRect &r)
{
    return QPoint(r.x() + r.width() / 2, r.y() + r.height() / 2);
}

// The inner areas centred on each other, to the pixel that halving leaves.
bool centredOver(const QRect &box, const QRect &owner)
{
    const bool ok = (centre(box) - centre(owner)).manhattanLength() <= 2;
    if (!ok)
        qWarning() << "box" << box << "owner" << owner;
    return ok;
}

} // namespace

Q_DECLARE_METATYPE(Open)

class TestXWindows : public QObject
{
    Q_OBJECT
private slots:
    void startUpErrorStandsOverTheOpeningScreen();
    void fixedWindows_data();
    void fixedWindows();
    void messageBoxes_data();
    void messageBoxes();
    void boxesOfASaveStandOverTheUnit();
    void playerDialogClosedByTheWindowManager_data();
    void playerDialogClosedByTheWindowManager();
};

void TestXWindows::fixedWindows_data()
{
    QTest::addColumn<Open>("open");
    QTest::addColumn<bool>("minimise");
    QTest::addColumn<bool>("close");
    QTest::newRow("FrmPro31") << shown<FrmPro31>() << true << true;
    QTest::newRow("FrmPro32") << shown<FrmPro32>() << true << true;
    QTest::newRow("FrmPro33") << shown<FrmPro33>() << true << true;
    QTest::newRow("FrmPro34") << shown<FrmPro34>() << true << true;
    QTest::newRow("FrmPro35") << shown<FrmPro35>() << true << true;
    QTest::newRow("FrmHint31") << shown<FrmHint31>() << false << true;
    QTest::newRow("FrmHint32") << shown<FrmHint32>() << false << true;
    QTest::newRow("FrmHint33") << shown<FrmHint33>() << false << true;
    QTest::newRow("FrmHint34") << shown<FrmHint34>() << false << true;
    QTest::newRow("FrmHint35") << shown<FrmHint35>() << false << true;
    QTest::newRow("Calculator") << shown<Calculator>() << true << true;
    QTest::newRow("Ranking") << Open([] {
        addResultRows({ ResultRow() });
        CommonMod::Rank_set(31);
        CommonMod::Rank_DQ(31);
        return shown<Ranking>()();
    }) << false << true;
    QTest::newRow("FrmPrint") << shown<FrmPrint>() << false << true;
    QTest::newRow("Clsdata") << shown<Clsdata>() << false << true;
    QTest::newRow("F_Player") << shown<F_Player>() << false << false;
    QTest::newRow("FrmVer") << shown<FrmVer>() << false << true;
    QTest::newRow("FrmInit") << shown<FrmInit>() << false << true;
}

void TestXWindows::fixedWindows()
{
    NC_REQUIRE_X();
    QFETCH(Open, open);
    QFETCH(bool, minimise);
    QFETCH(bool, close);
    PrintFolder folder;
    ui::testing::MsgBoxScript boxes;
    ui::Form *w = open();
    QVERIFY(w->isVisible());
    QVERIFY(managed(w));
    const xtest::SizeHints size = xtest::sizeHints(w);
    QCOMPARE(size.min, w->size());
    QCOMPARE(size.max, w->size());
    const xtest::MotifHints asked = xtest::motifHints(w);
    QVERIFY(asked.namesDecorations());
    QCOMPARE(asked.minimiseBox(), minimise);
    QVERIFY(!asked.maximiseBox());
    QCOMPARE(asked.closeBox(), close);
    const QStringList allowed = xtest::allowedActions(w);
    for (const char *action : { "RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT" })
        QVERIFY2(!allowed.contains(QLatin1String(action)), action);
    QCOMPARE(boxes.count(), 0);
}

void TestXWindows::messageBoxes_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("close");
    QTest::newRow("question") << int(ui::vbYesNo + ui::vbQuestion) << false;
    QTest::newRow("exclamation") << int(ui::vbExclamation) << true;
    QTest::newRow("information") << int(ui::vbInformation) << true;
    QTest::newRow("plain") << int(ui::vbOKOnly) << true;
}

// Over the unit window that asks, with no minimise or maximise box.
void TestXWindows::messageBoxes()
{
    NC_REQUIRE_X();
    QFETCH(int, style);
    QFETCH(bool, close);
    ProgramFolder folder;
    QVERIFY(openSharedState());
    FrmPro31 *w = ui::form<FrmPro31>();
    w->Show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    xtest::RealBoxes real;
    ui::MsgBox(
        QStringLiteral("成績の保存が完了しました。"), style, QStringLiteral("確認メッセージ"));
    QCOMPARE(real.seen().size(), 1);
    const xtest::RealBoxes::Seen box = real.seen().first();
    QVERIFY(box.active);
    QCOMPARE(box.owner, w);
    QVERIFY2(centredOver(box.place, xtest::screenRect(w)), "the box stands over the unit window");
    QVERIFY(!box.size.min.isEmpty());
    QCOMPARE(box.size.min, box.size.max);
    QVERIFY(box.motif.namesDecorations());
    QVERIFY(!box.motif.minimiseBox());
    QVERIFY(!box.motif.maximiseBox());
    QCOMPARE(box.motif.closeBox(), close);
}

// The question closes, and the completion box opens before the window system has given the unit
// window its activation back.
void TestXWindows::boxesOfASaveStandOverTheUnit()
{
    NC_REQUIRE_X();
    ProgramFolder folder;
    QVERIFY(openSharedState());
    FrmPro31 *w = ui::form<FrmPro31>();
    w->Show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    xtest::RealBoxes real;
    w->mnuFileNo_Click(1);
    QCOMPARE(real.seen().size(), 2);
    QCOMPARE(real.seen().at(1).text, QStringLiteral("成績の保存が完了しました。"));
    for (const xtest::RealBoxes::Seen &box : real.seen()) {
        QCOMPARE(box.owner, w);
        QVERIFY2(centredOver(box.place, xtest::screenRect(w)), qPrintable(box.text));
    }
}

// A missing results file is reported while the opening screen, the program's first window, is up.
// The window manager's first events for it must not leave the toolkit believing it stands at the
// screen's corner (they raced the toolkit for a frameless tool window: a run of its own shows it).
void TestXWindows::startUpErrorStandsOverTheOpeningScreen()
{
    NC_REQUIRE_X();
    ProgramFolder folder(ProgramFolder::ProblemFile);
    ui::testing::FakeClock clock; // the set-up starts when the test says
    FrmOpen *open = ui::form<FrmOpen>();
    open->Show();
    QVERIFY(managed(open));
    const QRect place = xtest::screenRect(open);
    QVERIFY(!QTest::qWaitFor([&] { return open->geometry() != place; }, 500));
    xtest::RealBoxes real;
    ui::testing::EndRecorder ended;
    open->CheckStart();
    QVERIFY(!real.seen().isEmpty());
    const xtest::RealBoxes::Seen box = real.seen().first();
    QVERIFY2(box.text.startsWith(QStringLiteral("成績ファイルが見つかりません。")),
        qPrintable(box.text));
    QVERIFY2(centredOver(box.place, place), "the box stands over the opening screen");
    ui::testing::destroyAllForms();
}

void TestXWindows::playerDialogClosedByTheWindowManager_data()
{
    QTest::addColumn<bool>("throughManager");
    QTest::newRow("close box or Alt+F4, asked of the window manager") << true;
    QTest::newRow("the window manager's close sent to the window") << false;
}

// The dialog has no close box; whatever a window manager still does, the dialog stays loaded with
// what was typed.
void TestXWindows::playerDialogClosedByTheWindowManager()
{
    NC_REQUIRE_X();
    QFETCH(bool, throughManager);
    ProgramFolder folder;
    QVERIFY(openSharedState());
    F_Player *p = ui::form<F_Player>();
    bool closeSent = false;
    QTimer::singleShot(0, p, [&] {
        QVERIFY(QTest::qWaitForWindowActive(p));
        p->Text1->setText(QStringLiteral("3"));
        p->Text4->setText(QStringLiteral("なまえ"));
        if (throughManager)
            xtest::askManagerToClose(p);
        else
            xtest::deleteWindow(p);
        closeSent = true;
        // A manager that ignores the close leaves the dialog up: Cancel ends the showing then.
        QTimer::singleShot(1000, p, [p] {
            if (p->isVisible())
                p->Cmd1->click();
        });
    });
    p->Show(ui::Modal::Modal);
    QVERIFY(closeSent);
    QVERIFY(p->isLoadedForm());
    QVERIFY(!p->isVisible());
    QCOMPARE(p->Text1->text(), QStringLiteral("3"));
    QCOMPARE(p->Text4->text(), QStringLiteral("なまえ"));
}

NC_X_TEST_MAIN(TestXWindows)
#include "tst_xwindows.moc"
