// Ranks of a unit's results, the best-20 query and the ranking window.
#include "ProgramFolder.h"
#include "results/Ranking.h"
#include "results/ResultsStore.h"
#include "ui/DataGrid.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <memory>

using namespace CommonMod;
using ui::testing::MsgBoxScript;

namespace {

// Fixed part of the names Rank_DQ gives its stored queries. The tests append a number from 1 to
// 10000 to occupy a name, expect it or preset it.
const QString kPrefix = QStringLiteral("Q_成績ﾗﾝｷﾝｸﾞ");

// Appends one result per score, in this order.
void addResults(
    qint16 proNo, const QList<int> &scores, const QString &title = QStringLiteral("物質の三態"))
{
    // Each score becomes one row, numbered by the rows already collected. The second score gets
    // number 2 and the name 生徒2. The list must hold at least one score, since VALUES without a row
    // is no valid statement.
    QStringList values;
    for (int s : scores)
        values << QStringLiteral("(%1, 1, 2, %3, '生徒%3', %2, '5分', '2024-04-01', '%4')")
                      .arg(proNo)
                      .arg(s)
                      .arg(values.size() + 1)
                      .arg(title);
    // 順位 is left out of the column list, so a new row holds Null there until Rank_set runs.
    SeisekiDB->executeSql(
        QStringLiteral("INSERT INTO \"T_成績記録\" (ProNo, \"年\", \"組\", \"番\", \"氏名\", "
                       "\"得点\", \"時間\", \"日付\", \"ﾃｰﾌﾞﾙ名\") VALUES ")
        + values.join(QStringLiteral(", ")));
}

// Ranks of the unit's rows in stored order; -1 for a row without rank.
QList<int> ranks(qint16 proNo)
{
    // The whole table is walked and foreign units are skipped. The ranks therefore line up with
    // the order in which the scores were given to addResults.
    QList<int> out;
    auto rs = SeisekiDB->openRecordset(QStringLiteral("T_成績記録"));
    // moveFirst raises an error on an empty recordset, so an empty table has to leave before the
    // loop.
    if (rs->eof())
        return out;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (rs->field(QStringLiteral("ProNo")).toInteger() != proNo)
            continue;
        // Null cannot be converted to an integer, so it is turned into -1, a value that no
        // computed rank takes.
        const db::Variant r = rs->field(QStringLiteral("順位"));
        out << (r.isNull() ? -1 : int(r.toInteger()));
    }
    return out;
}

QStringList queryNames()
{
    QStringList names;
    for (int i = 0; i < SeisekiDB->queryDefCount(); ++i)
        names << SeisekiDB->queryDefName(i);
    return names;
}

// The unit window's ranking command, without the unit window.
Ranking *showRanking(qint16 proNo)
{
    // The order matters: Rank_set stores the ranks, Rank_DQ makes the query over them and leaves
    // its name in RankQuery, and the window reads that query when it is shown.
    Rank_set(proNo);
    Rank_DQ(proNo);
    auto *window = ui::form<Ranking>();
    window->Show();
    return window;
}

void unload(Ranking *window)
{
    // A failed check returns from this helper only. The calling test then goes on with its next
    // line, and the deletion below is skipped.
    QVERIFY(window->Unload());
    // The test does not return to the event loop, so the pending deletion is carried out here. The
    // pointer must not be used afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestRanking : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void competitionRanks_data();
    void competitionRanks();
    void otherUnitsKeepRanks();
    void noResultsSaysSo();
    void withoutResultsDatabase();
    void overflowKeepsRanksSoFar();

    void queryNameFromDraw_data();
    void queryNameFromDraw();
    void nameInUseDrawsAgain();
    void nameRefusedAtCreationDrawsAgain();
    void lastFreeNameIsFound();
    void allNamesInUseIsAnError();
    void queryHoldsBestTwentyOfUnit();

    void windowShowsBestTwentyWithTies();
    void gridShowsEveryValueWhole();
    void windowWithoutResultsStillOpens();
    void eachShowingHasItsOwnQuery();
    void closeBoxDeletesQuery();
    void missingQueryReportsOnLoadOnly();

private:
    // Lives from init to cleanup, so each test function and each data row starts with a folder of
    // its own.
    std::unique_ptr<ProgramFolder> m_folder;
};

void TestRanking::init()
{
    // The folder has to exist before the shared state is opened. If opening fails, Qt Test does
    // not run the test body.
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(openSharedState());
}

void TestRanking::cleanup()
{
    m_folder.reset();
    // Draws preset with setRandomValues must not carry over into the next test.
    ui::Clock::reset();
}

void TestRanking::competitionRanks_data()
{
    // A rank is one more than the number of higher scores in the unit, so equal scores share a
    // rank and the ranks after them are skipped.
    QTest::addColumn<QList<int>>("scores");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<QList<int>>("afterEleven"); // once a score of 11 has been added
    // The two tens share rank 1, the 8 has two scores above it and gets 3, and the sevens get 4.
    // An added 11 moves each of them down by one and comes last in the list because it is stored
    // last.
    QTest::newRow("ties") << QList<int> { 10, 10, 8, 7, 7, 7, 5 }
                          << QList<int> { 1, 1, 3, 4, 4, 4, 7 }
                          << QList<int> { 2, 2, 4, 5, 5, 5, 8, 1 };
    QTest::newRow("all equal") << QList<int> { 6, 6, 6, 6 } << QList<int> { 1, 1, 1, 1 }
                               << QList<int> { 2, 2, 2, 2, 1 };
    // The expected ranks follow the stored order, not the score order. The first 7 has 10, 10 and
    // 8 above it and so gets rank 4.
    QTest::newRow("stored out of order")
        << QList<int> { 7, 10, 5, 10, 7, 8, 7 } << QList<int> { 4, 1, 7, 1, 4, 3, 4 }
        << QList<int> { 5, 2, 8, 2, 5, 4, 5, 1 };
    QTest::newRow("one row") << QList<int> { 0 } << QList<int> { 1 } << QList<int> { 2, 1 };
    // Here 11 is the lowest score, so the earlier ranks stay as they are and the new row gets 4,
    // behind three higher scores.
    QTest::newRow("above the start value") << QList<int> { 1000000, 999999, 999999 }
                                           << QList<int> { 1, 2, 2 } << QList<int> { 1, 2, 2, 4 };
}

void TestRanking::competitionRanks()
{
    QFETCH(QList<int>, scores);
    QFETCH(QList<int>, expected);
    QFETCH(QList<int>, afterEleven);
    addResults(31, scores);
    // Records the message boxes from here on, so a count of 0 shows that the computation reported
    // nothing.
    MsgBoxScript boxes;
    Rank_set(31);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(ranks(31), expected);
    // A new result has no rank until the next computation, which rewrites the whole unit.
    addResults(31, { 11 });
    QCOMPARE(ranks(31).last(), -1);
    Rank_set(31);
    QCOMPARE(ranks(31), afterEleven);
}

void TestRanking::otherUnitsKeepRanks()
{
    addResults(32, { 3, 9 });
    // 99 cannot result from ranking two rows, so a recomputation of unit 32 would show. The update
    // runs before unit 31 has rows, which leaves those without a rank.
    SeisekiDB->executeSql(QStringLiteral("UPDATE \"T_成績記録\" SET \"順位\" = 99"));
    addResults(31, { 4, 8 });
    MsgBoxScript boxes;
    Rank_set(31);
    QCOMPARE(ranks(31), (QList<int> { 2, 1 }));
    QCOMPARE(ranks(32), (QList<int> { 99, 99 }));
}

void TestRanking::noResultsSaysSo()
{
    // The table is not empty: the message must depend on unit 33 having no rows. The row of unit
    // 31 must also stay without a rank.
    addResults(31, { 4 });
    MsgBoxScript boxes;
    Rank_set(33);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("成績データがありません。"));
    QCOMPARE(boxes.last().style, 0);
    QCOMPARE(boxes.last().title, QStringLiteral("Nerinミレア"));
    QCOMPARE(ranks(31), QList<int> { -1 });
}

void TestRanking::withoutResultsDatabase()
{
    // Without the shared database, Rank_set, Rank_DQ and the loading of the window fail one after
    // the other, which makes the three boxes counted below.
    SeisekiDB.reset();
    MsgBoxScript boxes;
    auto *window = showRanking(31);
    QCOMPARE(boxes.count(), 3); // each step reports its own failure
    for (const auto &box : boxes.shown())
        QCOMPARE(box.style, 0);
    QCOMPARE(boxes.shown().at(0).text,
        QStringLiteral("オブジェクト変数または With ブロック変数が設定されていません。"));
    QCOMPARE(boxes.shown().at(1).text,
        QStringLiteral("オブジェクト変数または With ブロック変数が設定されていません。"));
    QVERIFY(window->isVisible());
    QCOMPARE(window->Title1->text(), QStringLiteral("成績ベスト２０"));
    // Cleared so that the last check counts only what unloading reports, which must be nothing.
    boxes.clear();
    unload(window);
    QCOMPARE(boxes.count(), 0);
}

void TestRanking::overflowKeepsRanksSoFar()
{
    // Row i gets the score 40000 - i, so the scores fall from 39999 to 7232 without ties and row i
    // earns rank i.
    SeisekiDB->executeSql(QStringLiteral(
        "INSERT INTO \"T_成績記録\" (ProNo, \"年\", \"組\", \"番\", \"氏名\", \"得点\") "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32768) "
        "SELECT 31, 1, 1, 1, 'x', 40000 - i FROM n"));
    MsgBoxScript boxes;
    Rank_set(31);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("オーバーフローしました。"));
    QCOMPARE(boxes.last().style, 0);
    const QList<int> r = ranks(31);
    QCOMPARE(r.size(), 32768);
    QCOMPARE(r.first(), 1);
    // Index 32766 is row 32767, whose rank is the largest value of a 16-bit integer. The next row
    // would need 32768, so it stays without a rank while the earlier ones keep theirs.
    QCOMPARE(r.at(32766), 32767);
    QCOMPARE(r.last(), -1);
}

void TestRanking::queryNameFromDraw_data()
{
    // The rows fit the whole part of r * 10000, plus 1. For 0.12345 that is 1234 + 1 = 1235, and
    // 0.99999 gives 9999 + 1 = 10000, so the numbers run from 1 to 10000.
    QTest::addColumn<double>("r");
    QTest::addColumn<QString>("name");
    QTest::newRow("lowest") << 0.0 << "Q_成績ﾗﾝｷﾝｸﾞ1";
    QTest::newRow("middle") << 0.12345 << "Q_成績ﾗﾝｷﾝｸﾞ1235";
    QTest::newRow("highest") << 0.99999 << "Q_成績ﾗﾝｷﾝｸﾞ10000";
}

void TestRanking::queryNameFromDraw()
{
    QFETCH(double, r);
    QFETCH(QString, name);
    ui::Clock::setRandomValues({ r });
    MsgBoxScript boxes;
    Rank_DQ(31);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(RankQuery, name);
    QCOMPARE(queryNames(), QStringList { name });
}

void TestRanking::nameInUseDrawsAgain()
{
    SeisekiDB->createQueryDef(kPrefix + QStringLiteral("1"), QStringLiteral("SELECT 1"));
    // Both draws of 0.0 lead to the occupied number 1. The third gives the whole part of 1.5, plus
    // 1, which is the free number 2.
    ui::Clock::setRandomValues({ 0.0, 0.0, 0.00015 });
    MsgBoxScript boxes;
    Rank_DQ(31);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(RankQuery, kPrefix + QStringLiteral("2"));
    QCOMPARE(queryNames().size(), 2);
}

void TestRanking::nameRefusedAtCreationDrawsAgain()
{
    // Not among the stored queries, yet refused when the query is made: a table holds the name.
    SeisekiDB->executeSql(
        QStringLiteral("CREATE TABLE \"%1\" (x)").arg(kPrefix + QStringLiteral("1")));
    // The first draw leads to the name held by the table and the second to number 2. The refusal
    // must show no message box.
    ui::Clock::setRandomValues({ 0.0, 0.00015 });
    MsgBoxScript boxes;
    Rank_DQ(31);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(RankQuery, kPrefix + QStringLiteral("2"));
    QCOMPARE(queryNames(), QStringList { kPrefix + QStringLiteral("2") });
}

void TestRanking::lastFreeNameIsFound()
{
    // One transaction spares a separate commit for each of the 9999 queries.
    SeisekiDB->beginTrans();
    for (int n = 1; n <= 10000; ++n) {
        if (n != 5000)
            SeisekiDB->createQueryDef(kPrefix + QString::number(n), QStringLiteral("SELECT 1"));
    }
    SeisekiDB->commitTrans();
    // Each of these draws points at number 1, which is taken, so repeating them never leads to
    // 5000. Finding the free name takes more than drawing.
    ui::Clock::setRandomValues(std::vector<double>(10000, 0.0));
    MsgBoxScript boxes;
    Rank_DQ(31);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(RankQuery, kPrefix + QStringLiteral("5000"));
    QCOMPARE(SeisekiDB->queryDefCount(), 10000);
}

void TestRanking::allNamesInUseIsAnError()
{
    SeisekiDB->beginTrans();
    for (int n = 1; n <= 10000; ++n)
        SeisekiDB->createQueryDef(kPrefix + QString::number(n), QStringLiteral("SELECT 1"));
    SeisekiDB->commitTrans();
    MsgBoxScript boxes;
    Rank_DQ(31);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().style, 0);
    QVERIFY(boxes.last().text.contains(QStringLiteral("すべて使用中")));
    // The name has to be empty after the failure. The window deletes the query named here when it
    // unloads, so a name in use would cost another showing its query.
    QVERIFY(RankQuery.isEmpty());
    QCOMPARE(SeisekiDB->queryDefCount(), 10000);
    // The window opens, reports the missing query and deletes nothing of the others.
    auto *window = ui::form<Ranking>();
    window->Show();
    QCOMPARE(boxes.count(), 2);
    unload(window);
    QCOMPARE(SeisekiDB->queryDefCount(), 10000);
}

void TestRanking::queryHoldsBestTwentyOfUnit()
{
    addResults(35, { 9, 8, 7 }, QStringLiteral("気体の溶解度"));
    // A score of 50 would head the list if the query did not keep to its unit.
    addResults(31, { 50 });
    MsgBoxScript boxes;
    Rank_set(35);
    Rank_set(31);
    Rank_DQ(35);
    QCOMPARE(boxes.count(), 0);
    const QString sql = SeisekiDB->queryDefSql(RankQuery);
    // The space after the number makes sure that the whole number is compared and not the
    // beginning of a longer one.
    QVERIFY(sql.contains(QStringLiteral("= 35 ")));
    auto rs = SeisekiDB->openRecordset(RankQuery);
    // The query renames two columns: 時間 is read as 学習時間 and 日付 as 実 施 日. The grid takes its
    // headings from these names.
    QCOMPARE(rs->fieldNames(),
        (QStringList {
            "順位", "年", "組", "番", "氏名", "得点", "学習時間", "実 施 日", "ﾃｰﾌﾞﾙ名" }));
    QStringList scores;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        scores << rs->field(QStringLiteral("得点")).toString();
        QCOMPARE(rs->field(QStringLiteral("実 施 日")).toDate(), QDate(2024, 4, 1));
    }
    QCOMPARE(scores, (QStringList { "9", "8", "7" }));
}

void TestRanking::windowShowsBestTwentyWithTies()
{
    // Nineteen different scores, three sharing rank 20, two below.
    QList<int> scores;
    // These are the scores 100 down to 82, which take ranks 1 to 19. The three fifties share rank
    // 20, so 40 gets rank 23 and 30 gets rank 24.
    for (int i = 0; i < 19; ++i)
        scores << 100 - i;
    scores << 50 << 50 << 50 << 40 << 30;
    addResults(32, scores, QStringLiteral("ボイル･シャルルの法則"));
    MsgBoxScript boxes;
    auto *window = showRanking(32);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(window->windowTitle(), QStringLiteral("成績ベストランキング表示"));
    QCOMPARE(window->Title1->text(), QStringLiteral("成績ベスト２０（ボイル･シャルルの法則）"));
    QCOMPARE(window->Title2->text(), window->Title1->text());
    QCOMPARE(ui::foreColor(window->Title1), QColor(192, 0, 0));
    QCOMPARE(ui::foreColor(window->Title2), QColor(255, 255, 255));
    ui::DataGrid *grid = window->DBGrid1;
    // The limit applies to the rank and not to the number of rows: 19 single rows and 3 tied at
    // rank 20 make 22.
    QCOMPARE(grid->rowCount(), 22);
    QCOMPARE(grid->columnCount(), 9);
    QCOMPARE(grid->headerText(6), QStringLiteral("学習時間"));
    QCOMPARE(grid->headerText(7), QStringLiteral("実 施 日"));
    QCOMPARE(grid->cellText(0, 0), QStringLiteral("1"));
    QCOMPARE(grid->cellText(0, 5), QStringLiteral("100"));
    QCOMPARE(grid->cellText(21, 0), QStringLiteral("20"));
    QCOMPARE(grid->cellText(21, 6), QStringLiteral("5分"));
    // 0: the grid's default, the room the others leave beside the scroll bar
    const QList<int> widths = { 800, 600, 600, 600, 1275, 0, 1200, 1200, 1275 };
    int given = 0;
    // The widths are converted one by one, as they are for the columns, so that rounding adds up
    // to the same sum.
    for (int w : widths)
        given += ui::tw(w);
    for (int c = 0; c < 9; ++c) {
        QVERIFY(!grid->allowSizing(c));
        QCOMPARE(grid->columnWidth(c),
            widths[c] ? ui::tw(widths[c]) : grid->viewport()->width() - given);
    }
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!grid->verticalHeader()->isVisible());
    QCOMPARE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // A quarter of the free room goes to the left and above, so the window stands up and left of
    // the centre. With 800 pixels free across, it starts at 200.
    QCOMPARE(window->pos(),
        QPoint(qRound((screen.width() - ui::tw(9255)) / 4.0),
            qRound((screen.height() - ui::tw(7020)) / 4.0)));
    // The button has to take the same way out as unloading: the form is gone and its query is
    // deleted.
    window->Cmd1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!FormLoaded(QStringLiteral("Ranking")));
    QVERIFY(queryNames().isEmpty());
}

void TestRanking::gridShowsEveryValueWhole()
{
    // Written directly because addResults sets short names and times, while this row needs wide
    // values in its columns.
    SeisekiDB->executeSql(QStringLiteral(
        "INSERT INTO \"T_成績記録\" (ProNo, \"年\", \"組\", \"番\", \"氏名\", "
        "\"得点\", \"時間\", \"日付\", \"ﾃｰﾌﾞﾙ名\") VALUES "
        "(31, 3, 12, 40, '佐藤　一郎', 99999, '125分', '2024-12-21', '物質の三態')"));
    MsgBoxScript boxes;
    auto *window = showRanking(31);
    ui::DataGrid *grid = window->DBGrid1;
    QCOMPARE(grid->cellText(0, 5), QStringLiteral("99999"));
    QCOMPARE(grid->cellText(0, 7), QStringLiteral("24/12/21"));
    // Every heading and a full row of a five-digit score and a five-character name and title are
    // read whole, and all nine columns stand beside the vertical scroll bar.
    const QFontMetrics head(grid->horizontalHeader()->font());
    const QFontMetrics cell(grid->font());
    int total = 0;
    for (int c = 0; c < grid->columnCount(); ++c) {
        total += grid->columnWidth(c);
        // A heading keeps the style's margins; a cell a pixel each side and its divider.
        const int headRoom = grid->columnWidth(c) - 8;
        const int cellRoom = grid->columnWidth(c) - 3;
        QVERIFY2(head.horizontalAdvance(grid->headerText(c)) <= headRoom,
            qPrintable(grid->headerText(c)));
        QVERIFY2(cell.horizontalAdvance(grid->cellText(0, c)) <= cellRoom,
            qPrintable(grid->cellText(0, c)));
    }
    QVERIFY2(total <= grid->viewport()->width(),
        qPrintable(QStringLiteral("%1 > %2").arg(total).arg(grid->viewport()->width())));
    // The score column takes the room the others leave.
    QCOMPARE(total, grid->viewport()->width());
    unload(window);
}

void TestRanking::windowWithoutResultsStillOpens()
{
    addResults(31, { 5 });
    MsgBoxScript boxes;
    auto *window = showRanking(34);
    // Only Rank_set reports the empty unit. Making the query and opening the window on its empty
    // result add no further box.
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("成績データがありません。"));
    QVERIFY(window->isVisible());
    QCOMPARE(window->Title1->text(), QStringLiteral("成績ベスト２０"));
    QCOMPARE(window->Title2->text(), QStringLiteral("成績ベスト２０"));
    QCOMPARE(window->DBGrid1->rowCount(), 0);
    // The columns come from the query, so they are there even without a row.
    QCOMPARE(window->DBGrid1->columnCount(), 9);
    unload(window);
    QCOMPARE(boxes.count(), 1);
}

void TestRanking::eachShowingHasItsOwnQuery()
{
    addResults(33, { 5, 6 });
    MsgBoxScript boxes;
    ui::Clock::setRandomValues({ 0.5 });
    auto *first = showRanking(33);
    const QString firstName = RankQuery;
    QCOMPARE(queryNames(), QStringList { firstName });
    unload(first);
    QVERIFY(queryNames().isEmpty());
    // Unloading deletes the query but leaves its name in RankQuery, so a filled name is no proof
    // that the query exists.
    QCOMPARE(RankQuery, firstName);

    // The first query's name is free again, so the same draw would pick it once more. 0.5 gives
    // number 5001 and 0.25 gives 2501.
    ui::Clock::setRandomValues({ 0.25 });
    auto *second = showRanking(33);
    QVERIFY(RankQuery != firstName);
    QCOMPARE(queryNames(), QStringList { RankQuery });
    QCOMPARE(second->DBGrid1->rowCount(), 2);
    unload(second);
    QVERIFY(queryNames().isEmpty());
    QCOMPARE(boxes.count(), 0);
}

void TestRanking::closeBoxDeletesQuery()
{
    addResults(31, { 1 });
    MsgBoxScript boxes;
    auto *window = showRanking(31);
    // Closes through the widget's own close, the way of the title bar, instead of Unload. The
    // query must be deleted here too.
    QVERIFY(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!FormLoaded(QStringLiteral("Ranking")));
    QVERIFY(queryNames().isEmpty());
}

void TestRanking::missingQueryReportsOnLoadOnly()
{
    addResults(31, { 1 });
    // Names a query that was never made, with Rank_DQ left out, so that loading fails when the
    // window opens it.
    RankQuery = kPrefix + QStringLiteral("77");
    MsgBoxScript boxes;
    auto *window = ui::form<Ranking>();
    window->Show();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().style, 0);
    QVERIFY(boxes.last().text.contains(RankQuery));
    QVERIFY(window->isVisible());
    QCOMPARE(window->Title1->text(), QStringLiteral("成績ベスト２０"));
    // Placing the window is the last step of the load, skipped with the rest.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QVERIFY(window->pos()
        != QPoint(qRound((screen.width() - ui::tw(9255)) / 4.0),
            qRound((screen.height() - ui::tw(7020)) / 4.0)));
    unload(window);
    // The window also finds no query to delete when it unloads, but it must not report that a
    // second time.
    QCOMPARE(boxes.count(), 1);
}

// The tests show widgets and therefore need a GUI application. The moc output is included below
// because the Q_OBJECT class is declared in this source.
QTEST_MAIN(TestRanking)
#include "tst_ranking.moc"
