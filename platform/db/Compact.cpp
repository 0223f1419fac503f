#include "Database.h"

#include "Sqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <map>

namespace db {

using detail::Run;
using detail::Statement;

namespace {

    // A read-only handle of our own, closed on every path.
    class Handle
    {
    public:
        explicit Handle(const QString &path)
            : m_path(path)
        {
            const int rc = sqlite3_open_v2(
                path.toUtf8().constData(), &m_handle, SQLITE_OPEN_READONLY, nullptr);
            if (rc != SQLITE_OK)
                detail::raise(rc, m_handle, QStringLiteral("ファイル '%1'").arg(path));
            sqlite3_extended_result_codes(m_handle, 1);
            sqlite3_busy_timeout(m_handle, 5000);
        }
        ~Handle() { sqlite3_close_v2(m_handle); }
        Handle(const Handle &) = delete;
        Handle &operator=(const Handle &) = delete;
        sqlite3 *get() const { return m_handle; }

    private:
        QString m_path;
        sqlite3 *m_handle = nullptr;
    };

    std::map<QString, qint64> rowCounts(sqlite3 *h, const QString &what)
    {
        Statement tables(
            h, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), what);
        QStringList names;
        {
            Run run(tables);
            while (tables.step())
                names << tables.columnText(0);
        }
        std::map<QString, qint64> counts;
        for (const QString &name : names) {
            Statement count(
                h, QStringLiteral("SELECT count(*) FROM ") + detail::quoteIdentifier(name), what);
            Run run(count);
            count.step();
            counts[name] = count.columnInt(0);
        }
        return counts;
    }

    bool syncPath(const QString &path)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd < 0)
            return false;
        const bool ok = ::fsync(fd) == 0;
        ::close(fd);
        return ok;
    }

    void checkCopy(const QString &destination, const std::map<QString, qint64> &expected)
    {
        const QString what = QStringLiteral("ファイル '%1'").arg(destination);
        // VACUUM INTO leaves syncing the new file to the caller.
        if (!syncPath(destination) || !syncPath(QFileInfo(destination).absolutePath()))
            throw Error(err::DiskError,
                QStringLiteral("ディスクまたはネットワークのエラーです: %1 を書き込めません。")
                    .arg(what));
        Handle copy(destination);
        Statement integrity(copy.get(), QStringLiteral("PRAGMA integrity_check"), what);
        {
            Run run(integrity);
            if (!integrity.step() || integrity.columnText(0) != u"ok")
                throw Error(err::Corrupt,
                    QStringLiteral("最適化したデータベース '%1' が壊れています。")
                        .arg(destination));
        }
        if (rowCounts(copy.get(), what) != expected)
            throw Error(err::Corrupt,
                QStringLiteral(
                    "最適化したデータベース '%1' の内容が元のデータベースと一致しません。")
                    .arg(destination));
    }

} // namespace

void compactDatabase(const QString &source, const QString &destination)
{
    const QFileInfo info(source);
    if (!info.exists())
        throw Error(
            err::FileNotFound, QStringLiteral("ファイル '%1' が見つかりません。").arg(source));
    if (!info.isFile() || info.size() == 0)
        throw Error(err::UnrecognisedFormat,
            QStringLiteral("データベース形式 '%1' を認識できません。").arg(source));
    if (QFileInfo::exists(destination))
        throw Error(err::DatabaseExists,
            QStringLiteral("データベース '%1' は既に存在します。").arg(destination));

    Handle original(source);
    const QString what = QStringLiteral("ファイル '%1'").arg(source);
    const std::map<QString, qint64> expected = rowCounts(original.get(), what);
    try {
        Statement vacuum(original.get(), QStringLiteral("VACUUM INTO ?1"),
            QStringLiteral("'%1' から '%2' への最適化").arg(source, destination));
        {
            Run run(vacuum);
            vacuum.bind(1, destination);
            vacuum.step();
        }
        checkCopy(destination, expected);
    } catch (...) {
        // The destination did not exist before, so whatever is there is ours.
        QFile::remove(destination);
        throw;
    }
}

} // namespace db
