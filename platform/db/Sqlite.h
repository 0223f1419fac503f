#pragma once

// Internal to the database layer: RAII over sqlite3 handles and the one place
// that turns SQLite result codes into db::Error.

#include "Error.h"
#include "UseLock.h"

#include <QString>
#include <QVariant>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class Recordset;

namespace detail {

    // Raises the Error for a failed SQLite call; what names the object involved.
    [[noreturn]] void raise(int rc, sqlite3 *handle, const QString &what);
    // 3024: the file open on handle was moved, removed or replaced since it was opened.
    [[noreturn]] void movedAway(sqlite3 *handle);
    inline void check(int rc, sqlite3 *handle, const QString &what)
    {
        if (rc != 0)
            raise(rc, handle, what);
    }

    QString quoteIdentifier(const QString &name);

    // The connection shared by a Database and its recordsets. Recordsets register
    // here so that closing the database can release their statements first.
    struct Connection
    {
        sqlite3 *handle = nullptr;
        QString path;
        std::vector<Recordset *> recordsets; // not owned
        quint64 transactionEnds = 0; // counted by the commit and rollback hooks
        int busyTimeoutMs = 0; // how long a change waits for another connection's lock
        qint64 waitStartedMs = 0; // on the steady clock, while a change waits
        UseLock useLock; // released after the file is closed

        Connection() = default;
        Connection(const Connection &) = delete;
        Connection &operator=(const Connection &) = delete;
        ~Connection();
        void close() noexcept;
    };

    // A prepared statement. Every run goes through Run, which resets the statement
    // when it goes out of scope so that no read lock outlives the call.
    class Statement
    {
    public:
        Statement() = default;
        Statement(sqlite3 *handle, const QString &sql, const QString &what);
        Statement(Statement &&other) noexcept;
        Statement &operator=(Statement &&other) noexcept;
        ~Statement();
        Statement(const Statement &) = delete;
        Statement &operator=(const Statement &) = delete;

        bool isValid() const { return m_stmt != nullptr; }
        sqlite3_stmt *get() const { return m_stmt; }
        void reset() noexcept;
        int columnCount() const;
        QString columnName(int i) const;
        QString columnDeclType(int i) const;
        bool readOnly() const;

        void bind(int index, const QVariant &value); // index from 1; a raw value as column() gives
        void bind(int index, qint64 value);
        void bind(int index, const QString &value);
        // Steps once: true while a row is available.
        bool step();
        // Raw stored value: null, qlonglong, double or (text kept as UTF-8) QByteArray.
        QVariant column(int i) const;
        qint64 columnInt(int i) const;
        QString columnText(int i) const;

    private:
        sqlite3 *m_handle = nullptr;
        sqlite3_stmt *m_stmt = nullptr;
        QString m_what;
    };

    // Resets the statement when the run ends, whatever way it ends.
    class Run
    {
    public:
        explicit Run(Statement &statement)
            : m_statement(statement)
        {
        }
        ~Run() { m_statement.reset(); }
        Run(const Run &) = delete;
        Run &operator=(const Run &) = delete;

    private:
        Statement &m_statement;
    };

    void exec(sqlite3 *handle, const QString &sql, const QString &what);

    // Makes each change on the connection wait up to milliseconds for another connection's lock.
    void setBusyTimeout(Connection &conn, int milliseconds);
    // False once the file open on handle is no longer the file at its path.
    bool atPath(sqlite3 *handle);
    // 3024 when it is not.
    void requireAtPath(sqlite3 *handle);
    // Takes the write lock (BEGIN IMMEDIATE) on a file still at its path; a file moved or replaced
    // since it was opened raises 3024 with nothing begun.
    void beginWrite(sqlite3 *handle, const QString &what);
    // Commits what was written while the file is still at its path, else rolls it back; a file
    // that went just as the commit ran raises 3024 after it, so that no change is reported done
    // that is not in the file at the path.
    void commitWrite(sqlite3 *handle, const QString &what);

    // A write takes the file's write lock before it reads anything: a transaction that read first
    // and then asked for the lock would fail at once, without waiting, when another connection is
    // writing. Inside a transaction already open it does nothing; left without commit() it rolls
    // back.
    class WriteTransaction
    {
    public:
        WriteTransaction(sqlite3 *handle, const QString &what);
        ~WriteTransaction();
        WriteTransaction(const WriteTransaction &) = delete;
        WriteTransaction &operator=(const WriteTransaction &) = delete;
        void commit();

    private:
        sqlite3 *m_handle;
        QString m_what;
        bool m_own = false;
    };

} // namespace detail
} // namespace db
