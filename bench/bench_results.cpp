// Speed of the results store: ranking a full unit beside one raw SQLite statement writing the same
// ranks, and saving a result into a large results file.

#include "BenchMain.h"
#include "ShippedResults.h"
#include "common/CommonMod.h"
#include "results/ResultsFile.h"
#include "results/ResultsStore.h"
#include "ui/Clock.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kUnitRows = 32767;

// A copy of the shipped results file holding rows of unit 31 with scores 0..499.
QString resultsFile(const QTemporaryDir &dir, const char *name, int rows)
{
    const QString path = dir.filePath(QString::fromUtf8(name));
    bench::copyShippedResults(path, rows,
        QStringLiteral(
            "ProNo, \"年\", \"組\", \"番\", \"氏名\", \"得点\", \"時間\", \"日付\", \"ﾃｰﾌﾞﾙ名\""),
        QStringLiteral(
            "31, 1, 2, i % 40, '名前', (i * 7919) % 500, '3分', '2024-04-01', '物質の三態'"));
    return path;
}

struct Files
{
    QTemporaryDir dir;
    QString ranking = resultsFile(dir, "ranking.dat", kUnitRows);
    std::map<int, QString> saving; // by the rows already saved

    const QString &savingFile(int rows)
    {
        auto found = saving.find(rows);
        if (found == saving.end())
            found = saving
                        .emplace(rows,
                            resultsFile(
                                dir, ("saving" + std::to_string(rows) + ".dat").c_str(), rows))
                        .first;
        return found->second;
    }
};

Files &files()
{
    static Files instance;
    return instance;
}

// Counts the boxes shown instead of showing them.
struct Boxes
{
    int shown = 0;
    Boxes()
    {
        ui::setMsgBoxHandler([this](const QString &, int, const QString &) {
            ++shown;
            return int(ui::vbOK);
        });
    }
    ~Boxes() { ui::setMsgBoxHandler({}); }
};

void BM_RankSet(benchmark::State &state)
{
    CommonMod::SeisekiDB = db::Database::open(files().ranking);
    Boxes boxes;
    for (auto _ : state)
        CommonMod::Rank_set(31);
    if (boxes.shown)
        state.SkipWithError("Rank_set reported a failure");
    CommonMod::SeisekiDB.reset();
    state.SetItemsProcessed(state.iterations() * kUnitRows);
}
BENCHMARK(BM_RankSet)->Unit(benchmark::kMillisecond);

void BM_RankRawStatement(benchmark::State &state)
{
    Raw raw(files().ranking);
    for (auto _ : state)
        run(raw.get(),
            "UPDATE \"T_成績記録\" SET \"順位\" = r.rk FROM "
            "(SELECT rowid AS id, RANK() OVER (ORDER BY \"得点\" DESC) AS rk "
            "FROM \"T_成績記録\" WHERE ProNo = 31) AS r WHERE \"T_成績記録\".rowid = r.id");
    state.SetItemsProcessed(state.iterations() * kUnitRows);
}
BENCHMARK(BM_RankRawStatement)->Unit(benchmark::kMillisecond);

// One save, as the unit window makes it, into a file already holding state.range(0) rows and
// opened as start-up opens it, under its use lock; the median of the single saves is reported as
// well. The file is fully synced (rollback journal, synchronous FULL, the engine's defaults), so
// each save waits for the disk.
void BM_SeisekiSave(benchmark::State &state)
{
    CommonMod::SeisekiDB
        = results::openResultsFile(files().savingFile(int(state.range(0))), db::Access::Write);
    CommonMod::StartTime = 0;
    ui::Form unit(QStringLiteral("FrmPro31"));
    auto *scor = new QLabel(QStringLiteral("17"), unit.client());
    scor->setObjectName(QStringLiteral("Scor"));
    Boxes boxes;
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CommonMod::Seiseki_save(&unit, 31, QStringLiteral("物質の三態"));
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    if (boxes.shown != int(state.iterations()))
        state.SkipWithError("a save did not complete");
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
    CommonMod::SeisekiDB.reset();
}
BENCHMARK(BM_SeisekiSave)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// What the use lock adds to one save: the lock is taken at the open, and each save checks three
// times that the file open is still the one at its path (when the write begins, before and after
// it is committed).
void BM_SaveLockChecks(benchmark::State &state)
{
    auto database = results::openResultsFile(files().savingFile(1000), db::Access::Write);
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i)
            benchmark::DoNotOptimize(database->isAtPath());
    }
}
BENCHMARK(BM_SaveLockChecks)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runOffscreenBenchmarks(argc, argv);
}
