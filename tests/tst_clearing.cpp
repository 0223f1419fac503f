// The deletion dialog and deleting the results of a unit.
#include "ProgramFolder.h"
#include "ResultsContent.h"
#include "results/Clsdata.h"
#include "results/Maintenance.h"
#include "results/ResultsStore.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace CommonMod;
using ui::testing::MsgBoxScript;

namespace {

// The comparison with the shown box is exact, so the \r\n inside the text counts too.
const QString kQuestion = QStringLiteral("全成績データを消去します。\r\nよろしいですか？");

// Keeps the dump lines that contain the results table's prefix, so the player row and saved
// queries do not enter comparisons made with this helper.
QStringList resultLines()
{
    return resultsContent(*SeisekiDB).filter(QStringLiteral("T_成績記録:"));
}

// The "|" after the number ends it: unit 3 would not pick up the rows of unit 31. Lines come out
// in the order of the input, not of the unit list, so two selections compare equal if both dumps
// have the same row order.
QStringList linesOf(const QStringList &lines, const QList<int> &units)
{
    QStringList out;
    for (const QString &line : lines) {
        for (int unit : units) {
            if (line.startsWith(QStringLiteral("T_成績記録:%1|").arg(unit)))
                out << line;
        }
    }
    return out;
}

// Callers do not touch the returned pointer once the dialog has closed; they ask FormLoaded by
// name instead.
Clsdata *showDialog()
{
    auto *dialog = ui::form<Clsdata>();
    dialog->Show();
    return dialog;
}

} // namespace

// QtTest runs init and cleanup around each test function and, for data-driven ones, around each
// row, so a deletion in one case is not seen by the next. The dialog tests click the real buttons
// and read the message boxes from MsgBoxScript, while the last tests call Seiseki_clear and
// Rank_set directly.
class TestClearing : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void dialogDesign();
    void clearTickedUnits_data();
    void clearTickedUnits();
    void answeringNoKeepsTheDialog();
    void cancelDeletesNothing();
    void unitWithoutResultsIsSilent();
    void leftoverDeleteQueryFailsEachUnit();
    void rankingAfterClearingHasNoData();

private:
    std::unique_ptr<ProgramFolder> m_folder;
};

// The folder has to exist before the shared state is opened. Three result rows go to each unit
// from 31 to 35, 15 in all, and the tests count on that number.
void TestClearing::init()
{
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(openSharedState());
    fillUnitList();
    addResults(*SeisekiDB, 3);
}

void TestClearing::cleanup()
{
    m_folder.reset();
}

// Positions and sizes are given in twips and go through ui::tw, so they are compared in pixels.
void TestClearing::dialogDesign()
{
    auto *d = showDialog();
    QCOMPARE(d->windowTitle(), QStringLiteral("成績データの初期化"));
    QCOMPARE(d->size(), QSize(ui::tw(4065), ui::tw(3390)));
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    QCOMPARE(d->minimumSize(), d->maximumSize());
    QCOMPARE(d->pos(), QPoint(ui::tw(3525), ui::tw(2145)));
    QVERIFY(!(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(d->Frame1->title(), QStringLiteral("初期化する成績データ"));
    QCOMPARE(d->Frame1->geometry(), QRect(ui::tw(360), ui::tw(240), ui::tw(3345), ui::tw(2415)));
    // The first gap is 360 twips and the later ones 420, so the tops are listed instead of
    // computed. Each label starts 60 twips below its box, for example 660 and 720.
    const int boxTops[] = { 300, 660, 1080, 1500, 1920 };
    const int labelTops[] = { 360, 720, 1140, 1560, 1980 };
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(d->Checkdata[i]->parentWidget(), d->Frame1);
        QVERIFY(!d->Checkdata[i]->isChecked());
        QCOMPARE(d->Checkdata[i]->geometry().topLeft(), QPoint(ui::tw(240), ui::tw(boxTops[i])));
        QCOMPARE(d->Label1[i]->text(), ProName[i]);
        QCOMPARE(d->Label1[i]->geometry(),
            QRect(ui::tw(540), ui::tw(labelTops[i]), ui::tw(2535), ui::tw(315)));
        QCOMPARE(d->Label1[i]->font().pointSizeF(), 11.25);
    }
    QCOMPARE(d->Cmd1->text(), QStringLiteral("初期化"));
    QCOMPARE(d->Command1->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    QCOMPARE(d->Cmd1->font().pointSizeF(), 12.0);
    QCOMPARE(d->Cmd1->geometry(), QRect(ui::tw(2280), ui::tw(2760), ui::tw(1395), ui::tw(450)));
    QCOMPARE(d->Command1->geometry(), QRect(ui::tw(540), ui::tw(2760), ui::tw(1395), ui::tw(435)));
    QCOMPARE(d->focusWidget(), d->Cmd1);

    // Starting on the last widget of the tab order makes the first Tab wrap round to the first
    // box, so seven presses prove the whole cycle. Command1 comes between the third and fourth
    // box.
    ui::setFocusTo(d->Cmd1);
    const QList<QWidget *> order = { d->Checkdata[0], d->Checkdata[1], d->Checkdata[2], d->Command1,
        d->Checkdata[3], d->Checkdata[4], d->Cmd1 };
    for (QWidget *next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

// Box index i belongs to unit 31 + i: ticking 0 and 4 clears units 31 and 35 and keeps 32 to 34.
void TestClearing::clearTickedUnits_data()
{
    QTest::addColumn<QList<int>>("ticked"); // box indexes
    QTest::addColumn<QList<int>>("kept"); // units whose rows stay
    QTest::newRow("none") << QList<int> {} << QList<int> { 31, 32, 33, 34, 35 };
    QTest::newRow("first and last") << QList<int> { 0, 4 } << QList<int> { 32, 33, 34 };
    QTest::newRow("one in the middle") << QList<int> { 2 } << QList<int> { 31, 32, 34, 35 };
    QTest::newRow("all") << QList<int> { 0, 1, 2, 3, 4 } << QList<int> {};
}

void TestClearing::clearTickedUnits()
{
    QFETCH(QList<int>, ticked);
    QFETCH(QList<int>, kept);
    const QStringList before = resultsContent(*SeisekiDB);
    auto *d = showDialog();
    for (int i : ticked)
        d->Checkdata[i]->setChecked(true);
    // With no answer queued, the question counts as accepted and the deletion goes ahead.
    MsgBoxScript boxes;
    d->Cmd1->click();

    // Question and completion message both appear even in the row where no box is ticked.
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.shown().at(0).text, kQuestion);
    QCOMPARE(boxes.shown().at(0).style, 36);
    QCOMPARE(boxes.shown().at(0).title, QStringLiteral("確認ウィンドウ"));
    QCOMPARE(boxes.last().text, QStringLiteral("終了しました。"));
    QCOMPARE(boxes.last().style, 64);
    QCOMPARE(boxes.last().title, QStringLiteral("確認ウィンド"));
    QVERIFY(!FormLoaded(QStringLiteral("Clsdata")));

    // The rows of the other units stay with their ranks; the player row and queries stay.
    const QStringList after = resultsContent(*SeisekiDB);
    // Comparing all remaining rows with the kept part of the old ones proves both halves at once:
    // ticked units are empty and the others are unchanged. For "first and last", 9 of the 15 rows
    // must remain.
    QCOMPARE(linesOf(after, { 31, 32, 33, 34, 35 }), linesOf(before, kept));
    QCOMPARE(after.filter(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録:")),
        before.filter(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録:")));
    // A delete query left behind would block the next clearing, as
    // leftoverDeleteQueryFailsEachUnit shows.
    QCOMPARE(SeisekiDB->queryDefCount(), 0);
}

void TestClearing::answeringNoKeepsTheDialog()
{
    const QStringList before = resultLines();
    auto *d = showDialog();
    d->Checkdata[1]->setChecked(true);
    MsgBoxScript boxes;
    boxes.answer(ui::vbNo);
    d->Cmd1->click();
    QCOMPARE(boxes.count(), 1);
    QVERIFY(FormLoaded(QStringLiteral("Clsdata")));
    QVERIFY(d->Checkdata[1]->isChecked());
    QCOMPARE(resultLines(), before);

    // A new showing starts with no box ticked.
    d->Command1->click();
    // Deferred deletes wait for an event loop, which this test does not run, so they are carried
    // out here before the dialog is asked for again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!showDialog()->Checkdata[1]->isChecked());
}

void TestClearing::cancelDeletesNothing()
{
    const QStringList before = resultLines();
    auto *d = showDialog();
    d->Checkdata[0]->setChecked(true);
    MsgBoxScript boxes;
    d->Command1->click();
    QCOMPARE(boxes.count(), 0);
    QVERIFY(!FormLoaded(QStringLiteral("Clsdata")));
    QCOMPARE(resultLines(), before);
}

// The first call empties the unit and the second meets no rows. The script is created between
// them, so its count covers the second call. Unit 34 still having three rows shows that the
// deletion is limited to one unit.
void TestClearing::unitWithoutResultsIsSilent()
{
    Seiseki_clear(33);
    MsgBoxScript boxes;
    Seiseki_clear(33);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(SeisekiDB->queryDefCount(), 0);
    QCOMPARE(linesOf(resultLines(), { 33 }), QStringList {});
    QCOMPARE(linesOf(resultLines(), { 34 }).size(), 3);
}

// The name of the delete query is already taken, so creating it fails for each ticked unit. One
// failure does not end the run: the four boxes are the question, two errors and the completion
// message.
void TestClearing::leftoverDeleteQueryFailsEachUnit()
{
    SeisekiDB->createQueryDef(
        QStringLiteral("YQ成績記録初期化"), QStringLiteral("DELETE FROM [T_成績記録]"));
    const QStringList before = resultLines();
    auto *d = showDialog();
    d->Checkdata[0]->setChecked(true);
    d->Checkdata[3]->setChecked(true);
    MsgBoxScript boxes;
    d->Cmd1->click();

    QCOMPARE(boxes.count(), 4);
    // The same name clash is provoked here to obtain the engine's wording, which keeps that text
    // out of the test.
    QString engineText;
    try {
        SeisekiDB->createQueryDef(QStringLiteral("YQ成績記録初期化"), QStringLiteral("SELECT 1"));
    } catch (const db::Error &e) {
        engineText = e.text();
    }
    QVERIFY(!engineText.isEmpty());
    for (int i : { 1, 2 }) {
        QCOMPARE(boxes.shown().at(i).text, engineText);
        QCOMPARE(boxes.shown().at(i).style, 0);
        QCOMPARE(boxes.shown().at(i).title, QStringLiteral("Nerinミレア"));
    }
    QCOMPARE(boxes.last().text, QStringLiteral("終了しました。"));
    QVERIFY(!FormLoaded(QStringLiteral("Clsdata")));
    QCOMPARE(resultLines(), before);
    // The existing query keeps its SQL, and the unchanged rows above show that it was not run
    // either.
    QCOMPARE(SeisekiDB->queryDefSql(QStringLiteral("YQ成績記録初期化")),
        QStringLiteral("DELETE FROM [T_成績記録]"));
}

// Ranking a unit without rows reports it in one box, while a unit that still has its rows is
// ranked silently.
void TestClearing::rankingAfterClearingHasNoData()
{
    MsgBoxScript boxes;
    Seiseki_clear(35);
    QCOMPARE(boxes.count(), 0);
    Rank_set(35);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("成績データがありません。"));
    QCOMPARE(boxes.last().title, QStringLiteral("Nerinミレア"));
    boxes.clear();
    Rank_set(34);
    QCOMPARE(boxes.count(), 0);
}

QTEST_MAIN(TestClearing)
#include "tst_clearing.moc"
