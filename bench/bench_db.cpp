// Speed of the database layer on the work the program gives it: reading one
// problem row out of a full problem table, the ranking's edit/update loop and
// appending results, each beside the same work done with the raw SQLite API.

#include "RawSqlite.h"
#include "db/Database.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

// The largest value a signed 16-bit problem number can take.
constexpr int kProblemRows = 32767;
// The rows written when the file is built. The append benchmarks add to the same file, so they are
// registered after the update benchmarks, which report this many items for each pass.
constexpr int kResultRows = 10000;
constexpr int kAppends = 200;

// SQLite reads TEXT NONEMPTY as a type name with text affinity; it does not itself refuse empty
// names.
const char *const kResultsTable
    = "CREATE TABLE \"T_成績記録\" (ProNo SMALLINT, \"年\" SMALLINT, \"組\" SMALLINT, "
      "\"番\" SMALLINT, \"氏名\" TEXT NONEMPTY, \"得点\" INTEGER, \"順位\" SMALLINT, "
      "\"時間\" TEXT, \"日付\" DATE, \"ﾃｰﾌﾞﾙ名\" TEXT)";

// Owns a prepared statement. In this code it is declared after its Raw connection and is therefore
// finalized before the connection closes.
class Stmt
{
public:
    Stmt(sqlite3 *handle, const char *sql)
    {
        if (sqlite3_prepare_v2(handle, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(handle));
    }
    ~Stmt() { sqlite3_finalize(m_stmt); }
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;
    sqlite3_stmt *get() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

struct Files
{
    QTemporaryDir dir;
    // Both paths are built from dir, and members are initialised in the order of declaration, so
    // dir has to stay first.
    QString problems = dir.filePath(QStringLiteral("nerinchem.pro"));
    QString results = dir.filePath(QStringLiteral("seiseki.dat"));

    Files()
    {
        db::Database::create(problems)->executeSql(QStringLiteral(
            "CREATE TABLE \"ﾎﾞｲﾙｼｬﾙﾙ\" (\"問題No\" SMALLINT NOT NULL UNIQUE, \"問題文\" TEXT, "
            "\"ﾀｲﾌﾟA\" SMALLINT, \"ﾀｲﾌﾟB\" SMALLINT, P1 DOUBLE, V1 DOUBLE, t1 DOUBLE, "
            "P2 DOUBLE, V2 DOUBLE, t2 DOUBLE, P_Unit TEXT, V_Unit TEXT)"));
        Raw raw(problems);
        // One transaction around the whole fill; without it each of the 32,767 inserts would
        // commit to disk separately.
        run(raw.get(), "BEGIN");
        Stmt insert(raw.get(),
            "INSERT INTO \"ﾎﾞｲﾙｼｬﾙﾙ\" VALUES "
            "(?1, '一定量の気体の圧力と体積を求めなさい。', 1, 2, 1.0, 2.0, 27, "
            "2.0, 1.5, 127, 'atm', 'L')");
        for (int n = 1; n <= kProblemRows; ++n) {
            sqlite3_bind_int(insert.get(), 1, n);
            sqlite3_step(insert.get());
            // A statement that has been stepped must be reset before a new value can be bound to
            // it.
            sqlite3_reset(insert.get());
        }
        run(raw.get(), "COMMIT");

        db::Database::create(results)->executeSql(QString::fromUtf8(kResultsTable));
        Raw rawResults(results);
        run(rawResults.get(), "BEGIN");
        // The parameter is used twice: as the number of the pupil and, modulo 50, as the score, so
        // row 123 gets score 23. Scores repeat throughout the table, and the rank stays NULL until
        // an update benchmark writes it.
        Stmt row(rawResults.get(),
            "INSERT INTO \"T_成績記録\" VALUES "
            "(31, 1, 2, ?1, '名前', ?1 % 50, NULL, '3分', '2026-12-20', '物質の三態')");
        for (int n = 1; n <= kResultRows; ++n) {
            sqlite3_bind_int(row.get(), 1, n);
            sqlite3_step(row.get());
            sqlite3_reset(row.get());
        }
        run(rawResults.get(), "COMMIT");
    }
};

// Built on the first call and shared by the benchmarks from then on. They call it ahead of their
// timed loops, so filling the files is not measured.
Files &files()
{
    static Files instance;
    return instance;
}

// Drawing a problem: dynaset, move last, filter on the number, open, read.
void BM_ProblemRow(benchmark::State &state)
{
    auto database = db::Database::open(files().problems);
    int n = 1;
    for (auto _ : state) {
        auto all = database->openRecordset(QStringLiteral("ﾎﾞｲﾙｼｬﾙﾙ"), db::RecordsetType::Dynaset);
        all->moveLast();
        // Guards against timing a table that is not completely filled; a wrong count marks the
        // benchmark as failed.
        if (all->recordCount() != kProblemRows)
            state.SkipWithError("row count");
        all->setFilter(QStringLiteral("[問題No] = ") + QString::number(n));
        auto row = all->openRecordset();
        row->moveFirst();
        benchmark::DoNotOptimize(row->field(QStringLiteral("問題文")).toString());
        // Steps 7919 rows at a time, wrapping round: 1, 7920, 15839, 23758, 31677, 6829. The step
        // shares no factor with 32767, so every row is drawn once before one repeats, and the
        // reads do not simply follow the table order.
        n = (n + 7918) % kProblemRows + 1;
    }
}
BENCHMARK(BM_ProblemRow)->Unit(benchmark::kMillisecond);

// Ranking-style loop: read each row's score and write its rank, in one transaction.
void BM_EditUpdateLayer(benchmark::State &state)
{
    auto database = db::Database::open(files().results);
    for (auto _ : state) {
        auto rs = database->openRecordset(QStringLiteral("T_成績記録"), db::RecordsetType::Dynaset);
        rs->setLockEdits(false);
        // The whole pass is one transaction, matching BEGIN and COMMIT in BM_EditUpdateRaw.
        database->beginTrans();
        int rank = 1;
        for (; !rs->eof(); rs->moveNext()) {
            benchmark::DoNotOptimize(rs->field(QStringLiteral("得点")).toLong());
            rs->edit();
            // The remainder keeps the rank within a 16-bit column however many rows there are.
            // With 10,000 rows it changes nothing, and the ranks run from 1 to 10000.
            rs->setField(QStringLiteral("順位"), rank++ % 30000);
            rs->update();
        }
        database->commitTrans();
    }
    state.SetItemsProcessed(state.iterations() * kResultRows);
}
BENCHMARK(BM_EditUpdateLayer)->Unit(benchmark::kMillisecond);

// The counterpart of BM_EditUpdateLayer: it collects the row ids first, then reads and updates
// each row by its id.
void BM_EditUpdateRaw(benchmark::State &state)
{
    Raw raw(files().results);
    for (auto _ : state) {
        std::vector<sqlite3_int64> rowids;
        {
            // The inner scope finalizes this query before the updates start, so no read of the
            // table is still open while its rows change.
            Stmt ids(raw.get(), "SELECT rowid FROM \"T_成績記録\" ORDER BY rowid");
            while (sqlite3_step(ids.get()) == SQLITE_ROW)
                rowids.push_back(sqlite3_column_int64(ids.get(), 0));
        }
        // Both statements are prepared anew in each pass, within the timing, just as the layer
        // opens its recordset anew.
        Stmt score(raw.get(), "SELECT \"得点\" FROM \"T_成績記録\" WHERE rowid = ?1");
        Stmt update(raw.get(), "UPDATE \"T_成績記録\" SET \"順位\" = ?1 WHERE rowid = ?2");
        run(raw.get(), "BEGIN");
        int rank = 1;
        for (const sqlite3_int64 rowid : rowids) {
            sqlite3_bind_int64(score.get(), 1, rowid);
            if (sqlite3_step(score.get()) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_int(score.get(), 0));
            sqlite3_reset(score.get());
            sqlite3_bind_int(update.get(), 1, rank++ % 30000);
            sqlite3_bind_int64(update.get(), 2, rowid);
            sqlite3_step(update.get());
            sqlite3_reset(update.get());
        }
        run(raw.get(), "COMMIT");
    }
    state.SetItemsProcessed(state.iterations() * kResultRows);
}
BENCHMARK(BM_EditUpdateRaw)->Unit(benchmark::kMillisecond);

// Saving results: one row at a time, each its own durable transaction.
void BM_AppendLayer(benchmark::State &state)
{
    auto database = db::Database::open(files().results);
    // Opened once outside the loop, so the timing covers the appends and not the opening.
    auto rs = database->openRecordset(QStringLiteral("T_成績記録"));
    for (auto _ : state) {
        for (int i = 0; i < kAppends; ++i) {
            rs->addNew();
            rs->setField(QStringLiteral("ProNo"), 32);
            // The numbers and the date are passed as text here, whereas BM_AppendRaw binds
            // integers and a date already in year-month-day form. Whatever conversion the layer
            // does is part of its time.
            rs->setField(QStringLiteral("年"), "1");
            rs->setField(QStringLiteral("組"), "2");
            rs->setField(QStringLiteral("番"), "3");
            rs->setField(QStringLiteral("氏名"), "名前");
            rs->setField(QStringLiteral("得点"), "17");
            rs->setField(QStringLiteral("日付"), "26/12/20");
            rs->setField(QStringLiteral("時間"), "4分");
            rs->setField(QStringLiteral("ﾃｰﾌﾞﾙ名"), "ボイル・シャルルの法則");
            rs->update();
        }
    }
    state.SetItemsProcessed(state.iterations() * kAppends);
}
BENCHMARK(BM_AppendLayer)->Unit(benchmark::kMillisecond);

// There is no BEGIN here, so SQLite commits each insert by itself, as the comparison needs.
void BM_AppendRaw(benchmark::State &state)
{
    Raw raw(files().results);
    Stmt insert(raw.get(),
        "INSERT INTO \"T_成績記録\" (ProNo, \"年\", \"組\", \"番\", \"氏名\", "
        "\"得点\", \"順位\", \"時間\", \"日付\", \"ﾃｰﾌﾞﾙ名\") "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, NULL, ?7, ?8, ?9)");
    auto text = [&](int index, const char *value) {
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text during the call, so the
        // caller's buffer need not outlive it.
        sqlite3_bind_text(insert.get(), index, value, -1, SQLITE_TRANSIENT);
    };
    for (auto _ : state) {
        for (int i = 0; i < kAppends; ++i) {
            sqlite3_bind_int(insert.get(), 1, 32);
            sqlite3_bind_int(insert.get(), 2, 1);
            sqlite3_bind_int(insert.get(), 3, 2);
            sqlite3_bind_int(insert.get(), 4, 3);
            text(5, "名前");
            sqlite3_bind_int(insert.get(), 6, 17);
            text(7, "4分");
            text(8, "2026-12-20");
            text(9, "ボイル・シャルルの法則");
            sqlite3_step(insert.get());
            // A reset keeps the bound values; the loop binds all nine again anyway, so each row
            // bears the full cost of a save.
            sqlite3_reset(insert.get());
        }
    }
    state.SetItemsProcessed(state.iterations() * kAppends);
}
BENCHMARK(BM_AppendRaw)->Unit(benchmark::kMillisecond);

} // namespace

// Supplies main() without a QApplication, as nothing here opens a window.
BENCHMARK_MAIN();
