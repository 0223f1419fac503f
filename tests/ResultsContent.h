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

// perUnit results for each of the units 31 to 35, scores counting up, ranked 1.. per unit.
inline void addResults(db::Database &database, int perUnit)
{
    database.beginTrans();
    for (int unit = 31; unit <= 35; ++unit) {
        for (int i = 1; i <= perUnit; ++i)
            database.executeSql(
                QStringLiteral("INSERT INTO \"T_成績記録\" (ProNo, \"年\", \"組\", \"番\", "
                               "\"氏名\", \"得点\", \"順位\", \"時間\", \"日付\", \"ﾃｰﾌﾞﾙ名\") "
                               "VALUES (%1, 2, 3, %2, '生徒%2', %3, %2, '%2分', '2024-04-01', "
                               "'単元%1')")
                    .arg(unit)
                    .arg(i)
                    .arg(100 - i));
    }
    database.commitTrans();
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
