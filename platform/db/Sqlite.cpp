/*
 * Runs SQL on an SQLite connection and turns failing result codes into a thrown Error. A caller
 * prepares a Statement, binds its parameters, steps through the rows and reads their columns;
 * failures go through check() to raise(), which picks the error number. Writes go between
 * beginWrite() and commitWrite(), which also see that the open file is still the one at its path,
 * and WriteTransaction adds the rollback when a caller leaves early. The wait for another
 * connection's lock keeps its times in Connection.
 */
#include "Sqlite.h"

#include "Recordset.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace db::detail {

void raise(int rc, sqlite3 *handle, const QString &what)
{
    // The engine's own English text is not shown; the number says what went wrong.
    const QString detail = what.isEmpty() ? QString() : QStringLiteral(": ") + what;
    // The low byte is the primary code, so extended codes reach the same case: 2067 (unique
    // constraint) & 0xff is 19, SQLITE_CONSTRAINT. The tests on the whole rc inside a case match
    // only when the connection reports extended codes.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw Error(
            err::Locked, QStringLiteral("ほかのユーザーが使用中のため、処理できません") + detail);
    case SQLITE_NOTADB:
        throw Error(
            err::UnrecognisedFormat, QStringLiteral("データベース形式を認識できません") + detail);
    case SQLITE_CORRUPT:
        throw Error(err::Corrupt, QStringLiteral("データベースが壊れています") + detail);
    case SQLITE_CANTOPEN:
        throw Error(err::InvalidPath, QStringLiteral("ファイルを開けません") + detail);
    case SQLITE_READONLY:
        if (rc == SQLITE_READONLY_DBMOVED && handle)
            movedAway(handle);
        throw Error(err::ReadOnly,
            QStringLiteral("データベースが読み取り専用のため、更新できません") + detail);
    case SQLITE_IOERR:
    case SQLITE_FULL:
        throw Error(
            err::DiskError, QStringLiteral("ディスクまたはネットワークのエラーです") + detail);
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            throw Error(
                err::DuplicateKey, QStringLiteral("値が重複しているため、変更できません") + detail);
        if (rc == SQLITE_CONSTRAINT_NOTNULL)
            throw Error(
                err::FieldRequired, QStringLiteral("フィールドに値を入力してください") + detail);
        throw Error(err::Generic, QStringLiteral("制約に違反しています") + detail);
    case SQLITE_ERROR:
        throw Error(err::Generic, QStringLiteral("SQL 文を実行できません") + detail);
    case SQLITE_NOMEM:
        throw Error(err::Generic, QStringLiteral("メモリが不足しています") + detail);
    default:
        throw Error(err::Generic,
            QStringLiteral("データベース エンジンのエラーです (コード %1)").arg(rc) + detail);
    }
}

void movedAway(sqlite3 *handle)
{
    throw Error(err::FileNotFound,
        QStringLiteral(
            "ファイル '%1' は、開いた後で移動されたか置き換えられたため、書き込めません。")
            .arg(QString::fromUtf8(sqlite3_db_filename(handle, "main"))));
}

QString quoteIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

Connection::~Connection()
{
    close();
}

// May run twice, as the destructor calls it again: the handle is null by then and an empty UseLock
// has nothing to release.
void Connection::close() noexcept
{
    if (handle) {
        sqlite3_close_v2(handle);
        handle = nullptr;
    }
    useLock = UseLock();
}

Statement::Statement(sqlite3 *handle, const QString &sql, const QString &what)
    : m_handle(handle)
    , m_what(what)
{
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &m_stmt, &tail);
    if (rc != SQLITE_OK) {
        // A constructor that throws gets no destructor call, so a statement must be finalized by
        // hand before the throw.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        raise(rc, handle, what);
    }
    if (!m_stmt)
        throw Error(err::InvalidArgument, QStringLiteral("SQL 文がありません: ") + what);
    // Only the first statement is compiled, and tail points behind it: "SELECT 1; " passes,
    // "SELECT 1; SELECT 2" is refused, and so is a comment after the semicolon.
    if (!QByteArray(tail).trimmed().isEmpty()) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw Error(
            err::InvalidArgument, QStringLiteral("SQL 文の後に余分な文字があります: ") + what);
    }
}

Statement::Statement(Statement &&other) noexcept
    : m_handle(other.m_handle)
    , m_stmt(other.m_stmt)
    , m_what(std::move(other.m_what))
{
    other.m_stmt = nullptr;
}

Statement &Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_handle = other.m_handle;
        m_stmt = other.m_stmt;
        m_what = std::move(other.m_what);
        other.m_stmt = nullptr;
    }
    return *this;
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::reset() noexcept
{
    // Every run binds all its parameters afresh, and bound texts are copies.
    if (m_stmt)
        sqlite3_reset(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

QString Statement::columnDeclType(int i) const
{
    return QString::fromUtf8(sqlite3_column_decltype(m_stmt, i));
}

bool Statement::readOnly() const
{
    return sqlite3_stmt_readonly(m_stmt) != 0;
}

// Chooses by the QVariant's type, to match what column() returns: an invalid one is bound as NULL,
// a byte array as text. Types not listed go in as their toString(), so a bool becomes "true" or
// "false" and a null QString becomes empty text, not NULL.
void Statement::bind(int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        rc = sqlite3_bind_null(m_stmt, index);
        break;
    case QMetaType::LongLong:
    case QMetaType::Int:
        rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
        break;
    case QMetaType::Double:
        rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray utf8 = value.toByteArray();
        rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        bind(index, value.toString());
        return;
    }
    check(rc, m_handle, m_what);
}

void Statement::bind(int index, qint64 value)
{
    check(sqlite3_bind_int64(m_stmt, index, value), m_handle, m_what);
}

void Statement::bind(int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    check(sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT),
        m_handle, m_what);
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    raise(rc, m_handle, m_what);
}

QVariant Statement::column(int i) const
{
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, i));
    // Text and blobs both come back as bytes. The text call comes first because it may convert the
    // value, and the byte count must be that of the converted form.
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
        return QVariant(QByteArray(text, sqlite3_column_bytes(m_stmt, i)));
    }
    }
}

QString Statement::columnText(int i) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, i));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, i));
}

qint64 Statement::columnInt(int i) const
{
    return sqlite3_column_int64(m_stmt, i);
}

void exec(sqlite3 *handle, const QString &sql, const QString &what)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    check(rc, handle, what);
}

namespace {

    qint64 steadyMs()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    // The engine's own wait looks again less and less often, so that a copy that has waited long
    // keeps losing the lock to copies that have just begun to wait. Here those that have waited
    // longest look most often, and a class of copies is served roughly in turn.
    int waitForLock(void *connection, int tries)
    {
        auto *conn = static_cast<Connection *>(connection);
        const qint64 now = steadyMs();
        // SQLite counts tries from 0 for each lock it waits for, so 0 marks a new wait.
        if (tries == 0)
            conn->waitStartedMs = now;
        const qint64 waited = now - conn->waitStartedMs;
        // Returning 0 makes SQLite give up with SQLITE_BUSY, which raise() turns into err::Locked.
        // The time is checked before the sleep, so a wait may run over by about one pause.
        if (waited >= conn->busyTimeoutMs)
            return 0;
        const int pause = waited < 1000 ? 8 : waited < 5000 ? 4 : 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        return 1;
    }

} // namespace

void setBusyTimeout(Connection &conn, int milliseconds)
{
    conn.busyTimeoutMs = milliseconds;
    // SQLite keeps the address of conn, so the Connection must stay where it is while the handle
    // is open. With 0 or less there is no handler, and a lock held elsewhere fails at once.
    sqlite3_busy_handler(conn.handle, milliseconds > 0 ? waitForLock : nullptr, &conn);
}

WriteTransaction::WriteTransaction(sqlite3 *handle, const QString &what)
    : m_handle(handle)
    , m_what(what)
{
    // Autocommit is off inside a transaction. One already open belongs to the code that began it:
    // m_own stays false, and neither commit() nor the destructor touches it.
    if (!sqlite3_get_autocommit(handle))
        return;
    beginWrite(handle, what);
    m_own = true;
}

WriteTransaction::~WriteTransaction()
{
    // SQLite or commitWrite() may have rolled back already, so autocommit is looked at again. The
    // result is ignored, as a destructor must not throw.
    if (m_own && !sqlite3_get_autocommit(m_handle))
        sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

void WriteTransaction::commit()
{
    if (!m_own)
        return;
    // If this throws, m_own stays true: a COMMIT that failed with the transaction still open is
    // rolled back by the destructor, while one that went through leaves it nothing to do.
    commitWrite(m_handle, m_what);
    m_own = false;
}

// When the file system layer cannot answer, the file counts as still at its path, so writes are
// refused only after a move that was seen.
bool atPath(sqlite3 *handle)
{
    int moved = 0;
    // Compares the file open with the one found at its path now.
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
        return true;
    return moved == 0;
}

void requireAtPath(sqlite3 *handle)
{
    if (!atPath(handle))
        movedAway(handle);
}

namespace {

    // Nothing of the transaction open reaches a file that is no longer at its path.
    void rollBackIfMoved(sqlite3 *handle)
    {
        if (atPath(handle))
            return;
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        movedAway(handle);
    }

} // namespace

void beginWrite(sqlite3 *handle, const QString &what)
{
    exec(handle, QStringLiteral("BEGIN IMMEDIATE"), what);
    // Checked once the lock is held, since the file may be replaced during the wait for it. The
    // rollback has to happen in there: WriteTransaction has not set m_own yet and would leave the
    // transaction open.
    rollBackIfMoved(handle);
}

void commitWrite(sqlite3 *handle, const QString &what)
{
    rollBackIfMoved(handle);
    exec(handle, QStringLiteral("COMMIT"), what);
    requireAtPath(handle);
}

} // namespace db::detail
