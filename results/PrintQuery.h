#pragma once
// The stored print query "Q_成績の印刷": the results of one unit, narrowed by year, class and date.
#include <QDate>
#include <QString>

#include <optional>

namespace db {
class Database;
}

namespace results {

inline const QString kPrintQuery = QStringLiteral("Q_成績の印刷");

// Each empty filter lets any value of its field pass; a Null field never does.
struct PrintFilter
{
    std::optional<qint16> year;
    std::optional<qint16> kumi;
    std::optional<QDate> day;
};

// The typed year, class and date as filter values: empty texts pass any value, the year and class
// must be whole numbers in half-width digits, the date a date written year, month, day.
// nullopt when a text is none of these.
std::optional<PrintFilter> readPrintFilter(
    const QString &nen, const QString &kumi, const QString &pday);

// The query's text, written from the values alone.
QString printQuerySql(qint16 proNo, const PrintFilter &filter);

// The query's text with the unit's condition alone: rows with empty fields stay in.
QString unfilteredPrintQuerySql(qint16 proNo);

// Deletes the stored print query when there is one, then stores sql under its name, in one
// transaction: on a failure the query is left as it was.
void replacePrintQuery(db::Database &database, const QString &sql);

} // namespace results
