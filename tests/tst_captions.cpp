// Every caption of every window fits its place and keeps clear of its neighbours at the fonts in
// use: the dialogs, the hint screens, the calculator, each unit before its first problem, with
// every shipped problem, and the mixed-gas figures of every layout code.
#include "CaptionFit.h"
#include "PrintFixture.h"
#include "StartUp.h"
#include "UnitTest.h"
#include "app/FrmInit.h"
#include "app/FrmMain.h"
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

#include <QStyleFactory>
#include <QtTest>

#include <functional>

using namespace unittest;

namespace {

// Both checks work on one list of captions, so they judge the same state of the window.
QStringList faultsOf(QWidget *window)
{
    const QList<captionfit::Caption> found = captionfit::captions(window);
    return captionfit::notFitting(found) + captionfit::overlapping(found);
}

// The faults of a window, each once, with the state it was seen in.
void collect(QStringList &faults, QWidget *window, const QString &state)
{
    for (const QString &f : faultsOf(window)) {
        // The state is part of the text compared, so a fault seen in problem 1 and again in
        // problem 2 gives two lines, while a repeat within one state gives one.
        const QString line = QStringLiteral("%1: %2").arg(state, f);
        if (!faults.contains(line))
            faults << line;
    }
}

// Reads CommonMod::ProDB, which must be open by then. An empty table returns 0 at once; otherwise
// the recordset goes to its last row before it is counted.
int rowCount(const QString &table)
{
    auto rs = CommonMod::ProDB->openRecordset(table);
    if (rs->eof())
        return 0;
    rs->moveLast();
    return rs->recordCount();
}

// Every shipped problem of a unit, made in turn.
template <class Unit> QStringList unitFaults(const QString &table)
{
    // The folder is held until the function returns, because problems are read throughout the
    // loop.
    ProgramFolder folder;
    standInMenu();
    Unit *w = openUnit<Unit>();
    // Returned as a fault, so that the test row fails with this text instead of going on with a
    // null window.
    if (!w)
        return { QStringLiteral("the unit did not open") };
    QStringList faults;
    collect(faults, w, QStringLiteral("before the first problem"));
    const int rows = rowCount(table);
    // Problem numbers start at 1, and the last one equals the row count. One window serves them
    // all, so captions left over from the previous problem are caught too.
    for (int no = 1; no <= rows; ++no) {
        make(w, no, rows);
        collect(faults, w, QStringLiteral("problem %1").arg(no));
    }
    return faults;
}

} // namespace

class TestCaptions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dialogs_data();
    void dialogs();
    void units_data();
    void units();
    void mixedGasFigures_data();
    void mixedGasFigures();
};

// The style and default font that the program sets up.
void TestCaptions::initTestCase()
{
    // Text widths depend on style and font, so both are set before the first window is built; with
    // others the measurements would say nothing about the program.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(ui::font(QStringLiteral("ＭＳ Ｐゴシック"), 9));
}

void TestCaptions::dialogs_data()
{
    // The rows hold functions, not windows. Qt Test runs this data function before dialogs(), when
    // the folder and set-up that the windows rely on are not there yet.
    QTest::addColumn<std::function<ui::Form *()>>("open");
    const auto add
        = [](const char *name, std::function<ui::Form *()> open) { QTest::newRow(name) << open; };
    add("FrmMain", [] { return ui::form<FrmMain>(); });
    add("FrmVer", [] { return ui::form<FrmVer>(); });
    add("FrmInit", [] { return ui::form<FrmInit>(); });
    add("F_Player", [] { return ui::form<F_Player>(); });
    add("Clsdata", [] { return ui::form<Clsdata>(); });
    add("FrmPrint", [] { return ui::form<FrmPrint>(); });
    // The ranking of the unit with the longest title.
    add("Ranking", [] {
        // The ranking needs something to show: a result of unit 32 is stored first, then ranked,
        // and the window is opened last.
        ResultRow row;
        row.proNo = 32;
        row.title = QStringLiteral("ボイル･シャルルの法則");
        addResultRows({ row });
        CommonMod::Rank_set(32);
        CommonMod::Rank_DQ(32);
        return ui::form<Ranking>();
    });
    add("Calculator", [] { return ui::form<Calculator>(); });
    add("FrmHint31", [] { return ui::form<FrmHint31>(); });
    add("FrmHint32", [] { return ui::form<FrmHint32>(); });
    add("FrmHint33", [] { return ui::form<FrmHint33>(); });
    add("FrmHint34", [] { return ui::form<FrmHint34>(); });
    add("FrmHint35", [] { return ui::form<FrmHint35>(); });
}

void TestCaptions::dialogs()
{
    QFETCH(std::function<ui::Form *()>, open);
    PrintFolder folder;
    // Must succeed before the window is opened.
    QVERIFY(runSetUp());
    ui::testing::MsgBoxScript boxes;
    ui::Form *window = open();
    window->Show();
    // A box while opening would mean that the window did not come up in its normal state.
    QCOMPARE(boxes.count(), 0);
    QStringList faults;
    collect(faults, window, QStringLiteral("shown"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestCaptions::units_data()
{
    // Here, too, the work waits until the row runs; the function returns the faults of the whole
    // unit. std::function deduces its type from the lambda, and that type must match the column's
    // exactly.
    QTest::addColumn<std::function<QStringList()>>("faults");
    QTest::newRow("FrmPro31") << std::function(
        [] { return unitFaults<FrmPro31>(QStringLiteral("物質の三態")); });
    QTest::newRow("FrmPro32") << std::function(
        [] { return unitFaults<FrmPro32>(QStringLiteral("ﾎﾞｲﾙｼｬﾙﾙ")); });
    QTest::newRow("FrmPro33") << std::function(
        [] { return unitFaults<FrmPro33>(QStringLiteral("気体の状態方程式")); });
    QTest::newRow("FrmPro34") << std::function(
        [] { return unitFaults<FrmPro34>(QStringLiteral("混合気体")); });
    QTest::newRow("FrmPro35") << std::function(
        [] { return unitFaults<FrmPro35>(QStringLiteral("気体の溶解度")); });
}

void TestCaptions::units()
{
    QFETCH(std::function<QStringList()>, faults);
    const QStringList found = faults();
    // All faults are listed together, one to a line, so one run shows each problem that needs
    // attention.
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

void TestCaptions::mixedGasFigures_data()
{
    // The code is a qint16 here and in the loop, because QFETCH needs the very type of the column.
    QTest::addColumn<qint16>("code");
    for (qint16 t = 1; t <= 22; ++t)
        QTest::addRow("code %d", t) << t;
}

// Each layout code drawn for each sub-question: the figure's captions are the code's own.
void TestCaptions::mixedGasFigures()
{
    QFETCH(qint16, code);
    ProgramFolder folder;
    standInMenu();
    auto *w = openUnit<FrmPro34>();
    QVERIFY(w);
    // A problem is made first, so that the figures are drawn in a window that is already filled;
    // PicBox_make then puts in the code under test, whatever code the problem has.
    make(w, 1, rowCount(QStringLiteral("混合気体")));
    QStringList faults;
    // Three figures for each of the 22 codes, 66 in all. The faults are gathered over the three
    // and judged once at the end, so a fault in the first does not hide the others.
    for (qint16 subQ = 1; subQ <= 3; ++subQ) {
        w->PicBox_make(subQ, code);
        collect(faults, w, QStringLiteral("sub-question %1").arg(subQ));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
