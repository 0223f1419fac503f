// Making a problem and grading it in units 31, 32, 33 and 35, offscreen, on the shipped problem
// rows and on a table filled to the most rows a table may hold (32,767).
#include "BenchMain.h"
#include "RawSqlite.h"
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

QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Repeats the shipped rows of a table, numbered on, until it holds rows rows.
void fill(const QString &path, const QString &table, int rows)
{
    const Raw db(path);
    sqlite3_stmt *st = nullptr;
    QStringList columns;
    sqlite3_prepare_v2(db.get(), ("PRAGMA table_info(" + quoted(table) + ")").toUtf8().constData(),
        -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString c
            = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        if (c != QStringLiteral("問題No"))
            columns << quoted(c);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(
        db.get(), ("SELECT COUNT(*) FROM " + quoted(table)).toUtf8().constData(), -1, &st, nullptr);
    sqlite3_step(st);
    const int shipped = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    const QString list = columns.join(QStringLiteral(", "));
    const QString sql
        = QStringLiteral(
            "WITH RECURSIVE n(k) AS (SELECT %1 UNION ALL SELECT k + 1 FROM n WHERE k < %2) "
            "INSERT INTO %3 (\"問題No\", %4) SELECT n.k, %5 FROM n JOIN %3 AS s "
            "ON s.\"問題No\" = (n.k - 1) % %6 + 1")
              .arg(shipped + 1)
              .arg(rows)
              .arg(quoted(table), list, QStringLiteral("s.") + columns.join(QStringLiteral(", s.")))
              .arg(shipped);
    run(db.get(), sql.toUtf8().constData());
}

// A program folder with copies of the shipped databases, opened as start-up leaves them.
struct Folder
{
    QTemporaryDir dir;
    Folder(const QString &table, int rows)
    {
        using namespace CommonMod;
        for (const char *name : { "nerinchem.pro", "seiseki.dat" })
            QFile::copy(QStringLiteral(NC_PROGRAM_DIR "/") + QLatin1String(name),
                dir.filePath(QLatin1String(name)));
        if (rows > 0)
            fill(dir.filePath(QStringLiteral("nerinchem.pro")), table, rows);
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

template <class Unit> Unit *open()
{
    auto *w = ui::form<Unit>();
    w->Show();
    QCoreApplication::processEvents();
    return w;
}

// From the command to the figure laid out, the focus set and the reveal started. Argument: the
// rows of the table, 0 for the shipped ones.
template <class Unit> void BM_MakeProblem(benchmark::State &state)
{
    Folder folder(QString::fromUtf8(tableOf<Unit>()), int(state.range(0)));
    ui::testing::MsgBoxScript yes;
    Unit *w = open<Unit>();
    for (auto _ : state) {
        w->make_prob();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w->Q_No);
    }
}

// Grading every box the problem shows, each with a number typed in (most of them wrong).
template <class Unit> void BM_Marking(benchmark::State &state)
{
    Folder folder(QString::fromUtf8(tableOf<Unit>()), int(state.range(0)));
    ui::testing::MsgBoxScript yes;
    Unit *w = open<Unit>();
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
