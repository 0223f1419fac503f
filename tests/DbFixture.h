#pragma once
// The database engine's tests: a results-like file in a temporary folder, made at first use.
#include "db/Database.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <tuple>

inline const char *const kSchema = R"(
CREATE TABLE "T_成績記録" (
  ProNo SMALLINT, "年" SMALLINT, "組" SMALLINT, "番" SMALLINT, "氏名" TEXT NONEMPTY,
  "得点" INTEGER, "順位" SMALLINT, "時間" TEXT, "日付" DATE, "ﾃｰﾌﾞﾙ名" TEXT, "割合" FLOAT, "値" DOUBLE);
CREATE TABLE "T_ﾌﾟﾚｲﾔｰ登録" ("年" SMALLINT, "組" SMALLINT, "番" SMALLINT, "氏名" TEXT NONEMPTY);
INSERT INTO "T_ﾌﾟﾚｲﾔｰ登録" VALUES (1, 2, 3, 'はじめ');
)";

// Runs f and returns the number of the db::Error it raised, 0 when none.
template <class F> int errorOf(F &&f)
{
    try {
        f();
    } catch (const db::Error &error) {
        return error.number();
    }
    return 0;
}

class DbFixture
{
protected:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;

    void makeFolder()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_path = m_dir->filePath(QStringLiteral("seiseki.dat"));
    }
    // The fixture file, made at the first use in a test.
    std::unique_ptr<db::Database> openDb()
    {
        if (!QFile::exists(m_path))
            db::Database::create(m_path)->executeSql(QString::fromUtf8(kSchema));
        return db::Database::open(m_path);
    }
    // Appends results rows (unit, score, name) in this order.
    void addResults(db::Database &database, const QList<std::tuple<int, int, QString>> &rows)
    {
        auto rs = database.openRecordset(QStringLiteral("T_成績記録"));
        for (const auto &[unit, score, name] : rows) {
            rs->addNew();
            rs->setField(QStringLiteral("ProNo"), unit);
            rs->setField(QStringLiteral("得点"), score);
            rs->setField(QStringLiteral("氏名"), name);
            rs->update();
        }
    }
    QStringList names(db::Recordset &rs)
    {
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.field(QStringLiteral("氏名")).toString();
        return out;
    }
};
