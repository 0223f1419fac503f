// From the print button to the preview drawn, for a small and a large unit: the print query is
// rebuilt, the engine reads the rows from the results file, lays out the pages and the preview
// draws its first page.

#include "BenchMain.h"
#include "Memory.h"
#include "ShippedResults.h"
#include "common/CommonMod.h"
#include "results/FrmPrint.h"
#include "ui/MsgBox.h"
#include "ui/Program.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

// A program folder with the shipped report and engine and a results file holding rows of unit 31.
struct Folder
{
    QTemporaryDir dir;

    explicit Folder(int rows)
    {
        for (const char *name : { "report.rpt", "libcrpe32.so" }) {
            if (!QFile::copy(QStringLiteral(NC_PROGRAM_DIR "/") + QLatin1String(name),
                    dir.filePath(QLatin1String(name))))
                throw std::runtime_error("a shipped file is missing");
        }
        const QString results = dir.filePath(QStringLiteral("seiseki.dat"));
        bench::copyShippedResults(results, rows, bench::kResultColumns,
            QStringLiteral("31, 1 + i % 3, 1 + i % 8, 1 + i % 40, '山田　太郎' || i, "
                           "(i * 7919) % 500, 1, '3分', '2024-04-01', '物質の三態'"));
        ui::setProgramDir(dir.path());
        CommonMod::SeisekiPath = results;
        CommonMod::SeisekiDB = db::Database::open(results);
        CommonMod::PrintNo = 31;
    }
    ~Folder() { CommonMod::SeisekiDB.reset(); }
};

// The previews open, drawn as the screen would draw them.
int drawPreviews()
{
    int drawn = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !qobject_cast<ui::Form *>(w)) {
            benchmark::DoNotOptimize(w->grab());
            ++drawn;
        }
    }
    return drawn;
}

void closePreviews()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !qobject_cast<ui::Form *>(w))
            w->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The print dialog shown over a results file; every message it shows is counted and answered.
struct PrintDialog
{
    int boxes = 0;
    FrmPrint *dialog = nullptr;

    PrintDialog()
    {
        ui::setMsgBoxHandler([this](const QString &, int, const QString &) {
            ++boxes;
            return ui::vbOK;
        });
        dialog = ui::form<FrmPrint>();
        dialog->Show();
    }
    ~PrintDialog()
    {
        dialog->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::setMsgBoxHandler({});
    }
};

void BM_PrintButtonToPreview(benchmark::State &state)
{
    Folder folder(int(state.range(0)));
    PrintDialog print;
    for (auto _ : state) {
        print.dialog->Cmd1_Click();
        if (drawPreviews() != 1)
            state.SkipWithError("no preview");
        state.PauseTiming();
        closePreviews();
        state.ResumeTiming();
    }
    if (print.boxes > 0)
        state.SkipWithError("the print showed a message");
}
BENCHMARK(BM_PrintButtonToPreview)->Arg(20)->Arg(5000)->Unit(benchmark::kMillisecond);

// What each open preview of a 5,000-row list holds: ten previews opened and drawn, then closed.
void BM_OpenPreviewMemory(benchmark::State &state)
{
    constexpr int kPreviews = 10;
    Folder folder(5000);
    PrintDialog print;
    double perPreviewKb = 0;
    for (auto _ : state) {
        print.dialog->Cmd1_Click(); // the first preview brings in what every later one shares
        drawPreviews();
        const long before = bench::residentKb();
        for (int i = 1; i < kPreviews; ++i)
            print.dialog->Cmd1_Click();
        drawPreviews();
        perPreviewKb = double(bench::residentKb() - before) / (kPreviews - 1);
        state.PauseTiming();
        closePreviews();
        state.ResumeTiming();
    }
    state.counters["kb_per_open_preview"] = perPreviewKb;
}
BENCHMARK(BM_OpenPreviewMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runOffscreenBenchmarks(argc, argv);
}
