#pragma once

// Internal: the state behind a Recordset, shared with Database, which opens
// recordsets on tables and stored queries.

#include "FieldType.h"
#include "Recordset.h"
#include "Sqlite.h"

#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace db {

// Where a row was read: inside a transaction, the transactions ended and the changes made on
// the connection by then. Inside one transaction the file's lock, taken by the read, keeps other
// connections from writing, so while the mark holds only this connection could have changed the
// row, and it has changed nothing.
struct ReadMark
{
    bool inTransaction = false;
    quint64 transactionEnds = 0;
    qint64 changes = 0;

    static ReadMark now(const detail::Connection &conn);
    bool holds(const detail::Connection &conn) const;
};

struct Recordset::Impl
{
    enum class Mode
    {
        None,
        Edit,
        AddNew
    };

    // Source: a table (tableName set) or a stored query's SQL.
    static std::unique_ptr<Impl> onTable(std::shared_ptr<detail::Connection> conn,
        const QString &tableName, bool tableType, const QStringList &conditions,
        const QString &order);
    static std::unique_ptr<Impl> onQuery(std::shared_ptr<detail::Connection> conn,
        const QString &queryName, const QString &querySql, const QStringList &conditions,
        const QString &order);

    std::shared_ptr<detail::Connection> conn;
    bool open = true;
    QString sourceName;
    QString tableName; // empty for a stored query
    QString querySql;
    bool tableType = false;
    QStringList conditions; // already translated to SQLite syntax
    QString order;
    QString nextFilter;
    QString nextSort;

    QStringList names;
    std::vector<detail::FieldType> types;
    // Table source. A table recordset takes them at its first move or read, so that adding rows
    // reads nothing of the table; a dynaset takes them when it opens.
    mutable std::vector<qint64> rowids;
    mutable bool rowidsTaken = false;
    std::vector<std::vector<QVariant>> rows; // stored query source
    int pos = 0;
    int reached = 0;

    bool pessimistic = true;
    Mode mode = Mode::None;
    std::vector<QVariant> buffer;
    std::vector<QVariant> original;
    std::vector<bool> changed;
    qint64 editRowid = 0;
    ReadMark editRead; // where original was read
    bool holdsLock = false;

    mutable std::vector<QVariant> current; // read alone, outside a transaction
    mutable const std::vector<QVariant> *currentValues = nullptr; // current or a row of batch
    mutable bool currentLoaded = false;
    mutable ReadMark currentRead;
    // Inside a transaction the rows from the current one on are read together; an empty row was
    // deleted. The rows at [batchFirst, batchFirst + batch.size()) as read at batchRead.
    mutable std::vector<std::vector<QVariant>> batch;
    mutable std::vector<bool> batchStale; // changed here since: read again when asked for
    mutable int batchFirst = 0;
    mutable ReadMark batchRead;

    mutable detail::Statement selectRow;
    mutable detail::Statement selectBatch;
    mutable detail::Statement selectRange;
    // By the columns changed, and whether the statement checks the row's old values.
    std::map<QByteArray, detail::Statement> updates;
    QString updateWhat;
    detail::Statement insertRow;
    detail::Statement rowExists;

    sqlite3 *handle() const; // closed recordset or database: 3420
    int size() const;
    void takeRowids() const;
    int countRows() const; // a table's rows, counted without taking their identities
    bool fromQuery() const { return tableName.isEmpty(); }
    bool bof() const { return pos < 0 || size() == 0; }
    bool eof() const { return pos >= size(); }
    int fieldIndex(const QString &name) const;
    void requireCurrent() const;
    bool readRow(qint64 rowid, std::vector<QVariant> &into) const;
    void readBatch() const;
    bool batchHoldsCurrent() const; // the rows read together are still as read and hold pos
    const std::vector<QVariant> &currentRow() const;
    bool currentRowStillHeld() const;
    void moveTo(int newPos);
    void dropEdit() noexcept;
    void finishLock();
    void storeEdit();
    void storeNew();
};

// Turns filter or sort text of our own code into SQLite syntax: bracketed
// names become quoted identifiers; ';' and comments are refused (3001).
QString translateCondition(const QString &text);

} // namespace db
