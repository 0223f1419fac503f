#include "results/ResultsFile.h"

#include "common/CommonMod.h"

#include <QFileInfo>

namespace results {

std::unique_ptr<db::Database> openResultsFile(const QString &path, db::Access access)
{
    // Raises the engine's error for a path that holds no file, without making a lock file there.
    if (!QFileInfo(path).isFile())
        return db::Database::open(path, access);
    db::UseLock lock;
    try {
        lock = db::UseLock::exclusive(path);
        removeCompactionWorkFiles(path);
        lock.share();
    } catch (const db::Error &) {
        // Another copy has it open, or is compacting it; or no lock can be made here. A lock of
        // our own still held would keep the shared one waiting on ourselves: it goes first.
        lock = db::UseLock();
        lock = db::UseLock::shared(path, db::kBusyTimeoutMs);
    }
    return db::Database::open(path, access, std::move(lock));
}

void removeCompactionWorkFiles(const QString &resultsPath)
{
    db::removeWorkFiles(resultsPath);
    db::removeWorkFiles(CommonMod::AppDir() + QStringLiteral("s_bak.mdb"));
}

bool reopenIfMoved()
{
    using CommonMod::SeisekiDB;
    if (!SeisekiDB || !SeisekiDB->isOpen() || SeisekiDB->isAtPath())
        return false;
    std::unique_ptr<db::Database> reopened;
    try {
        reopened = openResultsFile(CommonMod::SeisekiPath, db::Access::Write);
    } catch (const db::Error &e) {
        if (e.number() != db::err::FileNotFound)
            throw;
        throw db::Error(e.number(),
            QStringLiteral("成績ファイルが移動されたか削除されたため、'%1' にありません。")
                    .arg(CommonMod::SeisekiPath)
                + CommonMod::CrLf + QStringLiteral("初期設定をして下さい！"));
    }
    SeisekiDB->close();
    SeisekiDB = std::move(reopened);
    return true;
}

} // namespace results
