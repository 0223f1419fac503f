/*
 * Reads a record source into memory and shows it in a read-only table. DataControl::refresh()
 * copies the field names and rows out of the recordset and then emits refreshed(), on which a
 * bound DataGrid rebuilds its item model in fill(). The grid works from that copy and does not
 * touch the recordset. Widths the caller sets are remembered in m_widthGiven, and
 * shareDefaultWidths() divides what is left after a fill, a resize or a new width. fill() forgets
 * them, so they have to be set again after each refresh.
 */
#include "ui/DataGrid.h"

#include "db/Database.h"
#include "db/Recordset.h"
#include "ui/Error.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

namespace ui {

namespace {

    // Each row ends in a raised divider: a light edge over a dark one.
    class RaisedDividers : public QStyledItemDelegate
    {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;

        // The text keeps one pixel from the cell's left edge and from its divider, as the grid
        // the windows were designed with, instead of the style's wider margins: the short date
        // "yy/MM/dd" then stands whole in a column of 1200 twips.
        static constexpr int kTextMargin = 1;

        void paint(QPainter *painter, const QStyleOptionViewItem &option,
            const QModelIndex &index) const override
        {
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            const QString text = opt.text;
            // With the text emptied, the style draws the rest of the cell, such as background and
            // selection; the text follows below with the narrower margins.
            opt.text.clear();
            const QWidget *widget = opt.widget;
            QStyle *style = widget ? widget->style() : QApplication::style();
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
            const QRect r = option.rect;
            // One more pixel goes on the right for the vertical divider: a cell 80 px wide leaves
            // 77 px for text.
            const QRect textRect = r.adjusted(kTextMargin, 0, -kTextMargin - 1, 0);
            painter->save();
            painter->setFont(opt.font);
            painter->setPen(opt.palette.color(
                opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
            painter->drawText(textRect, int(opt.displayAlignment),
                opt.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width()));
            painter->restore();
            painter->save();
            painter->setPen(QColor(128, 128, 128));
            painter->drawLine(r.bottomLeft(), r.bottomRight());
            painter->drawLine(r.topRight(), r.bottomRight());
            painter->setPen(QColor(224, 224, 224));
            painter->drawLine(r.left(), r.bottom() - 1, r.right() - 1, r.bottom() - 1);
            painter->restore();
        }
    };

} // namespace

DataControl::DataControl(QWidget *parent)
    : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAlignment(Qt::AlignCenter);
}

// Defined here, where db::Database and db::Recordset are complete types, as the unique_ptr members
// need in order to delete them.
DataControl::~DataControl() = default;

void DataControl::refresh()
{
    // Closing first empties the members and the bound grids. The new data is gathered in locals,
    // so an error thrown below leaves the control closed, not half filled.
    close();
    auto database = db::Database::open(m_path);
    auto recordset = database->openRecordset(m_source, db::RecordsetType::Dynaset);
    QStringList names = recordset->fieldNames();
    std::vector<std::vector<db::Variant>> rows;
    // An empty recordset has no first row to move to: rows stays empty, while the field names are
    // still kept for the headings.
    if (!recordset->eof()) {
        for (recordset->moveFirst(); !recordset->eof(); recordset->moveNext()) {
            std::vector<db::Variant> row;
            row.reserve(size_t(names.size()));
            for (const QString &name : names)
                row.push_back(recordset->field(name));
            rows.push_back(std::move(row));
        }
        recordset->moveFirst();
    }
    m_database = std::move(database);
    m_recordset = std::move(recordset);
    m_names = std::move(names);
    m_rows = std::move(rows);
    // Emitted last, because fill() runs inside this call and reads the members just set.
    emit refreshed();
}

void DataControl::close()
{
    // Already closed, so no signal: a first refresh() fills the grids once, a later one empties
    // them and then fills them.
    if (!m_database)
        return;
    // The recordset goes before the database it was opened from.
    m_recordset.reset();
    m_database->close();
    m_database.reset();
    m_names.clear();
    m_rows.clear();
    emit refreshed();
}

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    setItemDelegate(new RaisedDividers(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // RaisedDividers draws the lines between the cells instead.
    setShowGrid(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setStretchLastSection(false);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    setPalette(p);
    applyRowHeight();
    applyHeadHeight();
}

void DataGrid::setDataSource(DataControl *source)
{
    // Without this a replaced source would go on refilling the grid, and setting the same source
    // twice would fill it twice per refresh.
    if (m_data)
        disconnect(m_data, nullptr, this, nullptr);
    m_data = source;
    if (source)
        connect(source, &DataControl::refreshed, this, &DataGrid::fill);
    // Takes over rows read before the binding; with a null source it only empties the grid.
    fill();
}

void DataGrid::fill()
{
    m_model->clear();
    m_widthGiven.clear();
    if (!m_data)
        return;
    const QStringList &names = m_data->fieldNames();
    m_model->setColumnCount(int(names.size()));
    m_model->setHorizontalHeaderLabels(names);
    for (const auto &values : m_data->rows()) {
        QList<QStandardItem *> items;
        for (const db::Variant &v : values) {
            // Dates in the short form, which fits a date column of 1200 twips.
            auto *item = new QStandardItem(v.type() == db::Variant::Type::Date
                    ? v.toDate().toString(QStringLiteral("yy/MM/dd"))
                    : v.toString());
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(
                (v.isNumeric() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            items.append(item);
        }
        // The model takes ownership of the items. A row has one value per field name, so every
        // cell gets an item, which cellText() relies on when it dereferences item().
        m_model->appendRow(items);
    }
    shareDefaultWidths();
}

int DataGrid::columnCount() const
{
    return m_model->columnCount();
}

int DataGrid::rowCount() const
{
    return m_model->rowCount();
}

QString DataGrid::headerText(int column) const
{
    checkColumn(column);
    return m_model->headerData(column, Qt::Horizontal).toString();
}

QString DataGrid::cellText(int row, int column) const
{
    checkColumn(column);
    if (row < 0 || row >= m_model->rowCount())
        throw Error(err::SubscriptOutOfRange);
    return m_model->item(row, column)->text();
}

void DataGrid::checkColumn(int column) const
{
    // The upper bound is the model's present column count, so an empty grid rejects every column.
    if (column < 0 || column >= m_model->columnCount())
        throw Error(err::SubscriptOutOfRange);
}

void DataGrid::setColumnWidthTwips(int column, int twips)
{
    checkColumn(column);
    setColumnWidth(column, tw(twips));
    m_widthGiven.insert(column);
    shareDefaultWidths();
}

void DataGrid::shareDefaultWidths()
{
    const int columns = m_model->columnCount();
    // Nothing is left to share. This also covers a grid without columns and keeps the division
    // below from dividing by zero.
    if (columns == m_widthGiven.size())
        return;
    // The vertical scroll bar is always there, so the room is known before the grid is shown.
    int room = width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width();
    // Given columns count at their present width, which the user may have dragged.
    for (int c : std::as_const(m_widthGiven))
        room -= columnWidth(c);
    // With 382 px of room, three columns and one of them given 82 px, the other two get 300 / 2 =
    // 150 px each. The header's minimum section size is the floor, also when the room runs
    // negative.
    const int share = std::max(
        horizontalHeader()->minimumSectionSize(), room / (columns - int(m_widthGiven.size())));
    for (int c = 0; c < columns; ++c)
        if (!m_widthGiven.contains(c))
            setColumnWidth(c, share);
}

void DataGrid::resizeEvent(QResizeEvent *e)
{
    QTableView::resizeEvent(e);
    shareDefaultWidths();
}

void DataGrid::setAllowSizing(int column, bool allow)
{
    checkColumn(column);
    // This governs dragging by the user only; setColumnWidth() still works on a Fixed column.
    horizontalHeader()->setSectionResizeMode(
        column, allow ? QHeaderView::Interactive : QHeaderView::Fixed);
}

bool DataGrid::allowSizing(int column) const
{
    checkColumn(column);
    return horizontalHeader()->sectionResizeMode(column) == QHeaderView::Interactive;
}

void DataGrid::setHeadFont(const QFont &f)
{
    horizontalHeader()->setFont(f);
    // The header's height is fixed, so it has to be worked out again for the new font.
    applyHeadHeight();
}

void DataGrid::setHeadLines(double lines)
{
    m_headLines = lines;
    applyHeadHeight();
}

void DataGrid::applyHeadHeight()
{
    const QFontMetrics fm(horizontalHeader()->font());
    // A font 16 px high and 1.5 lines give 24 + 4 = 28 px.
    horizontalHeader()->setFixedHeight(qRound(fm.height() * m_headLines) + 4);
}

void DataGrid::applyRowHeight()
{
    // The header's own minimum could exceed the height wanted, so it is lowered first. A font 16
    // px high gives rows of 20 px, of which the divider takes the bottom two.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 4);
}

void DataGrid::changeEvent(QEvent *e)
{
    QTableView::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        applyRowHeight();
}

} // namespace ui
