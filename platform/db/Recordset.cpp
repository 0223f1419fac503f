/*
 * Gives row-by-row access to SQLite data in two ways: a table's rows are reached through a list of
 * rowids and read when asked for, while a query's rows are all copied into memory at the open and
 * are read-only. A change runs from edit() or addNew(), which fill a buffer, through setField() to
 * update(), which writes the buffer with storeEdit() or storeNew(). Inside a transaction rows are
 * read in batches, and a ReadMark tells whether what was read still stands. The recordset shares
 * its connection with the Database and with other recordsets, and moving the position drops an
 * edit not yet stored.
 */
#include "Recordset.h"

#include "RecordsetImpl.h"

#include <sqlite3.h>

#include <algorithm>
#include <unordered_map>

namespace db {

using detail::Run;
using detail::Statement;

namespace {

    // Rows read together inside a transaction.
    constexpr int kBatchRows = 128;

    [[noreturn]] void noCurrentRecord()
    {
        throw Error(err::NoCurrentRecord, QStringLiteral("カレント レコードがありません。"));
    }

    [[noreturn]] void invalidText(const QString &text)
    {
        throw Error(err::InvalidArgument,
            QStringLiteral("フィルタまたは並べ替えの式 '%1' は使用できません。").arg(text));
    }

    // Each condition gets its own parentheses, so an OR inside one cannot reach into the next: "A
    // = 1 OR B = 2" and "C = 3" become WHERE (A = 1 OR B = 2) AND (C = 3). The other parts go in
    // as given; quoting a table name is left to the caller.
    QString selectSql(const QString &from, const QStringList &conditions, const QString &order,
        const QString &columns, const QString &tieBreak)
    {
        QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from;
        if (!conditions.isEmpty())
            sql += QStringLiteral(" WHERE (") + conditions.join(QStringLiteral(") AND (")) + u')';
        QStringList orderBy;
        if (!order.trimmed().isEmpty())
            orderBy << order;
        // Comes after the wanted order, so it decides only between rows that are equal under it.
        if (!tieBreak.isEmpty())
            orderBy << tieBreak;
        if (!orderBy.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + orderBy.join(QStringLiteral(", "));
        return sql;
    }

    // Names and types grow together: index i means the same column in both, and in every row read
    // later.
    void takeColumns(
        const Statement &statement, QStringList &names, std::vector<detail::FieldType> &types)
    {
        for (int i = 0; i < statement.columnCount(); ++i) {
            names << statement.columnName(i);
            types.push_back(detail::fieldTypeFromDecl(statement.columnDeclType(i)));
        }
    }

} // namespace

// Copies the text, turning [Field] into a quoted identifier and leaving text in single quotes as
// it is, so a bracket within a value is not taken for a field. A doubled quote needs no case of
// its own: 'it''s' is copied as 'it' and then 's', which gives the same characters again. A quote
// or bracket left open raises, as does a stray ] or a double quote.
QString translateCondition(const QString &text)
{
    // The result is placed inside a larger SELECT: a semicolon would end that statement and a
    // comment would swallow the closing parenthesis after the condition. The whole text is
    // searched, so these are refused within quoted values too.
    if (text.contains(u';') || text.contains(QStringLiteral("--"))
        || text.contains(QStringLiteral("/*")))
        invalidText(text);
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\'') {
            const int end = text.indexOf(u'\'', i + 1);
            if (end < 0)
                invalidText(text);
            out += text.mid(i, end - i + 1);
            i = end;
        } else if (c == u'[') {
            const int end = text.indexOf(u']', i + 1);
            if (end < 0)
                invalidText(text);
            out += detail::quoteIdentifier(text.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == u']' || c == u'"') {
            invalidText(text);
        } else {
            out += c;
        }
    }
    return out;
}

// --- Impl -------------------------------------------------------------------

ReadMark ReadMark::now(const detail::Connection &conn)
{
    // SQLite switches autocommit off while a transaction is open; its total counts the rows this
    // connection has inserted, updated or deleted since it was opened.
    return { !sqlite3_get_autocommit(conn.handle), conn.transactionEnds,
        sqlite3_total_changes64(conn.handle) };
}

// Holds only within the very transaction of the reading, and only while this connection has
// changed no row. A mark taken at 10 changes fails once the total is 11. Comparing transactionEnds
// catches a transaction that ended and was followed by another with the total unmoved. A mark
// taken outside a transaction never holds, since other connections may write at any moment.
bool ReadMark::holds(const detail::Connection &conn) const
{
    return inTransaction && !sqlite3_get_autocommit(conn.handle)
        && transactionEnds == conn.transactionEnds
        && changes == sqlite3_total_changes64(conn.handle);
}

// Preparing selectRow first yields the column names and types even when the table has no rows. The
// conditions and order play no part in that statement; they act when the rowids are taken or
// counted.
std::unique_ptr<Recordset::Impl> Recordset::Impl::onTable(std::shared_ptr<detail::Connection> conn,
    const QString &tableName, bool tableType, const QStringList &conditions, const QString &order)
{
    auto d = std::make_unique<Impl>();
    d->conn = std::move(conn);
    d->sourceName = tableName;
    d->tableName = tableName;
    d->tableType = tableType;
    d->conditions = conditions;
    d->order = order;
    sqlite3 *h = d->conn->handle;
    const QString what = QStringLiteral("テーブル '%1'").arg(tableName);
    const QString table = detail::quoteIdentifier(tableName);
    d->selectRow = Statement(
        h, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE rowid = ?1"), what);
    takeColumns(d->selectRow, d->names, d->types);
    // Other recordsets fix their list of rows here, at the open. A table-type one leaves that
    // until size() needs it.
    if (!tableType) {
        d->takeRowids();
        d->reached = d->rowids.empty() ? 0 : 1;
    }
    return d;
}

void Recordset::Impl::takeRowids() const
{
    const QString table = detail::quoteIdentifier(tableName);
    // Without conditions SQLite may read the row identities from the smallest
    // index, far fewer pages than the table; they are put in stored order here.
    const bool whole = conditions.isEmpty() && order.trimmed().isEmpty();
    // With a condition or an order, rowid is added as the last sort key, so equal rows keep a
    // settled sequence. Without either, no ORDER BY is sent, as it would bind SQLite to stored
    // order and take away its choice of index.
    Statement ids(handle(),
        selectSql(table, conditions, order, QStringLiteral("rowid"),
            whole ? QString() : QStringLiteral("rowid")),
        QStringLiteral("テーブル '%1'").arg(tableName));
    Run run(ids);
    while (ids.step())
        rowids.push_back(ids.columnInt(0));
    // The check is one linear pass; the sort is needed only when the rowids came in the order of
    // an index.
    if (whole && !std::is_sorted(rowids.begin(), rowids.end()))
        std::sort(rowids.begin(), rowids.end());
    rowidsTaken = true;
}

// Counts in the database without building the rowid list. The order is left out because it cannot
// alter a count, and the single step() is enough because count(*) gives one row even for an empty
// table.
int Recordset::Impl::countRows() const
{
    Statement count(handle(),
        selectSql(detail::quoteIdentifier(tableName), conditions, QString(),
            QStringLiteral("count(*)"), QString()),
        QStringLiteral("テーブル '%1'").arg(tableName));
    Run run(count);
    count.step();
    return int(count.columnInt(0));
}

// Runs the query once and copies its whole result, so later changes to the tables do not show in
// this recordset and its size in memory grows with the result.
std::unique_ptr<Recordset::Impl> Recordset::Impl::onQuery(std::shared_ptr<detail::Connection> conn,
    const QString &queryName, const QString &querySql, const QStringList &conditions,
    const QString &order)
{
    auto d = std::make_unique<Impl>();
    d->conn = std::move(conn);
    d->sourceName = queryName;
    d->querySql = querySql;
    d->conditions = conditions;
    d->order = order;
    // An unfiltered query runs exactly as stored. Otherwise it becomes a subquery, FROM (SELECT
    // ...), so that conditions and order apply to the columns it returns.
    const QString sql = conditions.isEmpty() && order.trimmed().isEmpty()
        ? querySql
        : selectSql(u'(' + querySql + u')', conditions, order, QStringLiteral("*"), QString());
    Statement statement(d->conn->handle, sql, QStringLiteral("クエリ '%1'").arg(queryName));
    // A statement without result columns, such as a plain UPDATE, is refused while it is only
    // prepared: the step() below would carry it out.
    if (statement.columnCount() == 0)
        throw Error(err::InvalidOperation,
            QStringLiteral("クエリ '%1' は選択クエリではないため、開けません。").arg(queryName));
    takeColumns(statement, d->names, d->types);
    Run run(statement);
    while (statement.step()) {
        std::vector<QVariant> row;
        row.reserve(d->names.size());
        for (int i = 0; i < d->names.size(); ++i)
            row.push_back(statement.column(i));
        d->rows.push_back(std::move(row));
    }
    d->reached = d->rows.empty() ? 0 : 1;
    return d;
}

// The gate for calls on a closed recordset or a closed database. Many public methods call it first
// for the check alone and ignore the handle.
sqlite3 *Recordset::Impl::handle() const
{
    if (!open || !conn->handle)
        throw Error(err::ObjectInvalid,
            QStringLiteral("レコードセット '%1' は閉じられています。").arg(sourceName));
    return conn->handle;
}

// For a table-type recordset the first call fetches the rowids. One used only for adding or
// counting rows does not pay for that list.
int Recordset::Impl::size() const
{
    if (fromQuery())
        return int(rows.size());
    if (!rowidsTaken)
        takeRowids();
    return int(rowids.size());
}

int Recordset::Impl::fieldIndex(const QString &name) const
{
    // Callers name fields as the table does; the engine's case-blind match is the fallback.
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i) == name)
            return i;
    }
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw Error(err::ItemNotFound,
        QStringLiteral("この コレクションには項目 '%1' がありません。").arg(name));
}

void Recordset::Impl::requireCurrent() const
{
    if (bof() || eof())
        noCurrentRecord();
}

// Returns false when the row is gone. The target is cleared only after the row is found, so on
// false it still has its former content and the caller must not use it.
bool Recordset::Impl::readRow(qint64 rowid, std::vector<QVariant> &into) const
{
    Run run(selectRow);
    selectRow.bind(1, rowid);
    if (!selectRow.step())
        return false;
    into.clear();
    for (int i = 0; i < names.size(); ++i)
        into.push_back(selectRow.column(i));
    return true;
}

// Reads up to kBatchRows rows from the current one onwards, which must exist. Slot i of the batch
// belongs to rowids[pos + i]; a slot left empty means that the row has been deleted.
void Recordset::Impl::readBatch() const
{
    const QString table = detail::quoteIdentifier(tableName);
    const QString what = QStringLiteral("テーブル '%1'").arg(tableName);
    // Near the end the batch is shorter: with 300 rows and pos 250 it is min(128, 50) = 50.
    const int count = std::min(kBatchRows, size() - pos);
    // The rows may come back in another order than the recordset's, so each is put in its slot by
    // rowid.
    std::unordered_map<qint64, size_t> places;
    places.reserve(size_t(count));
    qint64 low = rowids[size_t(pos)];
    qint64 high = low;
    for (int i = 0; i < count; ++i) {
        const qint64 rowid = rowids[size_t(pos + i)];
        places.emplace(rowid, size_t(i));
        low = std::min(low, rowid);
        high = std::max(high, rowid);
    }
    // Rows close together in stored order are read in one pass over their range, others one by one
    // within one statement.
    const bool range = high - low < 2 * qint64(count);
    // With 128 rows wanted, rowids from 1 to 200 differ by 199, below 256, and are read as a
    // range; from 1 to 300 the difference is 299 and the list is used. A range thus reads at most
    // as many unwanted rows as wanted ones.
    Statement &select = range ? selectRange : selectBatch;
    // Each form is prepared once and kept. The list has kBatchRows parameters whatever the count,
    // so a short last batch can use the same statement.
    if (!select.isValid()) {
        QString where = QStringLiteral("rowid BETWEEN ?1 AND ?2");
        if (!range) {
            QStringList parameters;
            for (int i = 1; i <= kBatchRows; ++i)
                parameters << QStringLiteral("?") + QString::number(i);
            where = QStringLiteral("rowid IN (") + parameters.join(QStringLiteral(", ")) + u')';
        }
        select = Statement(handle(),
            QStringLiteral("SELECT rowid, * FROM ") + table + QStringLiteral(" WHERE ") + where,
            what);
    }
    batch.assign(size_t(count), {});
    batchStale.assign(size_t(count), false);
    batchFirst = pos;
    Run run(select);
    if (range) {
        select.bind(1, low);
        select.bind(2, high);
    } else {
        // Every parameter is bound on each run: the places beyond count get null, which matches no
        // rowid, instead of a rowid from an earlier batch.
        for (int i = 0; i < kBatchRows; ++i) {
            if (i < count)
                select.bind(i + 1, rowids[size_t(pos + i)]);
            else
                select.bind(i + 1, QVariant());
        }
    }
    while (select.step()) {
        const auto place = places.find(select.columnInt(0));
        // A range may also contain rows that a filter left out or that are not in the list; they
        // are passed over.
        if (place == places.end())
            continue;
        std::vector<QVariant> &row = batch[place->second];
        row.reserve(size_t(names.size()));
        for (int i = 0; i < names.size(); ++i)
            row.push_back(select.column(i + 1));
    }
    batchRead = ReadMark::now(*conn);
}

// Reads a row once per visit; the values then stay until moveTo() or update() clears
// currentLoaded. Outside a transaction the row is read alone, inside one it comes from the batch.
// The reference points into rows, current or batch, so it must not be kept across a move or
// another read.
const std::vector<QVariant> &Recordset::Impl::currentRow() const
{
    requireCurrent();
    if (fromQuery())
        return rows[size_t(pos)];
    if (!currentLoaded) {
        if (sqlite3_get_autocommit(conn->handle)) {
            if (!readRow(rowids[size_t(pos)], current))
                throw Error(err::RecordDeleted, QStringLiteral("レコードは削除されています。"));
            currentValues = &current;
            currentRead = ReadMark::now(*conn);
        } else {
            // The rows ahead are read with this one, and stay as read while the transaction
            // holds the file and nothing changes.
            if (!batchHoldsCurrent())
                readBatch();
            std::vector<QVariant> &row = batch[size_t(pos - batchFirst)];
            // This row was stored by storeEdit() since the batch was read. Only it is read again
            // and the rest of the batch is kept; if it has gone, its slot is emptied for the test
            // below.
            if (batchStale[size_t(pos - batchFirst)]) {
                if (!readRow(rowids[size_t(pos)], row))
                    row.clear();
                batchStale[size_t(pos - batchFirst)] = false;
            }
            if (row.empty())
                throw Error(err::RecordDeleted, QStringLiteral("レコードは削除されています。"));
            currentValues = &row;
            currentRead = batchRead;
        }
        currentLoaded = true;
    }
    return *currentValues;
}

// The batch covers batchFirst up to, but not including, batchFirst + size: one of 128 rows read at
// 256 serves positions 256 to 383.
bool Recordset::Impl::batchHoldsCurrent() const
{
    return batchRead.holds(*conn) && pos >= batchFirst && pos < batchFirst + int(batch.size());
}

bool Recordset::Impl::currentRowStillHeld() const
{
    return currentLoaded && currentRead.holds(*conn);
}

// Unsaved changes are lost here, and the new row is not read until a field is asked for. The
// position may be one past the last row.
void Recordset::Impl::moveTo(int newPos)
{
    dropEdit();
    pos = newPos;
    currentLoaded = false;
    // The furthest row visited, as a count: position 4 means 5 rows. Past the end of 10 rows, pos
    // is 10 and min(11, 10) keeps it at 10. Moving back never lowers it.
    reached = std::max(reached, std::min(pos + 1, size()));
}

// Ends an edit without storing it and gives back the lock that edit() took. It also runs from
// close() and so from the destructor, hence it must not throw: a COMMIT that fails is followed by
// a ROLLBACK, whose result is ignored.
void Recordset::Impl::dropEdit() noexcept
{
    mode = Mode::None;
    if (holdsLock) {
        holdsLock = false;
        // Nothing of ours was written under the lock, so ending it keeps
        // whatever else this connection did meanwhile.
        if (conn->handle && !sqlite3_get_autocommit(conn->handle)
            && sqlite3_exec(conn->handle, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            sqlite3_exec(conn->handle, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

// Ends the lock after a successful store. Unlike dropEdit() it has a change to commit, so a
// failure is rolled back and raised to the caller.
void Recordset::Impl::finishLock()
{
    if (!holdsLock)
        return;
    // Cleared before the commit, so that a later dropEdit() does not try to end some other
    // transaction.
    holdsLock = false;
    if (sqlite3_get_autocommit(conn->handle))
        return;
    const QString what = QStringLiteral("テーブル '%1' の更新").arg(tableName);
    try {
        detail::commitWrite(conn->handle, what);
    } catch (...) {
        if (!sqlite3_get_autocommit(conn->handle))
            sqlite3_exec(conn->handle, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Writes the changed fields of the row that edit() read. Unless the row is known to be unchanged,
// the UPDATE also demands that every column still has its old value, so a change made by someone
// else matches no row and is not overwritten.
void Recordset::Impl::storeEdit()
{
    sqlite3 *h = conn->handle;
    const int n = int(names.size());
    if (updateWhat.isEmpty())
        updateWhat = QStringLiteral("テーブル '%1' の更新").arg(tableName);
    // A row read in this transaction, which has changed nothing since, is still as it was read:
    // it needs no check against its old values.
    const bool checked = !editRead.holds(*conn);
    // One statement per set of changed columns, kept for the next rows: loops
    // change the same fields row after row.
    QByteArray key(n + 1, '0');
    // With three columns, of which the second is changed, the key is "010c" with the check and
    // "010u" without it.
    for (int i = 0; i < n; ++i) {
        if (changed[size_t(i)])
            key[i] = '1';
    }
    key[n] = checked ? 'c' : 'u';
    auto found = updates.find(key);
    if (found == updates.end()) {
        QStringList sets;
        QStringList same;
        // Parameters 1 to n are the old values, n + 1 is the rowid and the new values follow. For
        // columns A, B, C with B changed: SET B = ?5 WHERE rowid = ?4 AND A IS ?1 AND B IS ?2 AND
        // C IS ?3. IS is used because = would never match a null.
        int next = n + 2;
        for (int i = 0; i < n; ++i) {
            const QString column = detail::quoteIdentifier(names.at(i));
            if (changed[size_t(i)])
                sets << column + QStringLiteral(" = ?") + QString::number(next++);
            if (checked)
                same << column + QStringLiteral(" IS ?") + QString::number(i + 1);
        }
        // With no field set, the statement still needs a SET part; this one alters nothing, yet
        // the check for changes by others is still made.
        if (sets.isEmpty())
            sets << QStringLiteral("rowid = rowid");
        QString sql = QStringLiteral("UPDATE ") + detail::quoteIdentifier(tableName)
            + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
            + QStringLiteral(" WHERE rowid = ?") + QString::number(n + 1);
        if (checked)
            sql += QStringLiteral(" AND ") + same.join(QStringLiteral(" AND "));
        found = updates.emplace(key, Statement(h, sql, updateWhat)).first;
    }
    Statement &update = found->second;
    // The rows read together stay valid when this update is the only change since.
    const bool batchHeld = batchHoldsCurrent() && rowids[size_t(pos)] == editRowid;
    detail::WriteTransaction transaction(h, updateWhat);
    {
        Run run(update);
        // Must count through the changed columns just as the building of the SQL did, or values
        // would land in the wrong columns.
        int next = n + 2;
        for (int i = 0; i < n; ++i) {
            if (checked)
                update.bind(i + 1, original[size_t(i)]);
            if (changed[size_t(i)])
                update.bind(next++, buffer[size_t(i)]);
        }
        update.bind(n + 1, editRowid);
        update.step();
    }
    if (sqlite3_changes(h) == 0) {
        // The row no longer holds what edit() read: someone changed or deleted it.
        if (!rowExists.isValid())
            rowExists = Statement(h,
                QStringLiteral("SELECT 1 FROM ") + detail::quoteIdentifier(tableName)
                    + QStringLiteral(" WHERE rowid = ?1"),
                QStringLiteral("テーブル '%1' の更新").arg(tableName));
        // A second look tells a deleted row from a changed one, as both leave the UPDATE with no
        // match.
        bool exists = false;
        {
            Run run(rowExists);
            rowExists.bind(1, editRowid);
            exists = rowExists.step();
        }
        // The edit is over before the error is raised: the caller has to call edit() again and so
        // reads the row afresh.
        dropEdit();
        if (!exists)
            throw Error(err::RecordDeleted, QStringLiteral("レコードは削除されています。"));
        throw Error(err::ChangedByOther,
            QStringLiteral("更新中に他のユーザーがデータを変更しました。(テーブル '%1')")
                .arg(tableName));
    }
    transaction.commit();
    if (batchHeld) {
        // Read again when asked for: the engine's column affinity decides what was stored.
        batchStale[size_t(pos - batchFirst)] = true;
        // Our own update raised the total, which would end the batch's validity. Taking over the
        // new total keeps its other rows usable, so a loop that edits row after row does not read
        // up to 128 rows again for each.
        batchRead.changes = sqlite3_total_changes64(h);
    }
    // Ends the transaction opened by edit() for a pessimistic edit; without such a lock it does
    // nothing.
    finishLock();
}

// Inserts the buffer with every column named, so a field never set is stored as an explicit null
// and a DEFAULT of the table does not apply to it.
void Recordset::Impl::storeNew()
{
    sqlite3 *h = conn->handle;
    const int n = int(names.size());
    if (!insertRow.isValid()) {
        QStringList columns;
        QStringList values;
        for (int i = 0; i < n; ++i) {
            columns << detail::quoteIdentifier(names.at(i));
            values << QStringLiteral("?") + QString::number(i + 1);
        }
        insertRow = Statement(h,
            QStringLiteral("INSERT INTO ") + detail::quoteIdentifier(tableName)
                + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
                + QStringLiteral(") VALUES (") + values.join(QStringLiteral(", ")) + u')',
            QStringLiteral("テーブル '%1' への追加").arg(tableName));
    }
    detail::WriteTransaction transaction(
        h, QStringLiteral("テーブル '%1' への追加").arg(tableName));
    {
        Run run(insertRow);
        for (int i = 0; i < n; ++i)
            insertRow.bind(i + 1, buffer[size_t(i)]);
        insertRow.step();
    }
    // SQLite keeps this per connection and the next insert replaces it, so it is fetched right
    // after ours.
    const qint64 rowid = sqlite3_last_insert_rowid(h);
    transaction.commit();
    // Row identities not taken yet will include the new row when they are.
    if (rowidsTaken)
        rowids.push_back(rowid);
    // The new row stands at the end of the list whatever the filter or sort, and the position does
    // not move. It counts as reached: with 3 of 10 rows visited, recordCount() goes from 3 to 4.
    if (!tableType)
        ++reached;
}

// --- Recordset ----------------------------------------------------------------

Recordset::Recordset(std::unique_ptr<Impl> impl)
    : d(std::move(impl))
{
    // The connection's list holds plain pointers, through which the recordsets of a database can
    // be found when it closes; close() must take this one out before the object goes.
    d->conn->recordsets.push_back(this);
}

Recordset::~Recordset()
{
    close();
}

// May be called repeatedly. The edit is dropped first, while the connection can still end its
// lock; the statements are then released, since SQLite does not fully close a connection that
// still has some.
void Recordset::close()
{
    if (!d->open)
        return;
    d->dropEdit();
    d->selectRow = Statement();
    d->selectBatch = Statement();
    d->selectRange = Statement();
    d->updates.clear();
    d->insertRow = Statement();
    d->rowExists = Statement();
    d->open = false;
    auto &list = d->conn->recordsets;
    // Shortens the shared list, so a loop over it must not keep iterators across a call of
    // close().
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Affects only recordsets opened from this one by openRecordset(); the rows here stay as they are.
void Recordset::setFilter(const QString &filter)
{
    d->handle();
    d->nextFilter = translateCondition(filter);
}

void Recordset::setSort(const QString &sort)
{
    d->handle();
    d->nextSort = translateCondition(sort);
}

// The filter is added to the conditions this recordset was opened with, while a sort replaces the
// earlier order; a blank one changes nothing. Opened with "A = 1" and filtered by "B = 2", the new
// one has both conditions. The rows are selected anew, so they may differ from those here.
std::unique_ptr<Recordset> Recordset::openRecordset()
{
    d->handle();
    QStringList conditions = d->conditions;
    if (!d->nextFilter.trimmed().isEmpty())
        conditions << d->nextFilter;
    const QString order = d->nextSort.trimmed().isEmpty() ? d->order : d->nextSort;
    auto impl = d->fromQuery()
        ? Impl::onQuery(d->conn, d->sourceName, d->querySql, conditions, order)
        : Impl::onTable(d->conn, d->tableName, false, conditions, order);
    impl->pessimistic = d->pessimistic;
    return std::unique_ptr<Recordset>(new Recordset(std::move(impl)));
}

// Read at the next edit(); a lock already held stays until that edit ends.
void Recordset::setLockEdits(bool pessimistic)
{
    d->handle();
    d->pessimistic = pessimistic;
}

bool Recordset::lockEdits() const
{
    return d->pessimistic;
}

void Recordset::moveFirst()
{
    d->handle();
    if (d->size() == 0)
        noCurrentRecord();
    d->moveTo(0);
}

// Also brings recordCount() of a recordset that is not table-type to its full number.
void Recordset::moveLast()
{
    d->handle();
    if (d->size() == 0)
        noCurrentRecord();
    d->moveTo(d->size() - 1);
}

// Leaving the last row is allowed and leads to eof(); only a further call raises.
void Recordset::moveNext()
{
    d->handle();
    if (d->eof())
        noCurrentRecord();
    d->moveTo(d->pos + 1);
}

void Recordset::movePrevious()
{
    d->handle();
    if (d->bof())
        noCurrentRecord();
    d->moveTo(d->pos - 1);
}

bool Recordset::bof() const
{
    d->handle();
    return d->bof();
}

bool Recordset::eof() const
{
    d->handle();
    return d->eof();
}

// Outside the table type this is the number of rows reached, not the total: with 10 rows it is 1
// after the open and 10 after moveLast(). A table-type recordset gives the total, from its list
// once that is taken and from the database until then.
int Recordset::recordCount() const
{
    d->handle();
    if (!d->tableType)
        return d->reached;
    return d->rowidsTaken ? d->size() : d->countRows();
}

// During an edit or an addition the buffer answers, so a value just set is seen in its stored
// form, and after addNew() no current record is needed.
Variant Recordset::field(const QString &name) const
{
    d->handle();
    const int index = d->fieldIndex(name);
    if (d->mode != Impl::Mode::None)
        return detail::fromStored(d->types[size_t(index)], d->buffer[size_t(index)]);
    return detail::fromStored(d->types[size_t(index)], d->currentRow()[size_t(index)]);
}

QStringList Recordset::fieldNames() const
{
    d->handle();
    return d->names;
}

void Recordset::edit()
{
    sqlite3 *h = d->handle();
    if (d->fromQuery())
        throw Error(err::ReadOnly,
            QStringLiteral("クエリ '%1' のレコードセットは読み取り専用のため、更新できません。")
                .arg(d->sourceName));
    d->requireCurrent();
    // Must come before the test below: it may end the transaction of an earlier pessimistic edit,
    // after which values read in it no longer count as current.
    d->dropEdit();
    // A row just read in this transaction need not be read again.
    const bool held = d->currentRowStillHeld();
    // The lock is taken before the row is read, so nobody can change it between the reading and
    // update(). Within an open transaction none is begun here, and holdsLock stays false so that
    // the edit's end does not commit the caller's work.
    if (d->pessimistic && sqlite3_get_autocommit(h)) {
        detail::beginWrite(h, QStringLiteral("テーブル '%1' のロック").arg(d->tableName));
        d->holdsLock = true;
    }
    d->editRowid = d->rowids[size_t(d->pos)];
    if (held) {
        d->original = *d->currentValues;
        d->editRead = d->currentRead;
    } else if (!d->readRow(d->editRowid, d->original)) {
        d->dropEdit();
        throw Error(err::RecordDeleted, QStringLiteral("レコードは削除されています。"));
    } else {
        // Under a lock or in a transaction this mark can still hold at update(), which then skips
        // the comparison with the old values; otherwise it cannot, and the comparison is made.
        d->editRead = ReadMark::now(*d->conn);
    }
    // The untouched copy in original serves the comparison; the flags limit the UPDATE to fields
    // given to setField().
    d->buffer = d->original;
    d->changed.assign(d->buffer.size(), false);
    d->mode = Impl::Mode::Edit;
}

void Recordset::addNew()
{
    d->handle();
    if (d->fromQuery())
        throw Error(err::ReadOnly,
            QStringLiteral("クエリ '%1' のレコードセットは読み取り専用のため、追加できません。")
                .arg(d->sourceName));
    d->dropEdit();
    d->buffer.assign(size_t(d->names.size()), QVariant());
    d->changed.assign(d->buffer.size(), false);
    d->mode = Impl::Mode::AddNew;
}

void Recordset::setField(const QString &name, const Variant &value)
{
    d->handle();
    const int index = d->fieldIndex(name);
    if (d->mode == Impl::Mode::None)
        throw Error(err::UpdateWithoutEdit,
            QStringLiteral(
                "Edit または AddNew を実行せずにフィールド '%1' に値を設定しようとしました。")
                .arg(d->names.at(index)));
    // A value that cannot be converted raises before anything is altered, so the field keeps its
    // value and the edit stays open. Setting a field to the value it already has still marks it as
    // changed.
    d->buffer[size_t(index)] = detail::toStored(d->types[size_t(index)], d->names.at(index), value);
    d->changed[size_t(index)] = true;
}

// When storing fails, the lines after the switch are not reached. A refused insert, for instance,
// leaves the mode and buffer in place, so the caller may correct a field and try again or call
// cancelUpdate().
void Recordset::update()
{
    d->handle();
    switch (d->mode) {
    case Impl::Mode::None:
        throw Error(err::UpdateWithoutEdit,
            QStringLiteral("Edit または AddNew を実行せずに Update を実行しました。"));
    case Impl::Mode::Edit:
        d->storeEdit();
        break;
    case Impl::Mode::AddNew:
        d->storeNew();
        break;
    }
    d->mode = Impl::Mode::None;
    // The next field() reads the row again and so shows what was really stored.
    d->currentLoaded = false;
}

void Recordset::cancelUpdate()
{
    d->handle();
    if (d->mode == Impl::Mode::None)
        throw Error(err::UpdateWithoutEdit,
            QStringLiteral("Edit または AddNew を実行せずに CancelUpdate を実行しました。"));
    d->dropEdit();
}

} // namespace db
