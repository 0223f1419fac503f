/*
 * Reads a JSON report definition and, given a list of rows, lays it out as pages that can be
 * painted on a paged device. Definition::load refuses a file whose page, columns or rows table are
 * unusable. The Pages constructor then fixes the title, line heights and page breaks once, and
 * paint() only reads them. Layout is in twips, 1440 to the inch, and the painter is scaled to
 * match, so page breaks do not depend on the device's resolution.
 */
#include "Report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <utility>

namespace report {

namespace {

    constexpr double kTwipsPerPoint = 20;
    constexpr double kTwipsPerMm = 1440 / 25.4;
    constexpr double kLineSpacing = 1.25;
    constexpr double kRuleTwips = 15;

    const std::array<std::pair<const char *, QPageSize::PageSizeId>, 5> kPageSizes = { {
        { "A4", QPageSize::A4 },
        { "A3", QPageSize::A3 },
        { "B4", QPageSize::JisB4 },
        { "B5", QPageSize::JisB5 },
        { "Letter", QPageSize::Letter },
    } };

    const std::array<std::pair<const char *, Qt::Alignment>, 3> kAlignments = { {
        { "left", Qt::AlignLeft },
        { "center", Qt::AlignHCenter },
        { "right", Qt::AlignRight },
    } };

    // The pixel size counts twips, because paintPage draws under a scale where one unit is one
    // twip. 10.5 points give 210 pixels, and this font's metrics come out in twips too.
    QFont fontOf(const QString &family, double points, bool bold = false)
    {
        QFont f(family);
        f.setPixelSize(qRound(points * kTwipsPerPoint));
        f.setBold(bold);
        return f;
    }

    // "{name}" replaced by values(name).
    template <class F> QString expand(const QString &text, F values)
    {
        static const QRegularExpression field(QStringLiteral("\\{([^{}]+)\\}"));
        QString out;
        qsizetype at = 0;
        for (auto it = field.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            // Inserted values are not searched again, so braces inside a field's value stay as
            // text. "{page}/{pages}" on the first of three pages becomes "1/3".
            out += text.mid(at, m.capturedStart() - at) + values(m.captured(1));
            at = m.capturedEnd();
        }
        return out + text.mid(at);
    }

    // Gives nullopt for a size name not in kPageSizes (case matters) or for margins without
    // exactly four entries, and load() then refuses the whole definition. An orientation other
    // than "landscape" means portrait.
    std::optional<QPageLayout> pageOf(const QJsonObject &page)
    {
        const QString sizeName = page.value(QStringLiteral("size")).toString();
        const auto size = std::find_if(kPageSizes.begin(), kPageSizes.end(),
            [&](const auto &p) { return sizeName == QLatin1String(p.first); });
        const QJsonArray m = page.value(QStringLiteral("marginsMm")).toArray();
        if (size == kPageSizes.end() || m.size() != 4)
            return std::nullopt;
        const auto orientation
            = page.value(QStringLiteral("orientation")).toString() == QLatin1String("landscape")
            ? QPageLayout::Landscape
            : QPageLayout::Portrait;
        return QPageLayout(QPageSize(size->second), orientation,
            QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble()),
            QPageLayout::Millimeter);
    }

    // Numbers show up to 15 significant digits, which hides binary rounding: 0.1 + 0.2 comes out
    // as "0.3". Values that are neither number nor string, such as null or true, become empty
    // text.
    QString cellText(const QJsonValue &v)
    {
        if (v.isDouble())
            return QString::number(v.toDouble(), 'g', 15);
        return v.toString();
    }

} // namespace

std::optional<Definition> Definition::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    Definition d;
    d.title = o.value(QStringLiteral("title")).toString();
    d.titleField = o.value(QStringLiteral("titleField")).toString();
    // A missing or non-integer index becomes -1, which the range check further down refuses.
    d.rowsTable = o.value(QStringLiteral("rowsTable")).toInt(-1);
    const QDir folder = QFileInfo(path).absoluteDir();
    for (const QJsonValue t : o.value(QStringLiteral("tables")).toArray()) {
        const QJsonObject table = t.toObject();
        const QString location = table.value(QStringLiteral("location")).toString();
        d.tables.append({ table.value(QStringLiteral("name")).toString(),
            location.isEmpty() ? QString() : folder.absoluteFilePath(location) });
    }
    for (const QJsonValue c : o.value(QStringLiteral("columns")).toArray()) {
        const QJsonObject column = c.toObject();
        const QString alignName = column.value(QStringLiteral("align")).toString();
        const auto align = std::find_if(kAlignments.begin(), kAlignments.end(),
            [&](const auto &a) { return alignName == QLatin1String(a.first); });
        d.columns.append({ column.value(QStringLiteral("field")).toString(),
            column.value(QStringLiteral("heading")).toString(),
            column.value(QStringLiteral("widthMm")).toDouble(),
            align == kAlignments.end() ? Qt::AlignLeft : align->second });
    }
    const QJsonObject page = o.value(QStringLiteral("page")).toObject();
    const auto layout = pageOf(page);
    if (!layout || d.rowsTable < 0 || d.rowsTable >= d.tables.size() || d.columns.isEmpty())
        return std::nullopt;
    d.page = *layout;
    d.font = page.value(QStringLiteral("font")).toString();
    d.points = page.value(QStringLiteral("points")).toDouble(d.points);
    // Falls back to the body font, so d.font has to be read first.
    d.titleFont = page.value(QStringLiteral("titleFont")).toString(d.font);
    d.titlePoints = page.value(QStringLiteral("titlePoints")).toDouble(d.titlePoints);
    d.footer = page.value(QStringLiteral("footer")).toString();
    // The key's presence decides, not its content: an empty array gives an engaged but empty list,
    // distinct from a definition without saved rows.
    if (o.contains(QStringLiteral("savedRows"))) {
        std::vector<Row> rows;
        for (const QJsonValue r : o.value(QStringLiteral("savedRows")).toArray()) {
            const QJsonObject saved = r.toObject();
            Row row;
            for (const Column &c : std::as_const(d.columns))
                row << cellText(saved.value(c.field));
            // The title field's value goes last, at index columns.size(), where the Pages
            // constructor looks for it.
            row << cellText(saved.value(d.titleField));
            rows.push_back(row);
        }
        d.savedRows = std::move(rows);
    }
    return d;
}

Pages::Pages(const Definition &definition, std::vector<Row> rows)
    : m_def(definition)
    , m_rows(std::move(rows))
{
    const QString unitTitle
        = m_rows.empty() ? QString() : m_rows.front().value(m_def.columns.size());
    m_title = expand(m_def.title,
        [&](const QString &name) { return name == m_def.titleField ? unitTitle : QString(); });
    m_lineHeight = QFontMetricsF(fontOf(m_def.font, m_def.points)).height() * kLineSpacing;
    m_titleHeight = QFontMetricsF(fontOf(m_def.titleFont, m_def.titlePoints, true)).height() * 2;
    // The height inside the margins. With 15000 twips of body, an 800 twip title and 300 twip
    // lines, (15000 - 800 - 600) / 300 is cut to 45 rows a page. At least one row is forced, or
    // the loop below would never advance.
    const double body = m_def.page.paintRect(QPageLayout::Point).height() * kTwipsPerPoint;
    // Title, heading row and footer line take their room on every page.
    const int perPage = std::max(1, int((body - m_titleHeight - 2 * m_lineHeight) / m_lineHeight));
    // The first pass runs even without rows, so an empty report still has one page. 100 rows at 45
    // a page give breaks 0, 45 and 90.
    for (int first = 0; first == 0 || first < int(m_rows.size()); first += perPage)
        m_breaks.push_back(first);
}

// Pages count from zero. The last one has no following break and ends at the row count: with
// breaks 0, 45 and 90 and 100 rows, page 2 is [90, 100). An index out of range makes at() throw.
std::pair<int, int> Pages::rowsOf(int page) const
{
    const int first = m_breaks.at(page);
    const int last = page + 1 < count() ? m_breaks.at(page + 1) : int(m_rows.size());
    return { first, last };
}

bool Pages::paint(QPagedPaintDevice &device) const
{
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    for (int page = 0; page < count(); ++page) {
        if (page > 0)
            device.newPage();
        painter.save();
        // One unit becomes one twip: at 1200 dpi the factor is 1200 / 1440, about 0.83. The save
        // and restore around it keep the factors from multiplying up page after page.
        painter.scale(device.logicalDpiX() / 1440.0, device.logicalDpiY() / 1440.0);
        paintPage(painter, page);
        painter.restore();
    }
    return painter.end();
}

void Pages::paintPage(QPainter &painter, int page) const
{
    const QRectF area(
        QPointF(0, 0), m_def.page.paintRect(QPageLayout::Point).size() * kTwipsPerPoint);
    painter.setPen(Qt::black);
    painter.setFont(fontOf(m_def.titleFont, m_def.titlePoints, true));
    painter.drawText(
        QRectF(0, 0, area.width(), m_titleHeight), Qt::AlignHCenter | Qt::AlignTop, m_title);

    // Shared by the heading and the body rows so that their columns line up. Text is inset 60
    // twips on both sides: a 20 mm column is about 1134 twips wide and leaves 1014. The summed
    // widths are returned as the rule's length.
    auto drawRow = [&](double y, auto text) {
        double x = 0;
        for (int c = 0; c < m_def.columns.size(); ++c) {
            const double w = m_def.columns[c].widthMm * kTwipsPerMm;
            painter.drawText(QRectF(x + 60, y, w - 120, m_lineHeight),
                m_def.columns[c].align | Qt::AlignVCenter, text(c));
            x += w;
        }
        return x;
    };
    double y = m_titleHeight;
    painter.setFont(fontOf(m_def.font, m_def.points, true));
    const double right = drawRow(y, [&](int c) { return m_def.columns[c].heading; });
    y += m_lineHeight;
    painter.setPen(QPen(Qt::black, kRuleTwips));
    painter.drawLine(QPointF(0, y), QPointF(right, y));
    painter.setPen(Qt::black);
    painter.setFont(fontOf(m_def.font, m_def.points));
    const auto [first, last] = rowsOf(page);
    for (int r = first; r < last; ++r, y += m_lineHeight)
        drawRow(y, [&](int c) { return m_rows[size_t(r)].value(c); });

    const QString footer = expand(m_def.footer, [&](const QString &name) {
        if (name == QLatin1String("page"))
            return QString::number(page + 1);
        if (name == QLatin1String("pages"))
            return QString::number(count());
        return QString();
    });
    // Takes the last line of the area, one of the two line heights the constructor kept free of
    // body rows.
    painter.drawText(QRectF(0, area.height() - m_lineHeight, area.width(), m_lineHeight),
        Qt::AlignHCenter | Qt::AlignBottom, footer);
}

} // namespace report
