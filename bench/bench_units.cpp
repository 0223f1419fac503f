// The problem cycle of the unit windows, offscreen: making a problem, showing a sub-question and
// grading, on the shipped problem rows.
#include "BenchMain.h"
#include "UnitFolder.h"
#include "ui/Testing.h"
#include "units/FrmPro34.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace {

void BM_Unit34MakeProblem(benchmark::State &state)
{
    bench::UnitFolder folder;
    ui::testing::MsgBoxScript yes;
    FrmPro34 *w = bench::showUnit<FrmPro34>();
    for (auto _ : state) {
        w->make_prob();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w->CurSubQ);
    }
}
BENCHMARK(BM_Unit34MakeProblem)->Unit(benchmark::kMillisecond)->Repetitions(5);

// A selector change to the figure laid out, alternating between two sub-questions.
void BM_Unit34ShowSubQuestion(benchmark::State &state)
{
    bench::UnitFolder folder;
    ui::testing::MsgBoxScript yes;
    FrmPro34 *w = bench::showUnit<FrmPro34>();
    w->make_prob();
    bool second = false;
    for (auto _ : state) {
        second = !second;
        w->Combo->setEditText(second ? QStringLiteral("２") : QStringLiteral("１"));
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w->CurSubQ);
    }
}
BENCHMARK(BM_Unit34ShowSubQuestion)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Grading a full group of seven boxes with numbers typed in.
void BM_Unit34Marking(benchmark::State &state)
{
    bench::UnitFolder folder;
    ui::testing::MsgBoxScript yes;
    FrmPro34 *w = bench::showUnit<FrmPro34>();
    w->make_prob();
    w->Type1 = 21;
    w->Combo->setEditText(QStringLiteral("1"));
    for (int k = 0; k < FrmPro34::GroupSize; ++k)
        w->Anser[std::size_t(k)]->setText(QString::number(k + 1));
    for (auto _ : state) {
        w->marking();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w->Scor);
    }
}
BENCHMARK(BM_Unit34Marking)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char **argv)
{
    return bench::runWindowBenchmarks(argc, argv);
}
