/*
 * Makes compacted copies of databases, checks files for damage, and replaces or removes files so
 * that the change survives a crash. Both writing paths fill a ".part" file beside the destination,
 * sync it, and rename it over the final name, then sync the folder. A compacted copy must also
 * pass an integrity check and match the source's contents before the rename. On failure the work
 * file is removed and the error passed on.
 */
#include "Database.h"

#include "Sqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>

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
            // Another program may hold the file locked, so reads wait up to this long before they
            // fail as busy.
            sqlite3_busy_timeout(m_handle, kBusyTimeoutMs);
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
        // The names are collected first, so that the listing has ended before the counting
        // statements run. No table is filtered out, so the stored-query table is counted too.
        QStringList names;
        {
            Run run(tables);
            while (tables.step())
                names << tables.columnText(0);
        }
        std::map<QString, qint64> counts;
        for (const QString &name : names) {
            // A table name cannot be bound as a parameter, so it goes into the text as a quoted
            // identifier.
            Statement count(
                h, QStringLiteral("SELECT count(*) FROM ") + detail::quoteIdentifier(name), what);
            Run run(count);
            count.step();
            counts[name] = count.columnInt(0);
        }
        return counts;
    }

    // The stored queries, by name; a file without the layer's query table has none.
    std::map<QString, QString> storedQueries(sqlite3 *h, const QString &what)
    {
        // Asked first because preparing a SELECT on a table that does not exist fails, while a
        // file without stored queries is a normal case.
        Statement exists(h,
            QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = "
                           "'_nc_querydefs'"),
            what);
        {
            Run run(exists);
            exists.step();
            if (exists.columnInt(0) == 0)
                return {};
        }
        Statement queries(h, QStringLiteral("SELECT name, sql FROM _nc_querydefs"), what);
        Run run(queries);
        std::map<QString, QString> byName;
        while (queries.step())
            byName[queries.columnText(0)] = queries.columnText(1);
        return byName;
    }

    // What a copy is compared by: the table names with their row counts, and the names and texts
    // of the stored queries. Cell values are not compared; damage to the file's structure is the
    // integrity check's part.
    struct Contents
    {
        std::map<QString, qint64> rows;
        std::map<QString, QString> queries;
        bool operator==(const Contents &o) const { return rows == o.rows && queries == o.queries; }
        bool operator!=(const Contents &o) const { return !(*this == o); }
    };

    Contents contents(sqlite3 *h, const QString &what)
    {
        return { rowCounts(h, what), storedQueries(h, what) };
    }

    bool passesIntegrityCheck(sqlite3 *h, const QString &what)
    {
        Statement integrity(h, QStringLiteral("PRAGMA integrity_check"), what);
        Run run(integrity);
        // SQLite answers with the single row "ok" for a sound file and with descriptions of the
        // problems otherwise, so the first row decides.
        return integrity.step() && integrity.columnText(0) == u"ok";
    }

    bool syncPath(const QString &path)
    {
        // A read-only descriptor is enough for fsync, and a folder can be opened no other way, so
        // this one function serves files and folders.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd < 0)
            return false;
        const bool ok = ::fsync(fd) == 0;
        ::close(fd);
        return ok;
    }

    [[noreturn]] void raiseDiskError(const QString &path)
    {
        throw Error(err::DiskError,
            QStringLiteral(
                "ディスクまたはネットワークのエラーです: ファイル '%1' を書き込めません。")
                .arg(path));
    }

    // A rename or removal changes the folder's entry, which reaches the disk for certain only when
    // the folder itself is synced.
    void syncFolderOf(const QString &path)
    {
        const QString folder = QFileInfo(path).absolutePath();
        if (!syncPath(folder))
            raiseDiskError(folder);
    }

    // Work files of ours beside a destination; one left by an interrupted call is ours to replace.
    QString partPath(const QString &destination)
    {
        return destination + QStringLiteral(".part");
    }

    // With the engine's journal of an interrupted write, which must not be rolled into a new file
    // of the same name.
    void removePart(const QString &part)
    {
        for (const QString &file : { part, part + QStringLiteral("-journal") }) {
            if (QFileInfo(file).isFile() && !QFile::remove(file))
                throw Error(err::PathFileAccess,
                    QStringLiteral("ファイル '%1' を削除できません。").arg(file));
        }
    }

    void renameOverSynced(const QString &from, const QString &to)
    {
        // rename swaps the name in one step and replaces an existing file, so a reader of the
        // target finds either the old file or the whole new one. That holds within one file
        // system, which is why the work file lies beside its destination. If just the folder sync
        // fails, the new file is already in place when the error is raised.
        if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
            throw Error(err::PathFileAccess,
                QStringLiteral("ファイル '%1' を '%2' に置き換えられません。").arg(from, to));
        syncFolderOf(to);
    }

    void checkCopy(const QString &copyPath, const QString &destination, const Contents &expected)
    {
        // Errors name the destination rather than the work file, which the user has not chosen and
        // which is about to be removed.
        const QString what = QStringLiteral("ファイル '%1'").arg(destination);
        // VACUUM INTO leaves syncing the new file to the caller.
        if (!syncPath(copyPath))
            raiseDiskError(destination);
        Handle copy(copyPath);
        if (!passesIntegrityCheck(copy.get(), what))
            throw Error(err::Corrupt,
                QStringLiteral("最適化したデータベース '%1' が壊れています。").arg(destination));
        if (contents(copy.get(), what) != expected)
            throw Error(err::Corrupt,
                QStringLiteral(
                    "最適化したデータベース '%1' の内容が元のデータベースと一致しません。")
                    .arg(destination));
    }

} // namespace

// The source is opened read-only and stays as it is. The destination must not exist yet: the final
// rename would replace it without asking.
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

    // Written under a work name and renamed when whole, so the destination never holds a partial
    // copy, even when the process dies half-way.
    const QString part = partPath(destination);
    // VACUUM INTO refuses a target that already has contents, so the remains of an interrupted
    // call have to go first.
    removePart(part);
    Handle original(source);
    const QString what = QStringLiteral("ファイル '%1'").arg(source);
    // Taken from the source before copying, as the measure checkCopy holds the finished copy
    // against.
    const Contents expected = contents(original.get(), what);
    try {
        Statement vacuum(original.get(), QStringLiteral("VACUUM INTO ?1"),
            QStringLiteral("'%1' から '%2' への最適化").arg(source, destination));
        {
            // The block ends the run of the VACUUM before the copy is opened and checked.
            Run run(vacuum);
            vacuum.bind(1, part);
            vacuum.step();
        }
        checkCopy(part, destination, expected);
        renameOverSynced(part, destination);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
}

bool isIntact(const QString &path) noexcept
{
    try {
        const QFileInfo info(path);
        // SQLite takes an empty file for a valid empty database, which would pass the integrity
        // check.
        if (!info.isFile() || info.size() == 0)
            return false;
        Handle h(path);
        return passesIntegrityCheck(h.get(), path);
    } catch (...) {
        return false;
    }
}

// Copies byte for byte, without looking at the contents. Unlike compactDatabase, it accepts an
// existing target, which keeps its old contents until the rename.
void replaceFile(const QString &source, const QString &target)
{
    const QString part = partPath(target);
    removePart(part);
    try {
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            throw Error(
                err::FileNotFound, QStringLiteral("ファイル '%1' が見つかりません。").arg(source));
        QFile out(part);
        // NewOnly makes the open fail if the work file has reappeared since removePart, instead of
        // writing into a file someone else made.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            raiseDiskError(target);
        // Pieces of 1 MiB bound the memory used: a file of 2.5 MiB takes three passes.
        constexpr qint64 kChunk = 1 << 20;
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(kChunk);
            // An empty read before the end means a read error; without this test the loop would
            // not end. A short write counts as a failure too.
            if (chunk.isEmpty() || out.write(chunk) != chunk.size())
                raiseDiskError(target);
        }
        // A results file shared by a class keeps the access its folder was given.
        if (QFileInfo::exists(target))
            out.setPermissions(QFile::permissions(target));
        // The order matters: flush hands QFile's buffer to the system, fsync brings it to the
        // disk, and then the sizes are compared. Renaming earlier could leave the target's name on
        // incomplete data after a power cut.
        if (!out.flush() || ::fsync(out.handle()) != 0 || out.size() != in.size())
            raiseDiskError(target);
        out.close();
        renameOverSynced(part, target);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
}

void removeWorkFiles(const QString &destination)
{
    removePart(partPath(destination));
}

void removeFile(const QString &path)
{
    // A file that is already gone counts as success, so the call can be repeated.
    if (!QFileInfo::exists(path))
        return;
    if (!QFile::remove(path))
        throw Error(
            err::PathFileAccess, QStringLiteral("ファイル '%1' を削除できません。").arg(path));
    syncFolderOf(path);
}

} // namespace db
