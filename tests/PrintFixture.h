#pragma once
// Results rows for the print tests, and a program folder that also holds the report definition
// and the report engine.
#include "ProgramFolder.h"
#include "common/CommonMod.h"
#include "db/Database.h"
#include "db/Recordset.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QWidget>

struct ResultRow
{
    db::Variant year = 1;
    db::Variant kumi = 1;
    db::Variant ban = 1;
    db::Variant name = QStringLiteral("生徒");
    db::Variant score = 10;
    db::Variant rank = 1;
    db::Variant time = QStringLiteral("5分");
    db::Variant date = QDate(2024, 4, 1);
    db::Variant title = QStringLiteral("物質の三態");
    db::Variant proNo = 31;
};

inline void addResultRows(const QList<ResultRow> &rows)
{
    db::Database &database = *CommonMod::SeisekiDB;
    database.beginTrans();
    auto rs = database.openRecordset(QStringLiteral("T_成績記録"));
    for (const ResultRow &r : rows) {
        rs->addNew();
        const std::pair<const char *, const db::Variant *> fields[]
            = { { "年", &r.year }, { "組", &r.kumi }, { "番", &r.ban }, { "氏名", &r.name },
                  { "得点", &r.score }, { "順位", &r.rank }, { "時間", &r.time },
                  { "日付", &r.date }, { "ﾃｰﾌﾞﾙ名", &r.title }, { "ProNo", &r.proNo } };
        for (const auto &[field, value] : fields)
            rs->setField(QString::fromUtf8(field), *value);
        rs->update();
    }
    rs->close();
    database.commitTrans();
}

// n rows of unit 31, class 1 of year 1, numbered 1..n, named "生徒<n>".
inline QList<ResultRow> numberedRows(int n)
{
    QList<ResultRow> rows;
    for (int i = 1; i <= n; ++i) {
        ResultRow r;
        r.ban = i;
        r.name = QStringLiteral("生徒%1").arg(i);
        r.score = i;
        rows << r;
    }
    return rows;
}

// A program folder with the shipped report definition and engine beside the databases, set up as
// start-up leaves it.
class PrintFolder : public ProgramFolder
{
public:
    PrintFolder()
    {
        for (const char *name : { "report.rpt", "libcrpe32.so" })
            QFile::copy(QStringLiteral(NC_PROGRAM_DIR "/") + QLatin1String(name),
                path(QLatin1String(name)));
        openSharedState();
        // As the unit window of unit 31 leaves it.
        CommonMod::PrintNo = 31;
    }
    ~PrintFolder() { closePreviews(); }

    static QList<QWidget *> previews()
    {
        QList<QWidget *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Nerinﾐﾚｱ（成績ﾌﾟﾚﾌﾞｭｰ）"))
                out << w;
        return out;
    }
    static void closePreviews()
    {
        for (QWidget *w : previews())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The text of a PDF file, without blanks (an ideographic space comes back as a plain one); pages
// are separated by form feeds, and each line holds one line of the page.
inline QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    p.waitForFinished();
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    text.remove(QLatin1Char(' ')).remove(QChar(0x3000));
    return text;
}

// The texts of the message boxes shown, in order.
inline QStringList texts(const ui::testing::MsgBoxScript &boxes)
{
    QStringList out;
    for (const auto &b : boxes.shown())
        out << b.text;
    return out;
}
