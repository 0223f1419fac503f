#pragma once

#include "Variant.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace db {

namespace detail {
    struct Connection;
}

enum class RecordsetType
{
    Table = 1,
    Dynaset = 2
};

// Rows of a table (in stored order) or of a stored query. A recordset on a
// table holds the identities of its rows, taken when a dynaset opens and at the
// first move or read of a table recordset (so adding rows reads nothing of the
// table), and reads each row afresh; edit/update write the row in place. A recordset on a stored
// query holds its rows and is read-only (edit/addNew: 3027).
//
// A new recordset stands on its first row (BOF and EOF both true when empty).
// Moves on an empty recordset, past EOF or before BOF raise 3021, as do field
// reads and edit() without a current row.
class Recordset
{
public:
    ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    // Conditions and order for the next openRecordset() on this one, in the
    // bracket syntax of our own code: "[問題No] = 7", "[得点] DESC ".
    // Text holding ';' or a comment raises 3001.
    void setFilter(const QString &filter);
    void setSort(const QString &sort);
    // A new dynaset with this one's rows narrowed by the filter and in the sort
    // order (ties keep stored order).
    std::unique_ptr<Recordset> openRecordset();

    // true (the default): edit() takes the file's write lock until update or
    // cancel. false: nothing is locked; update() raises 3197 when the row was
    // changed by anyone since edit(), 3167 when it was deleted.
    void setLockEdits(bool pessimistic);
    bool lockEdits() const;

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    bool bof() const;
    bool eof() const;
    // Table recordset: all its rows, counted without reading them until its
    // first move or read. Dynaset: the rows reached so far, so all of them
    // after moveLast().
    int recordCount() const;

    // Typed by the field's declared type; an empty field reads as Null.
    // Unknown name: 3265.
    Variant field(const QString &name) const;
    QStringList fieldNames() const; // in column order

    void edit();
    void addNew();
    // Converts to the field's type at once: 3421 when the value does not fit,
    // 3315 for zero-length text in a field that forbids it. Without edit() or
    // addNew(): 3020.
    void setField(const QString &name, const Variant &value);
    void update(); // stores the edit or the new row; then the current row is as before addNew()
    void cancelUpdate(); // an unfinished edit is also dropped by a move or close

    void close(); // harmless when already closed

private:
    friend class Database;
    struct Impl;
    explicit Recordset(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> d;
};

} // namespace db
