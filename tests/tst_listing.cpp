// The direct listings on the toolkit's printer and the printer's drawing surface.
#include "PrintFixture.h"
#include "results/FrmPrint.h"
#include "results/ResultsPrint.h"
#include "ui/PrinterChoice.h"
#include "ui/PrinterSetupDialog.h"

#include <QComboBox>
#include <QRadioButton>

#include <QDir>
#include <QtTest>

#include <algorithm>
#include <map>

using namespace CommonMod;
using ui::testing::MsgBoxScript;
using ui::testing::PrintRecorder;

namespace {

// The texts of a page joined line by line, top to bottom.
QStringList lines(const ui::PrintedPage &page)
{
    // The key is the rounded height, so fractions of a unit do not split a line, and the map hands
    // the lines back from the top down. Within a line the texts join in the order they were
    // printed, not by their left edge.
    std::map<qint64, QString> byLine;
    for (const ui::PrintedText &t : page.texts)
        byLine[qRound64(t.at.y())] += t.text;
    QStringList out;
    for (const auto &[y, text] : byLine)
        out << text;
    return out;
}

// The left edge of the first text on a page that equals text.
double xOf(const ui::PrintedPage &page, const QString &text)
{
    // The match is exact, blanks included: a printed number is found as " 1 ", not as "1". Where a
    // text occurs several times the first one printed wins, so " 1 " finds the year column of a
    // row that starts with year 1.
    for (const ui::PrintedText &t : page.texts)
        if (t.text == text)
            return t.at.x();
    return -1;
}

// Stores the choice that ui::printer() goes by. It outlives the test that made it, so a test that
// needs another paper calls this before it prints.
void choosePaper(QPageSize::PageSizeId id)
{
    ui::setPrinterChoice({ QString(), QPageSize(id), QPageLayout::Portrait });
}

// Seiseki_print2() ends with this box; Seiseki_print() finishes without one. Tests that call both
// therefore expect it once.
const QString kDone = QStringLiteral("成績の印刷が終了しました。");

// The unit's whole list printed on numbered pages: the one document it makes.
ui::PrintedDocument pagedList()
{
    // The recorder has to exist before printing starts. With it the documents are kept in memory
    // for the test; without it the listing goes to a PDF in the program folder.
    PrintRecorder recorder;
    // Selects the results of unit 31 for the listing that follows. Without this call the listing
    // fails.
    Print_DQ1(31);
    Seiseki_print2();
    // Any count but one comes back as an empty document, so the callers' check of the page count
    // fails before they index a page.
    return recorder.documents().size() == 1 ? recorder.documents()[0] : ui::PrintedDocument();
}

} // namespace

class TestListing : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test and every data row. The fixed time decides the name of a PDF, and the
    // paper is set again because an earlier test may have left another choice.
    void init()
    {
        ui::Clock::setFake(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
        choosePaper(QPageSize::A4);
    }
    // Runs after a failed test too, so the fixed time does not reach the next one.
    void cleanup() { ui::Clock::reset(); }

    void numberAndDateForms_data();
    void numberAndDateForms();
    void tabPastThePositionGoesToTheNextLine();
    void paperCodes_data();
    void paperCodes();
    void longValuesKeepToTheirColumns();

    void oneRow();
    void pagesByPaper_data();
    void pagesByPaper();
    void capacityIs501Rows_data();
    void capacityIs501Rows();
    void emptyFieldFailsBeforePrinting_data();
    void emptyFieldFailsBeforePrinting();
    void nothingToListFailsBeforePrinting_data();
    void nothingToListFailsBeforePrinting();
    void listsWhatTheDialogLeft();
    void withoutPrinterWritesPdfInProgramFolder();
    void setUpChoosesThePrinterOfTheListings_data();
    void setUpChoosesThePrinterOfTheListings();
};

// A number keeps one place in front for its sign and one blank behind: 5 becomes " 5 " and -12
// becomes "-12 ". Dates and texts get neither, so " 山田 " keeps just its own blanks.
void TestListing::numberAndDateForms_data()
{
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("positive") << ui::PrintItem(5).text() << " 5 ";
    QTest::newRow("zero") << ui::PrintItem(0).text() << " 0 ";
    QTest::newRow("negative") << ui::PrintItem(-12).text() << "-12 ";
    QTest::newRow("fraction") << ui::PrintItem(2.5).text() << " 2.5 ";
    QTest::newRow("date") << ui::PrintItem(QDate(2024, 4, 1)).text() << "2024/04/01";
    QTest::newRow("text") << ui::PrintItem(QStringLiteral(" 山田 ")).text() << " 山田 ";
}

void TestListing::numberAndDateForms()
{
    QFETCH(QString, printed);
    QFETCH(QString, expected);
    QCOMPARE(printed, expected);
}

void TestListing::tabPastThePositionGoesToTheNextLine()
{
    PrintRecorder recorder;
    ui::Printer &p = ui::printer();
    p.setScaleMode(ui::ScaleMode::Characters);
    p.setFontSize(16);
    // Positions count in character rows here, and a row is 240 page units high, so the first text
    // is expected at height 240.
    p.setCurrentY(1);
    // "ab" fills columns 3 and 4. Column 10 is still ahead, so "cd" stays on the same line.
    p.print({ ui::Tab(3), "ab", ui::Tab(10), "cd" });
    // Twenty characters from column 3 run to column 22. Column 5 is already passed, so "ef" goes
    // to column 5 of the next line. The two calls together take three lines, which the check of
    // currentY() below counts.
    p.print({ ui::Tab(3), QString(20, QLatin1Char('x')), ui::Tab(5), "ef" });
    QCOMPARE(p.currentY(), 1 + 3 * p.textHeight(QStringLiteral("あ")));
    // Ends the document, which hands it to the recorder; the checks of its pages come after this.
    p.endDoc();
    QCOMPARE(recorder.documents().size(), 1);
    const ui::PrintedPage page = recorder.documents()[0][0];
    QCOMPARE(lines(page), QStringList({ "abcd", QString(20, QLatin1Char('x')), "ef" }));
    QCOMPARE(page.texts[0].at.y(), 240.0);
    QVERIFY(xOf(page, "cd") > xOf(page, "ab"));
    // Column 5 lies between columns 3 and 10, so "ef" must start to the right of "ab" and to the
    // left of "cd" although it stands on another line.
    QVERIFY(xOf(page, "ef") > xOf(page, "ab"));
    QVERIFY(xOf(page, "ef") < xOf(page, "cd"));
}

// A four-digit rank, a two-digit class or a long name stays in its column: no row takes a second
// line, so every page holds the rows its paper gives.
void TestListing::longValuesKeepToTheirColumns()
{
    PrintFolder folder;
    // One row more than an A4 page takes: 39 rows on the first page and one on the second. A
    // single row that wrapped would change the line counts below.
    QList<ResultRow> rows = numberedRows(40);
    for (int i = 0; i < rows.size(); ++i) {
        rows[i].kumi = 12;
        rows[i].rank = 1000 + i;
        rows[i].score = 123456;
        rows[i].time = 1234;
        rows[i].name = QStringLiteral("長い名前").repeated(5) + QString::number(i);
    }
    addResultRows(rows);
    MsgBoxScript boxes;
    const ui::PrintedDocument doc = pagedList();
    QCOMPARE(doc.size(), 2);
    QCOMPARE(lines(doc[0]).size(), 2 + 39);
    QCOMPARE(lines(doc[1]).size(), 2 + 1);
    const QStringList headings = { "年", "組", "番", "氏名", "得点", "順位", "時間", "実施日" };
    // The headings are listed from left to right, so these left edges ascend, as the binary search
    // below requires.
    QList<double> columns;
    for (const QString &h : headings)
        columns << xOf(doc[0], h);
    // Finds the column after the one a text starts in and checks that the text ends before it. The
    // 1 added to the left edge keeps a text that starts on a column's edge, give or take rounding,
    // in that column.
    for (const ui::PrintedText &t : doc[0].texts) {
        const auto next = std::upper_bound(columns.cbegin(), columns.cend(), t.at.x() + 1);
        // The last column has no neighbour to run into, and texts less than 720 units from the top
        // are left out, since a title is not bound to the columns.
        if (next == columns.cend() || t.at.y() < 3 * 240)
            continue;
        // Trimmed because the blank behind a number leaves no ink and may reach into the next
        // column.
        const double right = t.at.x() + QFontMetricsF(t.font).horizontalAdvance(t.text.trimmed());
        QVERIFY2(right <= *next + 1, qPrintable(t.text));
    }
    QCOMPARE(texts(boxes), QStringList { kDone });
}

// The B sizes are the JIS ones. Page size ids travel as int and are cast back in the test, so the
// columns need no type registered for them.
void TestListing::paperCodes_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("code");
    QTest::newRow("A4") << int(QPageSize::A4) << 9;
    QTest::newRow("B4") << int(QPageSize::JisB4) << 12;
    QTest::newRow("B5") << int(QPageSize::JisB5) << 13;
    QTest::newRow("A3") << int(QPageSize::A3) << 8;
    QTest::newRow("Letter") << int(QPageSize::Letter) << 1;
}

void TestListing::paperCodes()
{
    QFETCH(int, id);
    QFETCH(int, code);
    choosePaper(QPageSize::PageSizeId(id));
    QCOMPARE(ui::printer().paperSize(), code);
}

void TestListing::oneRow()
{
    PrintFolder folder;
    // Fields not set here keep the fixture's defaults, which the expected line shows: year, class,
    // number and rank 1, the date 2024/04/01 and, in the second listing, the time 5分.
    ResultRow row;
    row.name = QStringLiteral("山田太郎");
    row.score = 10;
    addResultRows({ row });
    MsgBoxScript boxes;
    PrintRecorder recorder;
    Print_DQ1(31);
    Seiseki_print();
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(recorder.documents().size(), 1);
    QCOMPARE(recorder.documents()[0].size(), 1);
    const ui::PrintedPage page = recorder.documents()[0][0];
    // Each number brings its own sign place and trailing blank, so two numbers side by side are
    // parted by two blanks. This listing has no time column.
    QCOMPARE(lines(page),
        QStringList({ "成績の記録（物質の三態）", "年組番氏名得点順位実施日",
            " 1  1  1 山田太郎 10  1 2024/04/01" }));
    QCOMPARE(xOf(page, "年"), xOf(page, " 1 "));
    QCOMPARE(xOf(page, "氏名"), xOf(page, "山田太郎"));
    QCOMPARE(xOf(page, "得点"), xOf(page, " 10 "));
    // The empty line stands between the title and the heading.
    const double h = ui::printer().textHeight(QStringLiteral("あ")) * 240;
    // The title starts one character row from the top. The row of results stands three text lines
    // lower: title, empty line, heading, row.
    QCOMPARE(page.texts.first().at.y(), 240.0);
    QVERIFY(qAbs(page.texts.last().at.y() - (240 + 3 * h)) < 0.01);
    // One row gives three rules, a text line apart: at 3h, 4h and 5h, each less 144 units. Every
    // further row adds one, so 501 rows have 503.
    QCOMPARE(page.lines.size(), 3);
    // Across the page a character unit is 120, half of the 240 down the page. The rules start one
    // unit in and end at 28 widths, in the second listing at 30.
    const double w = ui::printer().textWidth(QStringLiteral("あ")) * 120;
    for (int i = 0; i < 3; ++i) {
        QVERIFY(qAbs(page.lines[i].line.y1() - ((i + 3) * h - 0.6 * 240)) < 0.01);
        QCOMPARE(page.lines[i].line.y2(), page.lines[i].line.y1());
        QCOMPARE(page.lines[i].line.x1(), 120.0);
        QVERIFY(qAbs(page.lines[i].line.x2() - 28 * w) < 0.01);
        QCOMPARE(page.lines[i].width, 2);
        QCOMPARE(page.lines[i].colour, QColor(Qt::black));
    }

    // Lists the same selection again: Print_DQ1() is not repeated, so the first listing must leave
    // the selection as it was.
    Seiseki_print2();
    QCOMPARE(recorder.documents().size(), 2);
    const ui::PrintedDocument second = recorder.documents()[1];
    QCOMPARE(second.size(), 1);
    // The time is a text and gets no blank behind it, so it joins the date directly here. On the
    // page the two are apart, as the check of their left edges shows.
    QCOMPARE(lines(second[0]),
        QStringList({ "成績の記録（物質の三態）   Page - 1 -", "年組番氏名得点順位時間実施日",
            " 1  1  1 山田太郎 10  1 5分2024/04/01" }));
    // This listing draws one rule for each row, unlike the three for one row above.
    QCOMPARE(second[0].lines.size(), 1);
    const QLineF rule = second[0].lines[0].line;
    QVERIFY(qAbs(rule.y1() - (3 * h + 0.8 * 240)) < 0.01);
    QCOMPARE(rule.y2(), rule.y1());
    QCOMPARE(rule.x1(), 120.0);
    QVERIFY(qAbs(rule.x2() - 30 * w) < 0.01);
    QCOMPARE(second[0].lines[0].width, 2);
    QCOMPARE(xOf(second[0], "時間"), xOf(second[0], "5分"));
    QVERIFY(xOf(second[0], "実施日") > xOf(second[0], "5分"));
    // Two documents were printed but one box was shown, the one from Seiseki_print2().
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, kDone);
    QCOMPARE(boxes.last().style, 64);
    QCOMPARE(boxes.last().title, QStringLiteral("確認メッセージ"));
}

// L is the first row count that no longer fits: 40 on A4, 50 on B4, 25 on B5 and 20 on other
// paper. L - 1 rows fill one page exactly and must not bring an empty second page.
void TestListing::pagesByPaper_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("A4, 80 rows") << int(QPageSize::A4) << 80 << QList<int> { 39, 39, 2 };
    QTest::newRow("A4, L - 1 rows") << int(QPageSize::A4) << 39 << QList<int> { 39 };
    QTest::newRow("A4, L rows") << int(QPageSize::A4) << 40 << QList<int> { 39, 1 };
    QTest::newRow("B4, L rows") << int(QPageSize::JisB4) << 50 << QList<int> { 49, 1 };
    QTest::newRow("B5, L rows") << int(QPageSize::JisB5) << 25 << QList<int> { 24, 1 };
    QTest::newRow("other paper, L rows") << int(QPageSize::Letter) << 20 << QList<int> { 19, 1 };
}

void TestListing::pagesByPaper()
{
    QFETCH(int, paper);
    QFETCH(int, rows);
    QFETCH(QList<int>, pages);
    PrintFolder folder;
    addResultRows(numberedRows(rows));
    choosePaper(QPageSize::PageSizeId(paper));
    MsgBoxScript boxes;
    const ui::PrintedDocument doc = pagedList();
    QCOMPARE(doc.size(), pages.size());
    // The number of the pupil expected first on a page. With 80 rows on A4 it takes the values 1,
    // 40 and 79, so a row lost or repeated at a page break is noticed.
    int next = 1;
    for (int p = 0; p < doc.size(); ++p) {
        // value() gives an empty text for a line that is not there, so a page that is too short
        // fails a comparison instead of stopping the program.
        const QStringList l = lines(doc[p]);
        QCOMPARE(l.value(0), QStringLiteral("成績の記録（物質の三態）   Page - %1 -").arg(p + 1));
        QCOMPARE(l.value(1), QStringLiteral("年組番氏名得点順位時間実施日"));
        QCOMPARE(l.size() - 2, pages[p]);
        // The blank behind the number keeps 生徒1 from matching 生徒10. It is the sign place of the
        // score, which is printed next.
        QVERIFY(l.value(2).contains(QStringLiteral("生徒%1 ").arg(next)));
        next += pages[p];
        QCOMPARE(doc[p].lines.size(), pages[p]);
    }
    QCOMPARE(texts(boxes), QStringList { kDone });
}

void TestListing::capacityIs501Rows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("printed");
    QTest::newRow("501") << 501 << true;
    QTest::newRow("502") << 502 << false;
}

void TestListing::capacityIs501Rows()
{
    QFETCH(int, rows);
    QFETCH(bool, printed);
    PrintFolder folder;
    addResultRows(numberedRows(rows));
    MsgBoxScript boxes;
    PrintRecorder recorder;
    Print_DQ1(31);
    Seiseki_print();
    Seiseki_print2();
    if (printed) {
        QCOMPARE(recorder.documents().size(), 2);
        // The first listing does not break pages: all 501 rows stand on one page under a title and
        // a heading.
        const ui::PrintedPage one = recorder.documents()[0].value(0);
        QCOMPARE(recorder.documents()[0].size(), 1);
        QCOMPARE(lines(one).size(), 2 + 501);
        QCOMPARE(one.lines.size(), 503);
        // 501 rows at 39 a page: twelve full pages hold 468, and the thirteenth takes the other
        // 33.
        QCOMPARE(recorder.documents()[1].size(), 13);
        QCOMPARE(texts(boxes), QStringList { kDone });
    } else {
        // Both listings fail before a document is begun, each with a box of its own, so the same
        // text is expected twice.
        QCOMPARE(recorder.documents().size(), 0);
        const QString failure = QStringLiteral("インデックスが有効範囲にありません。");
        QCOMPARE(texts(boxes), QStringList({ failure, failure }));
        QCOMPARE(boxes.last().style, 0);
    }
}

void TestListing::emptyFieldFailsBeforePrinting_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("fails");
    // A Null in any of these columns stops the listing, even in a later row.
    for (const char *f : { "年", "組", "番", "氏名", "得点", "順位", "日付" })
        QTest::newRow(f) << QString::fromUtf8(f) << 2 << true;
    // The title is taken from the first row listed, so Null matters there and goes unnoticed in a
    // later row. The time may be Null in any case.
    QTest::newRow("title of the first row") << "ﾃｰﾌﾞﾙ名" << 1 << true;
    QTest::newRow("title of a later row") << "ﾃｰﾌﾞﾙ名" << 2 << false;
    QTest::newRow("time") << "時間" << 2 << false;
}

void TestListing::emptyFieldFailsBeforePrinting()
{
    QFETCH(QString, field);
    QFETCH(int, row);
    QFETCH(bool, fails);
    PrintFolder folder;
    addResultRows(numberedRows(3));
    // numberedRows() numbers its rows from 1, so the value of 番 picks the row to spoil.
    SeisekiDB->executeSql(
        QStringLiteral("UPDATE \"T_成績記録\" SET \"%1\" = NULL WHERE \"番\" = %2")
            .arg(field)
            .arg(row));
    MsgBoxScript boxes;
    PrintRecorder recorder;
    Print_DQ1(31);
    Seiseki_print2();
    if (fails) {
        // Nothing may be printed before the Null is met, so even the good first row must not have
        // reached the printer.
        QCOMPARE(recorder.documents().size(), 0);
        QCOMPARE(texts(boxes), QStringList { QStringLiteral("Null の使い方が不正です。") });
    } else {
        QCOMPARE(recorder.documents().size(), 1);
        QCOMPARE(texts(boxes), QStringList { kDone });
    }
}

void TestListing::nothingToListFailsBeforePrinting_data()
{
    QTest::addColumn<bool>("query");
    QTest::newRow("no rows") << true;
    QTest::newRow("no print query") << false;
}

void TestListing::nothingToListFailsBeforePrinting()
{
    QFETCH(bool, query);
    PrintFolder folder;
    ResultRow other;
    // The one stored result belongs to unit 32, so a selection for unit 31 is empty but exists.
    // The other data row makes no selection at all.
    other.proNo = 32;
    addResultRows({ other });
    MsgBoxScript boxes;
    PrintRecorder recorder;
    if (query)
        Print_DQ1(31);
    Seiseki_print();
    Seiseki_print2();
    QCOMPARE(recorder.documents().size(), 0);
    // Each listing reports its own failure. The wording is left open; it must just not be the
    // message of success.
    QCOMPARE(boxes.count(), 2);
    for (const auto &b : boxes.shown())
        QVERIFY(b.text != kDone);
}

void TestListing::listsWhatTheDialogLeft()
{
    PrintFolder folder;
    QList<ResultRow> rows = numberedRows(4);
    // Rows 3 and 4 go to year 2, the year asked for below, while rows 1 and 2 must be left out.
    rows[2].year = 2;
    rows[3].year = 2;
    // Row 3 is the first row left in the selection, so its title heads the page although row 4 has
    // a different one.
    rows[2].title = QStringLiteral("単元の題");
    addResultRows(rows);
    MsgBoxScript boxes;
    ui::form<FrmPrint>()->Print_DQ2(31, QStringLiteral("2"), QString(), QString());
    PrintRecorder recorder;
    Seiseki_print();
    QCOMPARE(recorder.documents().size(), 1);
    const QStringList l = lines(recorder.documents()[0][0]);
    QCOMPARE(l.size(), 4);
    QCOMPARE(l[0], QStringLiteral("成績の記録（単元の題）"));
    QVERIFY(l[2].startsWith(QStringLiteral(" 2  1  3 生徒3")));
    QVERIFY(l[3].startsWith(QStringLiteral(" 2  1  4 生徒4")));
}

// There is no PrintRecorder here, so the document is written as a file. The 45 rows make pages of
// 39 and 6.
void TestListing::withoutPrinterWritesPdfInProgramFolder()
{
    PrintFolder folder;
    QList<ResultRow> rows = numberedRows(45);
    rows[0].name = QStringLiteral("山田　太郎");
    addResultRows(rows);
    MsgBoxScript boxes;
    Print_DQ1(31);
    Seiseki_print2();
    QCOMPARE(texts(boxes), QStringList { kDone });
    const QString pdf = folder.path(QStringLiteral("印刷-20240601-100000.pdf"));
    QVERIFY(QFile::exists(pdf));
    // A form feed parts the pages in the extracted text. Empty parts are skipped so that one
    // behind the last page does not count as a page.
    const QStringList pages = pdfText(pdf).split(QChar(0x0c), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[0].contains(QStringLiteral("成績の記録（物質の三態）Page-1-")));
    // The extracted text has no blanks, not even the wide one in the name. Read it as year 1,
    // class 1, number 1, name, score 1, rank 1, time 5分 and date.
    QVERIFY(pages[0].contains(QStringLiteral("111山田太郎115分2024/04/01")));
    QVERIFY(pages[0].contains(QStringLiteral("1139生徒393915分2024/04/01")));
    QVERIFY(!pages[0].contains(QStringLiteral("生徒40")));
    QVERIFY(pages[1].contains(QStringLiteral("成績の記録（物質の三態）Page-2-")));
    QVERIFY(pages[1].contains(QStringLiteral("1140生徒404015分2024/04/01")));
    QVERIFY(pages[1].contains(QStringLiteral("1145生徒454515分2024/04/01")));
    // A second document gets a name of its own.
    Seiseki_print2();
    // The clock stands still, so both documents would bear the same name; the suffix keeps the
    // second from replacing the first.
    QVERIFY(QFile::exists(folder.path(QStringLiteral("印刷-20240601-100000-2.pdf"))));
}

void TestListing::setUpChoosesThePrinterOfTheListings_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("cancel") << false;
}

void TestListing::setUpChoosesThePrinterOfTheListings()
{
    QFETCH(bool, ok);
    PrintFolder folder;
    addResultRows(numberedRows(60));
    {
        // The dialog starts from the choice init() made, A4 upright. The block ends its life
        // before anything is printed.
        ui::PrinterSetupDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("プリンタの設定"));
        QCOMPARE(dialog.printers->currentData().toString(), QString());
        QCOMPARE(dialog.papers->currentText(), QStringLiteral("A4"));
        QVERIFY(dialog.portrait->isChecked());
        dialog.papers->setCurrentIndex(dialog.papers->findText(QStringLiteral("B4 (JIS)")));
        dialog.landscape->setChecked(true);
        if (ok)
            dialog.accept();
        else
            dialog.reject();
    }
    // The choice changes on OK alone; after Cancel the paper and the direction are those the
    // dialog opened with.
    QCOMPARE(ui::printerChoice().pageSize.id(), ok ? QPageSize::JisB4 : QPageSize::A4);
    QCOMPARE(ui::printerChoice().orientation, ok ? QPageLayout::Landscape : QPageLayout::Portrait);
    MsgBoxScript boxes;
    PrintRecorder recorder;
    Print_DQ1(31);
    Seiseki_print2();
    QCOMPARE(recorder.documents().value(0).size(), 2);
    // 60 rows take two pages on either paper, so the rows on the first page tell them apart. B4
    // holds 49 rows here as it does upright: the count goes by the paper, not by its direction.
    QCOMPARE(lines(recorder.documents()[0][0]).size() - 2, ok ? 49 : 39);
}

QTEST_MAIN(TestListing)
#include "tst_listing.moc"
