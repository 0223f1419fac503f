#pragma once
// A data control and the read-only grid bound to it.
#include "db/Variant.h"

#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTableView>

#include <memory>
#include <vector>

class QStandardItemModel;

namespace db {
class Database;
class Recordset;
}

namespace ui {

// A database file and a record source (a table or a stored query). It shows its caption as a
// framed label. refresh() opens the file on a connection of its own and the record source as a
// dynaset; the grids bound to it are refilled from it.
class DataControl : public QLabel
{
    Q_OBJECT
public:
    explicit DataControl(QWidget *parent = nullptr);
    ~DataControl() override;

    void setDatabaseName(const QString &path) { m_path = path; }
    QString databaseName() const { return m_path; }
    void setRecordSource(const QString &source) { m_source = source; }
    QString recordSource() const { return m_source; }

    // Raises the database layer's errors (a missing file 3024, an unknown record source 3078);
    // after a failure the control holds no recordset and no rows.
    void refresh();
    // The recordset of the last refresh, standing on its first row; nullptr before.
    db::Recordset *recordset() const { return m_recordset.get(); }
    // What the last refresh read, for the bound grids.
    const QStringList &fieldNames() const { return m_names; }
    const std::vector<std::vector<db::Variant>> &rows() const { return m_rows; }
    // Lets go of the recordset and the file; the bound grids empty.
    void close();

signals:
    // The rows changed: after a refresh or a close.
    void refreshed();

private:
    QString m_path;
    QString m_source;
    std::unique_ptr<db::Database> m_database;
    std::unique_ptr<db::Recordset> m_recordset;
    QStringList m_names;
    std::vector<std::vector<db::Variant>> m_rows;
};

// Shows every row of a data control: one column per field, headed by the field's name; dates in
// the short form "yy/MM/dd". Rows cannot be added, deleted, edited or resized; no row selectors;
// vertical scroll bar only.
class DataGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);

    // Refilled at every refresh of source.
    void setDataSource(DataControl *source);

    int columnCount() const;
    int rowCount() const;
    QString headerText(int column) const;
    QString cellText(int row, int column) const;

    // Column out of range: Error 9. The columns given no width share the room the others leave
    // equally, so that every column stands within the grid.
    void setColumnWidthTwips(int column, int twips);
    void setAllowSizing(int column, bool allow);
    bool allowSizing(int column) const;

    // The header row keeps lines × its font's line height.
    void setHeadFont(const QFont &f);
    void setHeadLines(double lines);

protected:
    void changeEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void fill();
    void shareDefaultWidths();
    void checkColumn(int column) const;
    void applyHeadHeight();
    void applyRowHeight();

    QStandardItemModel *m_model = nullptr; // child
    QPointer<DataControl> m_data;
    double m_headLines = 1.0;
    QSet<int> m_widthGiven;
};

} // namespace ui
