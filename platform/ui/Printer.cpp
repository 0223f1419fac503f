/*
 * Collects print output as pages of positioned texts and lines in twips, then passes the finished
 * document to a replaceable sink. Items turn into text or tab stops when they are built; print()
 * lays them out from the current position in the current font, while line() and newPage() add to
 * the same page list. endDoc() empties that list and hands its old content to the sink or, without
 * one, to printOnChosenPrinter(), which scales twips to device pixels and replays the pages. Font
 * size, scale mode and draw width outlast a document.
 */
#include "ui/Printer.h"

#include "ui/Clock.h"
#include "ui/Error.h"
#include "ui/PrinterChoice.h"
#include "ui/Program.h"
#include "ui/Widgets.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

    constexpr double kTwipsPerPoint = 20;
    constexpr double kCharacterWidth = 120;
    constexpr double kCharacterHeight = 240;

    PrintSink &sink()
    {
        static PrintSink s;
        return s;
    }

    QString numberText(double number)
    {
        // Up to 15 significant digits without trailing zeros: 2.50 gives " 2.5 " and -5 gives "-5
        // ". The sign is added separately so that a positive number keeps its blank.
        const QString digits = QString::number(std::fabs(number), 'g', 15);
        return (number < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits + QLatin1Char(' ');
    }

    QString pdfFileName()
    {
        const QString stem = QStringLiteral("印刷-")
            + Clock::today().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-')
            + Clock::now().toString(QStringLiteral("hhmmss"));
        const QDir folder(programDir());
        QString name = folder.filePath(stem + QStringLiteral(".pdf"));
        // Documents ended within the same second would share a name, so the second gets "-2" and
        // the third "-3".
        for (int n = 2; QFile::exists(name); ++n)
            name = folder.filePath(stem + QStringLiteral("-%1.pdf").arg(n));
        return name;
    }

} // namespace

PrintItem::PrintItem(Kind kind, int column, const QString &text)
    : m_kind(kind)
    , m_column(column)
    , m_text(text)
{
}

PrintItem::PrintItem(const QString &text)
    : PrintItem(Kind::Text, 0, text)
{
}

PrintItem::PrintItem(const char *text)
    : PrintItem(Kind::Text, 0, QString::fromUtf8(text))
{
}

PrintItem::PrintItem(qint64 number)
    : PrintItem(Kind::Text, 0, numberText(double(number)))
{
}

PrintItem::PrintItem(int number)
    : PrintItem(qint64(number))
{
}

PrintItem::PrintItem(double number)
    : PrintItem(Kind::Text, 0, numberText(number))
{
}

PrintItem::PrintItem(QDate date)
    : PrintItem(Kind::Text, 0, date.toString(QStringLiteral("yyyy/MM/dd")))
{
}

PrintItem PrintItem::tab(int column)
{
    return PrintItem(Kind::Tab, column, QString());
}

PrintItem PrintItem::within(int columns) const
{
    PrintItem fitted = *this;
    fitted.m_room = columns;
    return fitted;
}

// The list holds one page from the start, because print() and line() write to m_pages.last().
Printer::Printer()
    : m_family(printFontFamily(QStringLiteral("ＭＳ 明朝")))
    , m_pages(1)
{
}

void Printer::setFontSize(double points)
{
    m_points = points;
}

QFont Printer::currentFont() const
{
    QFont f(m_family);
    // One font pixel stands for one twip: 12 points give 240. A pixel size keeps the layout
    // independent of the screen's resolution, and printOnChosenPrinter() scales it together with
    // the positions.
    f.setPixelSize(qRound(m_points * kTwipsPerPoint));
    return f;
}

double Printer::toTwipsX(double x) const
{
    return m_scale == ScaleMode::Characters ? x * kCharacterWidth : x;
}

double Printer::toTwipsY(double y) const
{
    return m_scale == ScaleMode::Characters ? y * kCharacterHeight : y;
}

double Printer::textWidth(const QString &text) const
{
    const double twips = QFontMetricsF(currentFont()).horizontalAdvance(text);
    return m_scale == ScaleMode::Characters ? twips / kCharacterWidth : twips;
}

double Printer::textHeight(const QString &text) const
{
    (void)text; // one line of the font, whatever the text
    const double twips = QFontMetricsF(currentFont()).height();
    return m_scale == ScaleMode::Characters ? twips / kCharacterHeight : twips;
}

void Printer::setCurrentX(double x)
{
    // Kept in twips whatever the scale, so changing the scale mode does not move the position: 10
    // characters across are stored as 1200.
    m_x = toTwipsX(x);
}

void Printer::setCurrentY(double y)
{
    m_y = toTwipsY(y);
}

double Printer::currentX() const
{
    return m_scale == ScaleMode::Characters ? m_x / kCharacterWidth : m_x;
}

double Printer::currentY() const
{
    return m_scale == ScaleMode::Characters ? m_y / kCharacterHeight : m_y;
}

double Printer::columnWidth() const
{
    return QFontMetricsF(currentFont()).averageCharWidth();
}

void Printer::newLine()
{
    m_x = 0;
    m_y += QFontMetricsF(currentFont()).height();
}

void Printer::print(const QList<PrintItem> &items)
{
    const QFont font = currentFont();
    const QFontMetricsF metrics(font);
    for (const PrintItem &item : items) {
        if (item.kind() == PrintItem::Kind::Tab) {
            // With columns 120 twips wide, stop 11 lies at 1200. The half twip of tolerance
            // absorbs rounding in the summed advances, which could otherwise force a new line
            // after a text ending right at the stop.
            const double x = (qMax(1, item.column()) - 1) * columnWidth();
            if (m_x > x + 0.5)
                newLine();
            m_x = x;
            continue;
        }
        // Skipped before m_drawn is set, so a document of empty items alone is not sent.
        if (item.text().isEmpty())
            continue;
        QFont itemFont = font;
        double advance = metrics.horizontalAdvance(item.text());
        if (item.room() > 0) {
            // The blank that follows a number may stand in the next column; the digits may not.
            QString ink = item.text();
            while (ink.endsWith(QLatin1Char(' ')))
                ink.chop(1);
            const double room = item.room() * columnWidth();
            const double inkWidth = metrics.horizontalAdvance(ink);
            if (inkWidth > room) {
                // Room 480 and ink 600 give a stretch of 80 percent. Rounding down leans towards
                // the narrower font; 1 is the smallest stretch Qt accepts.
                itemFont.setStretch(std::max(1, int(std::floor(100 * room / inkWidth))));
                advance = QFontMetricsF(itemFont).horizontalAdvance(item.text());
            }
            advance = std::min(advance, room);
        }
        m_pages.last().texts.append({ QPointF(m_x, m_y), item.text(), itemFont });
        m_x += advance;
        m_drawn = true;
    }
    newLine();
}

void Printer::line(double x1, double y1, double x2, double y2, const QColor &colour)
{
    m_pages.last().lines.append(
        { QLineF(toTwipsX(x1), toTwipsY(y1), toTwipsX(x2), toTwipsY(y2)), m_drawWidth, colour });
    m_drawn = true;
}

int Printer::paperSize() const
{
    return printerChoice().pageSize.windowsId();
}

void Printer::newPage()
{
    m_pages.append(PrintedPage());
    m_x = m_y = 0;
}

void Printer::endDoc()
{
    // The printer is reset before the sink runs, so an error thrown there leaves a new, empty
    // document behind instead of the old one.
    const PrintedDocument document = m_pages;
    const bool drawn = m_drawn;
    m_pages = PrintedDocument(1);
    m_x = m_y = 0;
    m_drawn = false;
    if (!drawn)
        return;
    if (const PrintSink s = sink())
        s(document);
    else
        printOnChosenPrinter(document);
}

Printer &printer()
{
    static Printer p;
    return p;
}

void setPrintSink(PrintSink s)
{
    sink() = std::move(s);
}

PrintSink printSink()
{
    return sink();
}

void printOnChosenPrinter(const PrintedDocument &document)
{
    QPrinter device(QPrinter::HighResolution);
    applyPrinterChoice(device, pdfFileName());
    // Set before the painter begins and before the scale is taken: 600 / 1440 turns a 240 twip
    // font into 100 pixels.
    if (device.outputFormat() == QPrinter::PdfFormat)
        device.setResolution(600);
    QPainter painter;
    if (!device.isValid() || !painter.begin(&device))
        throw Error(err::PrinterError, QStringLiteral("プリンタ エラーです。"));
    const double scale = device.resolution() / 1440.0;
    for (int p = 0; p < document.size(); ++p) {
        if (p > 0)
            device.newPage();
        // The scale is undone after each page; otherwise it would multiply from page to page.
        painter.save();
        painter.scale(scale, scale);
        for (const PrintedText &t : document[p].texts) {
            painter.setFont(t.font);
            painter.setPen(Qt::black);
            // drawText() takes the baseline, while the stored point is the top of the text.
            painter.drawText(t.at + QPointF(0, QFontMetricsF(t.font).ascent()), t.text);
        }
        for (const PrintedLine &l : document[p].lines) {
            QPen pen(l.colour, l.width);
            // A cosmetic pen ignores the painter's scale, so the width stays in printer pixels.
            pen.setCosmetic(true);
            painter.setPen(pen);
            painter.drawLine(l.line);
        }
        painter.restore();
    }
    painter.end();
}

} // namespace ui
