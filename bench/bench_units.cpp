// The problem cycle of the unit windows, offscreen: making a problem, showing a sub-question and
// grading, on the shipped problem rows.
#include "common/CommonMod.h"
#include "db/Database.h"
#include "ui/Clock.h"
#include "ui/Program.h"
#include "ui/Testing.h"
#include "units/FrmPro34.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A program folder with copies of the shipped databases, opened as start-up leaves them.
struct Folder
{
    QTemporaryDir dir;
    Folder()
    {
        using namespace CommonMod;
        for (const char *name : { "nerinchem.pro", "seiseki.dat" })
            QFile::copy(QStringLiteral(NC_PROGRAM_DIR "/") + QLatin1String(name),
                dir.filePath(QLatin1String(name)));
        ui::setProgramDir(dir.path());
        CrLf = QStringLiteral("\r\n");
        ProPath = AppDir() + QStringLiteral("nerinchem.pro");
        SeisekiPath = AppDir() + QStringLiteral("seiseki.dat");
        ProDB = db::Database::open(ProPath);
        SeisekiDB = db::Database::open(SeisekiPath);
    }
    ~Folder()
    {
        ui::testing::destroyAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CommonMod::CloseDatabases();
        CommonMod::ProDB.reset();
        CommonMod::SeisekiDB.reset();
    }
};

FrmPro34 *openUnit34()
{
    auto *w = ui::form<FrmPro34>();
    w->Show();
    QCoreApplication::processEvents();
    return w;
}

void BM_Unit34MakeProblem(benchmark::State &state)
{
    Folder folder;
    ui::testing::MsgBoxScript yes;
    FrmPro34 *w = openUnit34();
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
    Folder folder;
    ui::testing::MsgBoxScript yes;
    FrmPro34 *w = openUnit34();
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
    Folder folder;
    ui::testing::MsgBoxScript yes;
    FrmPro34 *w = openUnit34();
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
    QApplication app(argc, argv);
    ui::initApplication(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
