#pragma once
// The toolkit's printer as a drawing surface: print lines with tab stops, rules, pages. What is
// drawn is kept until the document ends; then it goes to the print sink, by default the printer
// chosen in the printer set-up (a PDF file in the program folder when there is none).
#include <QColor>
#include <QDate>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QString>

#include <functional>

namespace ui {

// One item of a print line: a tab stop, a text, a number or a date.
class PrintItem
{
public:
    enum class Kind
    {
        Tab,
        Text
    };
    PrintItem(const QString &text);
    PrintItem(const char *text);
    // " 5 ", "-5 ": the sign's place holds a blank for a positive number, and a blank follows.
    PrintItem(qint64 number);
    PrintItem(int number);
    PrintItem(double number);
    // The short date form, "2024/04/01".
    PrintItem(QDate date);
    static PrintItem tab(int column);
    // The same text kept within the given number of columns: a text wider than that is printed
    // narrowed to fit, so it never runs into the next column or onto the next line.
    PrintItem within(int columns) const;

    Kind kind() const { return m_kind; }
    int column() const { return m_column; }
    QString text() const { return m_text; }
    int room() const { return m_room; } // columns; 0 when unlimited

private:
    PrintItem(Kind kind, int column, const QString &text);
    Kind m_kind;
    int m_column;
    QString m_text;
    int m_room = 0;
};

inline PrintItem Tab(int column)
{
    return PrintItem::tab(column);
}

// An ended document, in twips from the top left of the printable area.
struct PrintedText
{
    QPointF at; // top left of the text
    QString text;
    QFont font; // its pixel size is in twips
};
struct PrintedLine
{
    QLineF line;
    int width; // printer pixels
    QColor colour;
};
struct PrintedPage
{
    QList<PrintedText> texts;
    QList<PrintedLine> lines;
};
using PrintedDocument = QList<PrintedPage>;

enum class ScaleMode
{
    Twips = 1,
    Characters = 4 // 120 twips across, 240 twips down
};

class Printer
{
public:
    Printer();

    void setScaleMode(ScaleMode mode) { m_scale = mode; }
    void setFontSize(double points);
    double fontSize() const { return m_points; }
    void setDrawWidth(int pixels) { m_drawWidth = pixels; }
    // In the current scale.
    double textWidth(const QString &text) const;
    double textHeight(const QString &text) const;
    void setCurrentX(double x);
    void setCurrentY(double y);
    double currentX() const;
    double currentY() const;

    // One print line at the current position: items follow each other without space; a tab stop n
    // moves to column n (column 1 at the left edge, columns of the font's average character
    // width), to the next line first when the position is past it. Then the position moves to the
    // start of the next line.
    void print(const QList<PrintItem> &items = {});
    void line(double x1, double y1, double x2, double y2, const QColor &colour);

    int page() const { return int(m_pages.size()); }
    // The chosen paper's code: 9 A4, 12 B4, 13 B5, 8 A3, 1 Letter, ...
    int paperSize() const;
    void newPage();
    // Hands the document to the print sink and starts a new one; nothing drawn, nothing sent.
    void endDoc();

private:
    QFont currentFont() const;
    double toTwipsX(double x) const;
    double toTwipsY(double y) const;
    double columnWidth() const;
    void newLine();

    ScaleMode m_scale = ScaleMode::Twips;
    QString m_family;
    double m_points = 12;
    int m_drawWidth = 1;
    double m_x = 0; // twips
    double m_y = 0;
    bool m_drawn = false;
    PrintedDocument m_pages;
};

// The one printer of the program.
Printer &printer();

// Where ended documents go. Tests record them; an empty sink brings back the default.
using PrintSink = std::function<void(const PrintedDocument &)>;
void setPrintSink(PrintSink sink);
PrintSink printSink();
// The default sink: prints on the chosen printer, or writes "印刷-<date>-<time>.pdf" in the
// program folder when none is chosen. Error 482 when the printer cannot be opened.
void printOnChosenPrinter(const PrintedDocument &document);

} // namespace ui
