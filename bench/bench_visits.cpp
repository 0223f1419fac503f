// Memory over many visits to a unit, offscreen: the menu screen opens unit 34, the unit is drawn
// and left again through its back command. The resident set size is reported at the menu and after
// 50 and 800 visits; the memory of a visit must be given back, so the last two stay close.
#include "BenchMain.h"
#include "Memory.h"
#include "UnitFolder.h"
#include "app/FrmMain.h"
#include "common/CommonMod.h"
#include "ui/Program.h"
#include "ui/Testing.h"
#include "units/FrmPro34.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

double residentMegabytes()
{
    return double(bench::residentKb()) * 1024 / 1e6;
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// One visit: the unit opened from the menu screen, drawn, and left for the menu screen again.
void visitUnit34()
{
    ui::form<FrmMain>()->MainCmd_Click(3);
    settle();
    ui::form<FrmPro34>()->mnuFileNo_Click(3);
    settle();
}

void BM_UnitVisits(benchmark::State &state)
{
    bench::UnitFolder folder;
    ui::testing::MsgBoxScript yes;
    CommonMod::MenuForm = [] { return ui::form<FrmMain>(); };
    ui::form<FrmMain>()->Show();
    settle();
    for (auto _ : state) {
        const double atMenu = residentMegabytes();
        int visits = 0;
        const auto visitUpTo = [&](int n) {
            for (; visits < n; ++visits)
                visitUnit34();
            return residentMegabytes();
        };
        const double after50 = visitUpTo(50);
        const double after800 = visitUpTo(800);
        state.counters["rss_menu_MB"] = atMenu;
        state.counters["rss_50_MB"] = after50;
        state.counters["rss_800_MB"] = after800;
        state.counters["growth_50_800_MB"] = after800 - after50;
    }
    CommonMod::MenuForm = nullptr;
}
BENCHMARK(BM_UnitVisits)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runWindowBenchmarks(argc, argv);
}
