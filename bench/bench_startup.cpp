// Start of the program to the opening window shown, and the resident memory once the menu is shown.
#include "BenchMain.h"
#include "Memory.h"
#include "UnitFolder.h"
#include "app/FrmMain.h"
#include "app/FrmOpen.h"
#include "common/CommonMod.h"
#include "ui/Clock.h"
#include "ui/MsgBox.h"
#include "ui/Program.h"
#include "ui/Testing.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_OpeningWindowShown(benchmark::State &state)
{
    bench::ProgramCopy folder;
    for (auto _ : state) {
        auto *open = ui::form<FrmOpen>();
        open->Show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(open->isVisible());
        state.PauseTiming();
        // The timer is paused while the windows are closed, so each pass builds the window anew
        // and the figure leaves the teardown out.
        bench::closeEverything();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpeningWindowShown)->Unit(benchmark::kMillisecond);

void BM_StartToMenu(benchmark::State &state)
{
    bench::ProgramCopy folder;
    ui::testing::MsgBoxScript quiet;
    ui::testing::FakeClock clock;
    long rss = 0;
    for (auto _ : state) {
        ui::form<FrmOpen>()->Show();
        // Stepping the fake clock by 150 at a time brings the menu up without real waiting. The
        // loop has no other exit than FrmMain being loaded.
        while (!ui::loadedForm<FrmMain>())
            clock.step(150);
        QCoreApplication::processEvents();
        state.PauseTiming();
        // Read before the windows are closed, so that the menu still counts. Each pass overwrites
        // the value, and the counter reports the last one.
        rss = bench::residentKb();
        bench::closeEverything();
        state.ResumeTiming();
    }
    state.counters["rss_kb_with_menu"] = double(rss);
}
BENCHMARK(BM_StartToMenu)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runWindowBenchmarks(argc, argv);
}
