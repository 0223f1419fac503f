/*
 * Lists the rows of the stored print query on the printer, either as one run or on numbered pages.
 * Print_DQ1 stores the query for a unit; readRows then loads it whole into a Listing, and the two
 * print functions write that at fixed tab stops with ruled lines. The stored query is the only
 * link between these steps, so it must be in place first, and whatever replaced it last is what
 * gets printed. A failure in Print_DQ1 is shown but not passed on to the caller.
 */
#include "results/ResultsPrint.h"

#include "common/CommonMod.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "results/PrintQuery.h"
#include "results/ResultsStore.h"
#include "ui/MsgBox.h"
#include "ui/Printer.h"

#include <array>
#include <utility>
#include <vector>

namespace CommonMod {

namespace {

    // Indexes 0 to 500 are accepted; a 502nd row raises the subscript error in readRows, before
    // anything is printed.
    constexpr int kSlots = 501;
    constexpr double kFontPoints = 16;
    constexpr int kRuleWidth = 2;

    // Rows a page may hold, plus one, by the paper's code; any other paper 20.
    const std::array<std::pair<int, int>, 3> kPageLimits
        = { { { 9, 40 }, { 12, 50 }, { 13, 25 } } };
    constexpr int kOtherPageLimit = 20;

    // Parallel columns: the same index in each vector is one row. time is filled only when
    // readRows is asked for it, so it must not be indexed after readRows(false).
    struct Listing
    {
        QString title;
        std::vector<qint16> year, kumi, ban, rank;
        std::vector<QString> name;
        std::vector<qint32> score;
        std::vector<db::Variant> time;
        std::vector<QDate> date;
        int count = 0;
    };

    // The unfiltered query keeps rows with empty fields, so this check is what meets them: one row
    // without a [順位], for instance, stops the whole listing with an error.
    db::Variant present(const db::Recordset &rs, const QString &field)
    {
        db::Variant v = rs.field(field);
        if (v.isNull())
            throw db::Error(db::err::InvalidUseOfNull, QStringLiteral("Null の使い方が不正です。"));
        return v;
    }

    Listing readRows(bool withTime)
    {
        auto rs
            = results::seisekiDB().openRecordset(results::kPrintQuery, db::RecordsetType::Dynaset);
        Listing l;
        // The count is taken at the last row, then moveFirst goes back so that the loop starts
        // from the beginning.
        rs->moveLast();
        l.count = rs->recordCount();
        rs->moveFirst();
        // One title heads the whole listing, taken from the first row alone.
        l.title = present(*rs, QStringLiteral("ﾃｰﾌﾞﾙ名")).toString();
        for (int i = 0; !rs->eof(); ++i, rs->moveNext()) {
            if (i >= kSlots)
                throw db::Error(db::err::SubscriptOutOfRange,
                    QStringLiteral("インデックスが有効範囲にありません。"));
            l.year.push_back(present(*rs, QStringLiteral("年")).toInteger());
            l.kumi.push_back(present(*rs, QStringLiteral("組")).toInteger());
            l.ban.push_back(present(*rs, QStringLiteral("番")).toInteger());
            l.name.push_back(present(*rs, QStringLiteral("氏名")).toString());
            l.score.push_back(present(*rs, QStringLiteral("得点")).toLong());
            l.rank.push_back(present(*rs, QStringLiteral("順位")).toInteger());
            // Read without present, because an empty time is allowed and timeItem prints a word
            // for it.
            if (withTime)
                l.time.push_back(rs->field(QStringLiteral("時間")));
            l.date.push_back(present(*rs, QStringLiteral("日付")).toDate());
        }
        return l;
    }

    // The time as stored: a number in the number form, a date as a date, Null as the word.
    ui::PrintItem timeItem(const db::Variant &v)
    {
        // Null is tested first, ahead of the conversions. A text such as "25分", the form
        // Seiseki_save writes, matches none of the tests and is printed as it stands by the last
        // return.
        if (v.isNull())
            return QStringLiteral("Null");
        if (v.isNumeric())
            return v.toDouble();
        if (v.type() == db::Variant::Type::Date)
            return v.toDate();
        return v.toString();
    }

    // A row of a listing: each value at its tab stop, kept within the columns up to the next stop,
    // so that a long value neither runs into its neighbour nor pushes the row onto a second line.
    QList<ui::PrintItem> rowLine(const std::vector<std::pair<int, ui::PrintItem>> &cells)
    {
        QList<ui::PrintItem> items;
        for (size_t c = 0; c < cells.size(); ++c) {
            items << ui::Tab(cells[c].first);
            // A score at stop 42 with the next stop at 50 is held to 8 columns. The last cell has
            // no next stop and is passed on at full length.
            items << (c + 1 < cells.size()
                    ? cells[c].second.within(cells[c + 1].first - cells[c].first)
                    : cells[c].second);
        }
        return items;
    }

    // Must run before textWidth and textHeight are asked for, since the line positions are worked
    // out from sizes in this scale and font.
    void startListing(ui::Printer &p)
    {
        p.setScaleMode(ui::ScaleMode::Characters);
        p.setFontSize(kFontPoints);
    }

} // namespace

void Print_DQ1(qint16 proNo)
{
    try {
        results::replacePrintQuery(results::seisekiDB(), results::unfilteredPrintQuerySql(proNo));
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e));
    }
}

void Seiseki_print()
{
    try {
        const Listing l = readRows(false);
        ui::Printer &p = ui::printer();
        startListing(p);
        const double W = p.textWidth(QStringLiteral("あ"));
        const double H = p.textHeight(QStringLiteral("あ"));
        p.setCurrentY(1);
        p.print({ ui::Tab(14), "成績の記録（", l.title, "）" });
        p.print();
        p.print({ ui::Tab(3), "年", ui::Tab(6), "組", ui::Tab(9), "番", ui::Tab(14), "氏名",
            ui::Tab(42), "得点", ui::Tab(50), "順位", ui::Tab(55), "実施日" });
        for (size_t i = 0; i < l.year.size(); ++i)
            p.print(
                rowLine({ { 3, l.year[i] }, { 6, l.kumi[i] }, { 9, l.ban[i] }, { 14, l.name[i] },
                    { 42, qint64(l.score[i]) }, { 50, l.rank[i] }, { 55, l.date[i] } }));
        p.setDrawWidth(kRuleWidth);
        // Draws count + 2 rules one text height apart: with two rows i runs from 3 to 6, which
        // takes in the heading as well as the rows.
        for (int i = 3; i <= l.count + 4; ++i)
            p.line(1, i * H - 0.6, 28 * W, i * H - 0.6, Qt::black);
        p.endDoc();
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e));
    }
}

void Seiseki_print2()
{
    try {
        const Listing l = readRows(true);
        ui::Printer &p = ui::printer();
        int limit = kOtherPageLimit;
        // The limit is one more than the rows printed: code 9 gives 40 and so 39 rows a page, and
        // a paper not in the table gives 19.
        for (const auto &[code, rows] : kPageLimits) {
            if (p.paperSize() == code)
                limit = rows;
        }
        startListing(p);
        p.setDrawWidth(kRuleWidth);
        const double W = p.textWidth(QStringLiteral("あ"));
        const double H = p.textHeight(QStringLiteral("あ"));
        int r = 1;
        // r is the next row counted from 1 and carries over from page to page. With 45 rows and a
        // limit of 40, the first page takes rows 1 to 39 and the second 40 to 45.
        for (;;) {
            p.setCurrentY(1);
            p.print({ ui::Tab(14), "成績の記録（", l.title, "）   Page -", p.page(), "-" });
            p.print();
            p.print({ ui::Tab(3), "年", ui::Tab(6), "組", ui::Tab(9), "番", ui::Tab(14), "氏名",
                ui::Tab(42), "得点", ui::Tab(50), "順位", ui::Tab(55), "時間", ui::Tab(60),
                "実施日" });
            int onPage = 0;
            for (; onPage < limit - 1 && r <= l.count; ++onPage, ++r) {
                const auto i = size_t(r - 1);
                p.print(rowLine({ { 3, l.year[i] }, { 6, l.kumi[i] }, { 9, l.ban[i] },
                    { 14, l.name[i] }, { 42, qint64(l.score[i]) }, { 50, l.rank[i] },
                    { 55, timeItem(l.time[i]) }, { 60, l.date[i] } }));
            }
            // Counted by the rows on this page, not by r, so a short last page gets no rules past
            // its rows. The 2 allows for the lines above the rows.
            for (int row = 1; row <= onPage; ++row)
                p.line(1, (row + 2) * H + 0.8, 30 * W, (row + 2) * H + 0.8, Qt::black);
            // Tested before newPage, so that a listing that exactly fills its last page is not
            // followed by one with headings only.
            if (r > l.count)
                break;
            p.newPage();
        }
        p.endDoc();
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e));
        // Leaves here so that the closing message appears only when endDoc has returned without an
        // error.
        return;
    }
    ui::MsgBox(QStringLiteral("成績の印刷が終了しました。"), ui::vbInformation,
        QStringLiteral("確認メッセージ"));
}

} // namespace CommonMod
