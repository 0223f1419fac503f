#include "results/PrintQuery.h"

#include "db/Database.h"
#include "db/Variant.h"
#include "results/ResultsStore.h"
#include "ui/Clock.h"

#include <QRegularExpression>
#include <QStringList>

namespace results {

namespace {

    // An empty text leaves value unset; false for a text that is not a whole number.
    bool readWhole(const QString &text, std::optional<qint16> &value)
    {
        if (text.isEmpty())
            return true;
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        bool ok = false;
        const qint16 number = text.toShort(&ok);
        if (!digits.match(text).hasMatch() || !ok)
            return false;
        value = number;
        return true;
    }

    QString condition(const QString &field, const std::optional<QString> &value)
    {
        return value ? QStringLiteral("[%1] = %2").arg(field, *value)
                     : QStringLiteral("[%1] IS NOT NULL").arg(field);
    }

    template <class T, class F> std::optional<QString> literal(const std::optional<T> &v, F write)
    {
        return v ? std::optional<QString>(write(*v)) : std::nullopt;
    }

    QString selectFromResults(const QString &where)
    {
        // Over this one table every matching row stays in, equal rows too, so no DISTINCT; rowid
        // keeps rows of the same pupil in the order they were saved.
        return QStringLiteral("SELECT [年], [組], [番], [氏名], [得点], [順位], [時間], [日付], "
                              "[ﾃｰﾌﾞﾙ名], [ProNo] FROM [T_成績記録] WHERE %1 "
                              "ORDER BY [年], [組], [番], rowid")
            .arg(where);
    }

} // namespace

std::optional<PrintFilter> readPrintFilter(
    const QString &nen, const QString &kumi, const QString &pday)
{
    PrintFilter filter;
    if (!readWhole(nen, filter.year) || !readWhole(kumi, filter.kumi))
        return std::nullopt;
    if (!pday.isEmpty()) {
        filter.day = db::parseDateText(pday, ui::Clock::today().year());
        if (!filter.day)
            return std::nullopt;
    }
    return filter;
}

QString printQuerySql(qint16 proNo, const PrintFilter &filter)
{
    const auto number = [](qint16 n) { return QString::number(n); };
    // Dates are stored as ISO text; the literal is written from the date value alone.
    const auto date
        = [](const QDate &d) { return QStringLiteral("'%1'").arg(d.toString(Qt::ISODate)); };
    const QStringList where {
        condition(QStringLiteral("年"), literal(filter.year, number)),
        condition(QStringLiteral("組"), literal(filter.kumi, number)),
        condition(QStringLiteral("日付"), literal(filter.day, date)),
        condition(QStringLiteral("ProNo"), number(proNo)),
    };
    return selectFromResults(where.join(QStringLiteral(" AND ")));
}

QString unfilteredPrintQuerySql(qint16 proNo)
{
    return selectFromResults(condition(QStringLiteral("ProNo"), QString::number(proNo)));
}

void replacePrintQuery(db::Database &database, const QString &sql)
{
    // One transaction: another copy replacing it at the same time neither finds it gone nor takes
    // its name in between.
    database.beginTrans();
    try {
        if (hasQueryDef(database, kPrintQuery))
            database.deleteQueryDef(kPrintQuery);
        database.createQueryDef(kPrintQuery, sql);
        database.commitTrans();
    } catch (...) {
        try {
            database.rollback();
        } catch (const std::exception &) {
        }
        throw;
    }
}

} // namespace results
