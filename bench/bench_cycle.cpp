// Making a problem and grading it in units 31, 32, 33 and 35, offscreen, on the shipped problem
// rows and on a table filled to the most rows a table may hold (32,767).
#include "BenchMain.h"
#include "UnitFolder.h"
#include "common/CommonMod.h"
#include "db/Database.h"
#include "ui/Program.h"
#include "ui/Testing.h"
#include "units/FrmPro31.h"
#include "units/FrmPro32.h"
#include "units/FrmPro33.h"
#include "units/FrmPro35.h"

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

void rows(benchmark::internal::Benchmark *b)
{
    b->Arg(0)
        ->Arg(32767)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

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
