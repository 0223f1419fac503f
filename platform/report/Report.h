#pragma once
// A report definition (report.rpt, JSON) and the pages it lays out from a list of rows.
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace report {

struct Column
{
    QString field;
    QString heading;
    double widthMm = 0;
    Qt::Alignment align = Qt::AlignLeft;
};

struct Table
{
    QString name; // a table or stored query of the file at location
    QString location; // full path of the database file
};

using Row = QStringList; // the values of the columns, then the title field's, as shown

struct Definition
{
    QString title; // "{field}" stands for that field of the first row
    QString titleField;
    QList<Table> tables;
    int rowsTable = 0; // the table whose rows the report lists
    QList<Column> columns;
    QPageLayout page;
    QString font;
    double points = 10.5;
    QString titleFont;
    double titlePoints = 16;
    QString footer; // "{page}" and "{pages}"
    std::optional<std::vector<Row>> savedRows;

    // Relative locations are taken from the report's own folder. Nothing readable: nullopt.
    static std::optional<Definition> load(const QString &path);
};

// The report's pages, laid out once; painting only draws them.
class Pages
{
public:
    Pages(const Definition &definition, std::vector<Row> rows);

    int count() const { return int(m_breaks.size()); }
    QString title() const { return m_title; }
    QPageLayout layout() const { return m_def.page; }
    // Rows [first, last) of each page.
    std::pair<int, int> rowsOf(int page) const;
    // Draws every page on the device, which has the report's page layout; false when the device
    // cannot be painted on.
    bool paint(QPagedPaintDevice &device) const;
    // Draws one page (from 0) in twips from the top left of its printable area.
    void paintPage(QPainter &painter, int page) const;

private:
    Definition m_def;
    std::vector<Row> m_rows;
    QString m_title;
    std::vector<int> m_breaks; // first row of each page
    double m_lineHeight = 0; // twips
    double m_titleHeight = 0;
};

} // namespace report
