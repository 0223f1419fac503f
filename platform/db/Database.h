#pragma once

#include "Error.h"
#include "Recordset.h"
#include "UseLock.h"
#include "Variant.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace db {

namespace detail {
    struct Connection;
}

// How long a change waits for another connection's write lock before it fails
// with 3260: a class of 40 ranking a large results file at once is served within it.
constexpr int kBusyTimeoutMs = 30000;

// Any: a file that may only be read opens for reading; its first change fails.
// Write: a file or folder that cannot be written fails at the open (3051); learnt from the file's
// and the folder's access, without taking the write lock.
enum class Access
{
    Any,
    Write
};

// An open database file, shared for reading and writing. Several Database
// objects may hold the same file at once. Closing the database closes every
// recordset opened from it; later calls on them raise 3420. A change is made only
// in the file that is still at the path opened: one moved or replaced since raises
// 3024 and is not written (a change committed just as it went is reported the same).
class Database
{
public:
    // Missing file: 3024. A folder: 3044. Not a database: 3343. Access::Write and a
    // file that cannot be written: 3051.
    static std::unique_ptr<Database> open(const QString &path, Access access = Access::Any);
    // The same, keeping the file's use lock (taken before, for this path) until it is closed.
    static std::unique_ptr<Database> open(const QString &path, Access access, UseLock lock);
    // For reading only: every change fails and the file is never written.
    static std::unique_ptr<Database> openReadOnly(const QString &path);
    // Makes a new, empty database file; an existing file: 3204.
    static std::unique_ptr<Database> create(const QString &path);

    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void setBusyTimeout(int milliseconds); // for this connection; kBusyTimeoutMs at the open
    void close(); // harmless when already closed
    bool isOpen() const;
    QString path() const;
    // False once the file opened is no longer the file at path(): moved, removed or replaced.
    bool isAtPath() const;

    // source names a table or a stored query; a stored query always opens as a
    // read-only dynaset. Unknown name: 3078.
    std::unique_ptr<Recordset> openRecordset(
        const QString &source, RecordsetType type = RecordsetType::Table);

    QStringList tableNames(); // user tables, by name

    // Stored queries, listed from 0 in order of creation. Their table is made in the file with
    // the first query stored, so that opening a file never changes it.
    int queryDefCount();
    QString queryDefName(int index); // out of range: 3265
    void createQueryDef(
        const QString &name, const QString &sql); // name in use: 3012; bad SQL: error
    QString queryDefSql(const QString &name); // missing: 3265
    void deleteQueryDef(const QString &name); // missing: 3265
    // Runs a stored action query. Missing: 3078; a SELECT query: 3065.
    void execute(const QString &queryName);
    // Runs SQL text of our own (one or more statements); 3024 before or after it when the file
    // is no longer at its path.
    void executeSql(const QString &sql);

    // Batches many changes into one transaction. It takes the file's write lock at
    // once, waiting for other writers within the busy timeout (then 3260); every
    // change of the layer does the same. A Database closed while a transaction is
    // open rolls it back.
    void beginTrans();
    void commitTrans();
    void rollback();

private:
    explicit Database(std::shared_ptr<detail::Connection> connection);
    detail::Connection &connection() const; // closed: 3420

    std::shared_ptr<detail::Connection> m_conn;
};

// Writes a compacted copy of the database at source to destination, which must
// not exist yet (3204). The copy is synced to disk and checked (integrity, the
// row count of every table, the stored queries) under a work name beside the
// destination, and only then renamed to it: the destination appears whole or
// not at all. A copy that fails the check is removed and the call raises.
void compactDatabase(const QString &source, const QString &destination);

// True when path is a database file that passes the engine's integrity check.
bool isIntact(const QString &path) noexcept;

// Replaces target by a copy of source, written beside target, synced, renamed
// over it and the folder synced: target is never absent nor half-written, even
// when the process dies; target keeps its permissions. Raises 3024 (no source),
// 3043 (write failed) or 75.
void replaceFile(const QString &source, const QString &target);

// Removes the work files that an interrupted compactDatabase or replaceFile to destination left
// beside it. Only while no such call can be running: 75 when one cannot be removed.
void removeWorkFiles(const QString &destination);

// Removes the file and syncs its folder; a missing file is no error. 75 when
// it cannot be removed.
void removeFile(const QString &path);

} // namespace db
