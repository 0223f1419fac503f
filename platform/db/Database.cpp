/*
 * Opens and creates SQLite files, hands out recordsets on their tables or stored queries, and runs
 * changes in transactions. Opening passes through connect, which sets up the hooks, the busy
 * timeout and the cache and proves that the file is a database. Later calls reach the handle
 * through connection(), which raises an error once the database is closed. Queries are kept by
 * name in the table _nc_querydefs, which appears with the first one. The counter transactionEnds
 * is shared with the recordsets through the connection.
 */
#include "Database.h"

#include "RecordsetImpl.h"
#include "Sqlite.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <unistd.h>

namespace db {

using detail::Run;
using detail::Statement;

namespace {

    // The SQL texts in this file and in Compact.cpp spell this name out themselves, so a change
    // here has to be made there as well.
    const QString kQueryDefTable = QStringLiteral("_nc_querydefs");

    // Tables of our own code, never offered as user tables.
    const char *const kUserTables = "SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                                    "NOT LIKE 'sqlite!_%' ESCAPE '!' "
                                    "AND name <> '_nc_querydefs'";

    QString fileWhat(const QString &path)
    {
        return QStringLiteral("ファイル '%1'").arg(path);
    }

    // Runs before connect, so that a missing file, a folder and an empty file each get their own
    // error instead of SQLite's general one.
    void requireExistingFile(const QString &path)
    {
        const QFileInfo info(path);
        if (!info.exists())
            throw Error(
                err::FileNotFound, QStringLiteral("ファイル '%1' が見つかりません。").arg(path));
        if (!info.isFile())
            throw Error(
                err::InvalidPath, QStringLiteral("'%1' は有効なパスではありません。").arg(path));
        // SQLite would take an empty file for an empty database; no file of ours is empty.
        if (info.size() == 0)
            throw Error(err::UnrecognisedFormat,
                QStringLiteral("データベース形式 '%1' を認識できません。").arg(path));
    }

    // Ends of transactions tell a recordset whether a row it read may have been
    // changed by someone else since.
    int countCommit(void *connection)
    {
        ++static_cast<detail::Connection *>(connection)->transactionEnds;
        // Zero lets the commit go on; any other value would make SQLite turn it into a rollback.
        return 0;
    }

    void countRollback(void *connection)
    {
        ++static_cast<detail::Connection *>(connection)->transactionEnds;
    }

    std::shared_ptr<detail::Connection> connect(const QString &path, int flags)
    {
        // Each connection is used by one thread only.
        flags |= SQLITE_OPEN_NOMUTEX;
        auto conn = std::make_shared<detail::Connection>();
        conn->path = path;
        const int rc = sqlite3_open_v2(path.toUtf8().constData(), &conn->handle, flags, nullptr);
        if (rc != SQLITE_OK) {
            // SQLite usually hands back a handle even when opening fails, and it must be closed.
            // The error is therefore raised from the code alone, with no handle to ask.
            conn->close();
            detail::raise(rc, nullptr, fileWhat(path));
        }
        sqlite3_extended_result_codes(conn->handle, 1);
        // The hooks keep a bare pointer to the Connection. It stays valid when the shared_ptr is
        // moved, but the object has to outlive the handle.
        sqlite3_commit_hook(conn->handle, countCommit, conn.get());
        sqlite3_rollback_hook(conn->handle, countRollback, conn.get());
        // Other copies of the program (a class sharing one results file) and the ranking grid
        // use the same file; a change waits this long for the write lock.
        detail::setBusyTimeout(*conn, kBusyTimeoutMs);
        // Room for a whole problem table, so that drawing a problem reads no pages again.
        sqlite3_exec(conn->handle, "PRAGMA cache_size = -16384", nullptr, nullptr, nullptr);
        // Touches the file header, so that a file that is no database fails here.
        const int check = sqlite3_exec(
            conn->handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        // Extended result codes are on, so the primary code is taken from the low byte: 266, a
        // read error, becomes 10, the general I/O error.
        if ((check & 0xff) == SQLITE_NOTADB)
            throw Error(err::UnrecognisedFormat,
                QStringLiteral("データベース形式 '%1' を認識できません。").arg(path));
        detail::check(check, conn->handle, fileWhat(path));
        return conn;
    }

    // The table of stored queries is made with the first query, so that opening a file never
    // changes it.
    bool hasQueryDefTable(sqlite3 *h)
    {
        Statement statement(h,
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1"),
            QStringLiteral("クエリの一覧"));
        Run run(statement);
        statement.bind(1, kQueryDefTable);
        return statement.step();
    }

    [[noreturn]] void cannotWrite(const QString &path)
    {
        throw Error(err::CannotOpen,
            QStringLiteral("ファイル '%1' を開けません。書き込みが許可されていません。").arg(path));
    }

    bool mayWrite(const QString &path, int mode)
    {
        // access gives 0 when every permission asked for in mode is granted, so W_OK | X_OK needs
        // both.
        return ::access(QFile::encodeName(path).constData(), mode) == 0;
    }

    // Writing needs the file and, for the engine's journal beside it, its folder. Learnt from
    // their access, so that opening never waits behind another connection's write lock.
    void requireWritable(detail::Connection &conn)
    {
        // Opening for reading and writing falls back to read-only on a write-protected file
        // without failing, so the handle itself has to be asked. Creating the journal takes both
        // write and search permission on the folder.
        if (sqlite3_db_readonly(conn.handle, "main") != 0 || !mayWrite(conn.path, W_OK)
            || !mayWrite(QFileInfo(conn.path).absolutePath(), W_OK | X_OK))
            cannotWrite(conn.path);
    }

    [[noreturn]] void queryNotFound(const QString &name)
    {
        throw Error(err::ItemNotFound,
            QStringLiteral("この コレクションには項目 '%1' がありません。").arg(name));
    }

    // Empty both when the query table does not exist yet and when it has no such name. The
    // comparison is case-sensitive, unlike the one for tables below.
    std::optional<QString> storedSql(sqlite3 *h, const QString &name)
    {
        if (!hasQueryDefTable(h))
            return std::nullopt;
        Statement statement(h, QStringLiteral("SELECT sql FROM _nc_querydefs WHERE name = ?1"),
            QStringLiteral("クエリ '%1'").arg(name));
        Run run(statement);
        statement.bind(1, name);
        if (!statement.step())
            return std::nullopt;
        return statement.columnText(0);
    }

    // Finds the table whatever the case of its ASCII letters and returns the stored spelling:
    // asking for "PLAYER" finds a table "Player" and gives "Player". The condition can be appended
    // because kUserTables ends inside its WHERE clause.
    std::optional<QString> tableNamed(sqlite3 *h, const QString &name)
    {
        Statement statement(h,
            QString::fromLatin1(kUserTables) + QStringLiteral(" AND name = ?1 COLLATE NOCASE"),
            QStringLiteral("テーブル '%1'").arg(name));
        Run run(statement);
        statement.bind(1, name);
        if (!statement.step())
            return std::nullopt;
        return statement.columnText(0);
    }

} // namespace

Database::Database(std::shared_ptr<detail::Connection> connection)
    : m_conn(std::move(connection))
{
}

Database::~Database()
{
    close();
}

std::unique_ptr<Database> Database::open(const QString &path, Access access)
{
    return open(path, access, UseLock());
}

std::unique_ptr<Database> Database::open(const QString &path, Access access, UseLock lock)
{
    requireExistingFile(path);
    auto conn = connect(path, SQLITE_OPEN_READWRITE);
    // Without Access::Write, a file that cannot be written still opens, and the lack shows when a
    // change is tried.
    if (access == Access::Write)
        requireWritable(*conn);
    // The lock moves into the connection once the checks have passed, and is kept with it from
    // then on.
    conn->useLock = std::move(lock);
    return std::unique_ptr<Database>(new Database(std::move(conn)));
}

std::unique_ptr<Database> Database::openReadOnly(const QString &path)
{
    requireExistingFile(path);
    return std::unique_ptr<Database>(new Database(connect(path, SQLITE_OPEN_READONLY)));
}

std::unique_ptr<Database> Database::create(const QString &path)
{
    // SQLITE_OPEN_CREATE would open an existing file just as well, so its presence has to be ruled
    // out first.
    if (QFileInfo::exists(path))
        throw Error(
            err::DatabaseExists, QStringLiteral("データベース '%1' は既に存在します。").arg(path));
    auto conn = connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    return std::unique_ptr<Database>(new Database(std::move(conn)));
}

void Database::close()
{
    if (!m_conn)
        return;
    // Works on a copy of the list, so that a recordset may leave the connection's own list while
    // it closes. The recordsets go first, while the handle they use is still open.
    const auto recordsets = m_conn->recordsets;
    for (Recordset *recordset : recordsets)
        recordset->close();
    // m_conn itself is kept, so path() still answers after closing and connection() can name the
    // file in its error.
    m_conn->close();
}

void Database::setBusyTimeout(int milliseconds)
{
    detail::setBusyTimeout(connection(), milliseconds);
}

bool Database::isOpen() const
{
    return m_conn && m_conn->handle;
}

QString Database::path() const
{
    return m_conn ? m_conn->path : QString();
}

bool Database::isAtPath() const
{
    return detail::atPath(connection().handle);
}

// The gate to the handle: callers get an open connection or an ObjectInvalid error, so they need
// no null test of their own.
detail::Connection &Database::connection() const
{
    if (!isOpen())
        throw Error(err::ObjectInvalid,
            QStringLiteral("データベース '%1' は閉じられています。").arg(path()));
    return *m_conn;
}

std::unique_ptr<Recordset> Database::openRecordset(const QString &source, RecordsetType type)
{
    sqlite3 *h = connection().handle;
    std::unique_ptr<Recordset::Impl> impl;
    // Tables are looked up before stored queries, so a table wins if both match. The type matters
    // for a table alone; a stored query ignores it.
    if (const auto table = tableNamed(h, source))
        impl = Recordset::Impl::onTable(m_conn, *table, type == RecordsetType::Table, {}, {});
    else if (const auto sql = storedSql(h, source))
        impl = Recordset::Impl::onQuery(m_conn, source, *sql, {}, {});
    else
        throw Error(err::NoSuchTableOrQuery,
            QStringLiteral("入力テーブルまたはクエリ '%1' が見つかりません。").arg(source));
    return std::unique_ptr<Recordset>(new Recordset(std::move(impl)));
}

QStringList Database::tableNames()
{
    Statement statement(connection().handle,
        QString::fromLatin1(kUserTables) + QStringLiteral(" ORDER BY name"), fileWhat(path()));
    Run run(statement);
    QStringList names;
    while (statement.step())
        names << statement.columnText(0);
    return names;
}

int Database::queryDefCount()
{
    if (!hasQueryDefTable(connection().handle))
        return 0;
    Statement statement(connection().handle, QStringLiteral("SELECT count(*) FROM _nc_querydefs"),
        fileWhat(path()));
    Run run(statement);
    statement.step();
    return int(statement.columnInt(0));
}

QString Database::queryDefName(int index)
{
    // A negative index is refused here because SQLite treats a negative OFFSET as 0 and would
    // return the first query.
    if (index < 0 || !hasQueryDefTable(connection().handle))
        queryNotFound(QString::number(index));
    // The index counts from 0 in rowid order, so index 2 skips two queries and takes the third.
    // Deleting a query moves those behind it down by one, which matters to a caller that deletes
    // while counting up.
    Statement statement(connection().handle,
        QStringLiteral("SELECT name FROM _nc_querydefs ORDER BY rowid "
                       "LIMIT 1 OFFSET ?1"),
        fileWhat(path()));
    Run run(statement);
    statement.bind(1, qint64(index));
    if (!statement.step())
        queryNotFound(QString::number(index));
    return statement.columnText(0);
}

void Database::createQueryDef(const QString &name, const QString &sql)
{
    sqlite3 *h = connection().handle;
    if (name.trimmed().isEmpty())
        throw Error(err::InvalidArgument, QStringLiteral("クエリの名前がありません。"));
    const QString what = QStringLiteral("クエリ '%1'").arg(name);
    // Preparing checks the statement (syntax, tables, a single statement).
    Statement(h, sql, what);
    // Under the write lock, so that two programs cannot take the same name.
    detail::WriteTransaction transaction(h, what);
    // Both lookups run inside the transaction; made before it, another program could add the name
    // between the check and the insert. A table's name is refused as well, since openRecordset
    // would find the table and hide the query.
    if (storedSql(h, name) || tableNamed(h, name))
        throw Error(
            err::ObjectExists, QStringLiteral("オブジェクト '%1' は既に存在します。").arg(name));
    detail::exec(h,
        QStringLiteral("CREATE TABLE IF NOT EXISTS _nc_querydefs "
                       "(name TEXT PRIMARY KEY, sql TEXT NOT NULL)"),
        what);
    {
        // The block ends the insert's run before the commit, which SQLite refuses while a writing
        // statement is still in progress.
        Statement insert(
            h, QStringLiteral("INSERT INTO _nc_querydefs (name, sql) VALUES (?1, ?2)"), what);
        Run run(insert);
        insert.bind(1, name);
        insert.bind(2, sql);
        insert.step();
    }
    transaction.commit();
}

QString Database::queryDefSql(const QString &name)
{
    if (const auto sql = storedSql(connection().handle, name))
        return *sql;
    queryNotFound(name);
}

void Database::deleteQueryDef(const QString &name)
{
    sqlite3 *h = connection().handle;
    // Without the table the DELETE below could not even be prepared; to the caller it is the same
    // case as an unknown name.
    if (!hasQueryDefTable(h))
        queryNotFound(name);
    const QString what = QStringLiteral("クエリ '%1'").arg(name);
    detail::WriteTransaction transaction(h, what);
    Statement remove(h, QStringLiteral("DELETE FROM _nc_querydefs WHERE name = ?1"), what);
    {
        Run run(remove);
        remove.bind(1, name);
        remove.step();
    }
    // Counts the rows the DELETE removed. Zero means the name was not stored, and the error leaves
    // before the commit.
    if (sqlite3_changes(h) == 0)
        queryNotFound(name);
    transaction.commit();
}

// Takes the name of a stored query, not SQL text, and runs it in a write transaction of its own.
void Database::execute(const QString &queryName)
{
    sqlite3 *h = connection().handle;
    const auto sql = storedSql(h, queryName);
    if (!sql)
        throw Error(err::NoSuchTableOrQuery,
            QStringLiteral("入力テーブルまたはクエリ '%1' が見つかりません。").arg(queryName));
    Statement statement(h, *sql, QStringLiteral("クエリ '%1'").arg(queryName));
    // A statement with result columns returns rows, so it is refused here before the write lock is
    // taken; openRecordset is the way to read it.
    if (statement.columnCount() > 0)
        throw Error(err::SelectNotExecutable,
            QStringLiteral("選択クエリ '%1' は実行できません。").arg(queryName));
    detail::WriteTransaction transaction(h, QStringLiteral("クエリ '%1'").arg(queryName));
    {
        Run run(statement);
        statement.step();
    }
    transaction.commit();
}

void Database::executeSql(const QString &sql)
{
    sqlite3 *h = connection().handle;
    // Checked on both sides of the statement, because the first check says nothing about what
    // happens to the file while the SQL runs. Unlike execute, this opens no transaction, so the
    // SQL joins one begun with beginTrans.
    detail::requireAtPath(h);
    detail::exec(h, sql, fileWhat(path()));
    detail::requireAtPath(h);
}

void Database::beginTrans()
{
    // The write lock at once: the batches here write.
    detail::beginWrite(connection().handle, fileWhat(path()));
}

void Database::commitTrans()
{
    sqlite3 *h = connection().handle;
    // SQLite is in autocommit mode exactly when no transaction is open, so a non-zero answer means
    // beginTrans has not been called or its transaction has already ended.
    if (sqlite3_get_autocommit(h))
        throw Error(err::NoTransaction,
            QStringLiteral("トランザクションを開始せずにコミットしようとしました。"));
    // A commit that wrote is counted by the hook as well, so the number may go from 4 to 6. It
    // tells that something ended, not how many transactions there were.
    ++m_conn->transactionEnds; // also when the transaction only read
    detail::commitWrite(h, fileWhat(path()));
}

void Database::rollback()
{
    sqlite3 *h = connection().handle;
    if (sqlite3_get_autocommit(h))
        throw Error(err::NoTransaction,
            QStringLiteral("トランザクションを開始せずにロールバックしようとしました。"));
    // Raised before ROLLBACK is issued, so recordsets treat the rows they have read as possibly
    // changed even if the statement then fails.
    ++m_conn->transactionEnds;
    detail::exec(h, QStringLiteral("ROLLBACK"), fileWhat(path()));
}

} // namespace db
