// A hint screen opened from its unit's toolbar until it shows its overview, and a picture switch
// with its painting. Run offscreen: QT_QPA_PLATFORM=offscreen build/bench_hint
#include "BenchMain.h"
#include "ui/Program.h"
#include "ui/Testing.h"
#include "ui/Toolbar.h"
#include "units/FrmPro31.h"
#include "units/FrmPro32.h"
#include "units/FrmPro33.h"
#include "units/FrmPro34.h"
#include "units/FrmPro35.h"
#include "units/HintScreen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

// Position given to Toolbar1->button() by both benchmarks, so the hint button must sit at this
// index in the toolbar of each unit they open.
constexpr int HintButton = 13;

// Any number other than 31 to 34 ends in FrmPro35, so the range 31 to 35 registered below covers
// five different windows. The event pass after Show() handles the window's pending events before a
// caller starts its timing loop.
UnitFrame *openUnit(int unit)
{
    UnitFrame *u = nullptr;
    switch (unit) {
    case 31:
        u = ui::form<FrmPro31>();
        break;
    case 32:
        u = ui::form<FrmPro32>();
        break;
    case 33:
        u = ui::form<FrmPro33>();
        break;
    case 34:
        u = ui::form<FrmPro34>();
        break;
    default:
        u = ui::form<FrmPro35>();
        break;
    }
    u->Show();
    QCoreApplication::processEvents();
    return u;
}

// Callers use the result at once, so the click before this call has to load the screen without
// waiting for the event loop.
HintScreen *shownHint()
{
    return ui::loadedForm<HintScreen>();
}

void closeEverything()
{
    ui::testing::destroyAllForms();
    // Carries out pending deleteLater() requests now instead of leaving them for a later return to
    // an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_HintOpenedFromUnit(benchmark::State &state)
{
    ui::testing::MsgBoxScript quiet;
    UnitFrame *u = openUnit(int(state.range(0)));
    for (auto _ : state) {
        u->Toolbar1->button(HintButton)->click();
        HintScreen *s = shownHint();
        // Painting into a pixmap makes the offscreen platform draw the window as a screen would.
        benchmark::DoNotOptimize(s->grab());
        // Unloading and deleting happen with the timer stopped, and each round then opens the hint
        // screen again.
        state.PauseTiming();
        s->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    closeEverything();
}
BENCHMARK(BM_HintOpenedFromUnit)
    ->DenseRange(31, 35)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

void BM_HintPictureSwitch(benchmark::State &state)
{
    ui::testing::MsgBoxScript quiet;
    UnitFrame *u = openUnit(int(state.range(0)));
    u->Toolbar1->button(HintButton)->click();
    HintScreen *s = shownHint();
    int button = 0;
    for (auto _ : state) {
        s->Combu[std::size_t(button)]->click();
        benchmark::DoNotOptimize(s->grab());
        // Alternates 0, 1, 0, 1, so from the second round on each click asks for the picture not
        // chosen last.
        button = (button + 1) % 2;
    }
    closeEverything();
}
BENCHMARK(BM_HintPictureSwitch)
    ->Arg(31)
    ->Arg(34)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    return bench::runWindowBenchmarks(argc, argv);
}
