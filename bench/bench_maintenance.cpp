// Compacting a results file of 100,000 rows: Seiseki_compact, flushes and checks included, beside
// the raw engine's VACUUM INTO plus a rename over the file, flushed to disk as the compaction
// flushes (the new file, then its folder), in the same run.

#include "BenchMain.h"
#include "ShippedResults.h"
#include "common/CommonMod.h"
#include "db/Database.h"
#include "results/Maintenance.h"
#include "ui/MsgBox.h"
#include "ui/Program.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kRows = 100000;

// A copy of the shipped results file with kRows results over the five units and a print query.
QString resultsFile(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("seiseki.dat"));
    bench::copyShippedResults(path, kRows, bench::kResultColumns,
        QStringLiteral("31 + i % 5, 1 + i % 3, 1 + i % 8, i % 40, '生徒の名前', (i * 7919) % 500, "
                       "i % 20, '12分', '2024-04-01', '物質の三態'"));
    Raw raw(path);
    run(raw.get(),
        "INSERT INTO _nc_querydefs (name, sql) VALUES ('Q_成績の印刷', "
        "'SELECT * FROM [T_成績記録] WHERE [ProNo] = 31')");
    return path;
}

void BM_Seiseki_compact(benchmark::State &state)
{
    QTemporaryDir dir;
    using namespace CommonMod;
    ui::setProgramDir(dir.path());
    CrLf = QStringLiteral("\r\n");
    SeisekiPath = resultsFile(dir);
    SeisekiDB = db::Database::open(SeisekiPath);
    ui::setMsgBoxHandler([](const QString &, int, const QString &) { return int(ui::vbYes); });
    for (auto _ : state)
        Seiseki_compact();
    if (!SeisekiDB || QFile::exists(AppDir() + QStringLiteral("s_bak.mdb")))
        state.SkipWithError("compaction failed");
    SeisekiDB.reset();
    ui::setMsgBoxHandler({});
}

bool synced(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

void BM_RawVacuumIntoRename(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = resultsFile(dir);
    const QString copy = dir.filePath(QStringLiteral("s_bak.mdb"));
    for (auto _ : state) {
        {
            Raw raw(path);
            const QByteArray sql = ("VACUUM INTO '" + copy + "'").toUtf8();
            run(raw.get(), sql.constData());
        }
        if (!synced(copy)
            || std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData())
            || !synced(dir.path()))
            state.SkipWithError("sync or rename failed");
    }
}

} // namespace

BENCHMARK(BM_Seiseki_compact)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RawVacuumIntoRename)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    return bench::runOffscreenBenchmarks(argc, argv);
}
