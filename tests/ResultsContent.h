#pragma once
// What a results file holds, as comparable text, and rows to put into one.
#include "common/CommonMod.h"
#include "db/Database.h"
#include "db/Recordset.h"

#include <QStringList>

// Every results row (rank included), the player row and the stored queries, one line each.
inline QStringList resultsContent(db::Database &database)
{
    QStringList lines;
    const QStringList resultFields
        = { "ProNo", "年", "組", "番", "氏名", "得点", "順位", "時間", "日付", "ﾃｰﾌﾞﾙ名" };
    const QStringList playerFields = { "年", "組", "番", "氏名" };
    for (const auto &[table, fields] : { std::pair { QStringLiteral("T_成績記録"), resultFields },
             std::pair { QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"), playerFields } }) {
        auto rs = database.openRecordset(table);
        for (; !rs->eof(); rs->moveNext()) {
            QStringList values;
            for (const QString &f : fields)
                values << rs->field(f).toString();
            lines << table + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    for (int i = 0; i < database.queryDefCount(); ++i) {
        const QString name = database.queryDefName(i);
        lines << QStringLiteral("Q:") + name + QLatin1Char('=') + database.queryDefSql(name);
    }
    return lines;
}

inline QStringList resultsContent(const QString &path)
{
    return resultsContent(*db::Database::open(path));
}

// perUnit results for each of the units 31 to 35, scores counting down, ranked 1.. per unit.
inline void addResults(db::Database &database, int perUnit)
{
    database.executeSql(
        QStringLiteral("INSERT INTO \"T_成績記録\" (ProNo, \"年\", \"組\", \"番\", \"氏名\", "
                       "\"得点\", \"順位\", \"時間\", \"日付\", \"ﾃｰﾌﾞﾙ名\") "
                       "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < "
                       "%1 - 1) "
                       "SELECT 31 + i / %2, 2, 3, 1 + i % %2, '生徒' || (1 + i % %2), "
                       "100 - (1 + i % %2), 1 + i % %2, (1 + i % %2) || '分', '2024-04-01', "
                       "'単元' || (31 + i / %2) FROM n")
            .arg(5 * perUnit)
            .arg(perUnit));
}

// The unit list as the menu screen fills it.
inline void fillUnitList()
{
    using namespace CommonMod;
    const QStringList titles = { "物質の三態", "ボイル･シャルルの法則", "気体の状態方程式",
        "混合気体の全圧と分圧", "気体の溶解度" };
    for (int i = 0; i < 5; ++i) {
        ProName[size_t(i)] = titles[i];
        ProNum[size_t(i)] = qint16(31 + i);
    }
}
