// Making a problem and grading it in units 31, 32, 33 and 35, offscreen, on the shipped problem
// rows, on 1,000 rows and on a table filled to the most rows a table may hold (32,767); and the
// drawing of the problem row alone, beside the same count and lookup done with the raw SQLite API.
#include "BenchMain.h"
#include "UnitFolder.h"
#include "common/CommonMod.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "ui/Program.h"
#include "ui/Testing.h"
#include "units/FrmPro31.h"
#include "units/FrmPro32.h"
#include "units/FrmPro33.h"
#include "units/FrmPro35.h"
#include "units/ProblemCycle.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

template <class Unit> const char *tableOf();
template <> const char *tableOf<FrmPro31>()
{
    return "物質の三態";
}
template <> const char *tableOf<FrmPro32>()
{
    return "ﾎﾞｲﾙｼｬﾙﾙ";
}
template <> const char *tableOf<FrmPro33>()
{
    return "気体の状態方程式";
}
template <> const char *tableOf<FrmPro35>()
{
    return "気体の溶解度";
}

// From the command to the figure laid out, the focus set and the reveal started. Argument: the
// rows of the table, 0 for the shipped ones.
template <class Unit> void BM_MakeProblem(benchmark::State &state)
{
    bench::UnitFolder folder(QString::fromUtf8(tableOf<Unit>()), int(state.range(0)));
    ui::testing::MsgBoxScript yes;
    Unit *w = bench::showUnit<Unit>();
    for (auto _ : state) {
        w->make_prob();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w->Q_No);
    }
}

// Grading every box the problem shows, each with a number typed in (most of them wrong).
template <class Unit> void BM_Marking(benchmark::State &state)
{
    bench::UnitFolder folder(QString::fromUtf8(tableOf<Unit>()), int(state.range(0)));
    ui::testing::MsgBoxScript yes;
    Unit *w = bench::showUnit<Unit>();
    w->make_prob();
    for (QLineEdit *box : w->template findChildren<QLineEdit *>()) {
        if (!box->isHidden())
            box->setText(QStringLiteral("1"));
    }
    for (auto _ : state) {
        w->marking();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w->Scor);
    }
}

// Counting the rows, drawing a number and reading the row of that number, as make_prob does.
void BM_DrawProblem(benchmark::State &state)
{
    const QString table = QString::fromUtf8(tableOf<FrmPro32>());
    bench::UnitFolder folder(table, int(state.range(0)));
    for (auto _ : state) {
        const auto row = ProblemCycle::drawProblem(*CommonMod::ProDB, table, 30);
        row->moveFirst();
        benchmark::DoNotOptimize(row->field(QStringLiteral("問題文")).toString());
    }
}

// The same with the raw SQLite API: a count and a lookup by number, prepared once.
void BM_DrawProblemRaw(benchmark::State &state)
{
    const QString table = QString::fromUtf8(tableOf<FrmPro32>());
    bench::UnitFolder folder(table, int(state.range(0)));
    const Raw raw(CommonMod::ProPath);
    sqlite3_stmt *count = nullptr;
    sqlite3_stmt *row = nullptr;
    sqlite3_prepare_v2(raw.get(), "SELECT count(*) FROM \"ﾎﾞｲﾙｼｬﾙﾙ\"", -1, &count, nullptr);
    sqlite3_prepare_v2(
        raw.get(), "SELECT * FROM \"ﾎﾞｲﾙｼｬﾙﾙ\" WHERE \"問題No\" = ?1", -1, &row, nullptr);
    for (auto _ : state) {
        sqlite3_step(count);
        const int n = sqlite3_column_int(count, 0);
        sqlite3_reset(count);
        sqlite3_bind_int(row, 1, CommonMod::RndProNo(qint16(n), 30));
        sqlite3_step(row);
        benchmark::DoNotOptimize(sqlite3_column_text(row, 1));
        sqlite3_reset(row);
    }
    sqlite3_finalize(count);
    sqlite3_finalize(row);
}

void tableRows(benchmark::internal::Benchmark *b)
{
    b->Arg(1000)
        ->Arg(32767)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

void rows(benchmark::internal::Benchmark *b)
{
    b->Arg(0)
        ->Arg(1000)
        ->Arg(32767)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_DrawProblem)->Apply(tableRows);
BENCHMARK(BM_DrawProblemRaw)->Apply(tableRows);
BENCHMARK_TEMPLATE(BM_MakeProblem, FrmPro31)->Apply(rows);
BENCHMARK_TEMPLATE(BM_MakeProblem, FrmPro32)->Apply(rows);
BENCHMARK_TEMPLATE(BM_MakeProblem, FrmPro33)->Apply(rows);
BENCHMARK_TEMPLATE(BM_MakeProblem, FrmPro35)->Apply(rows);
BENCHMARK_TEMPLATE(BM_Marking, FrmPro31)->Apply(rows);
BENCHMARK_TEMPLATE(BM_Marking, FrmPro32)->Apply(rows);
BENCHMARK_TEMPLATE(BM_Marking, FrmPro33)->Apply(rows);
BENCHMARK_TEMPLATE(BM_Marking, FrmPro35)->Apply(rows);

} // namespace

int main(int argc, char **argv)
{
    return bench::runWindowBenchmarks(argc, argv);
}
