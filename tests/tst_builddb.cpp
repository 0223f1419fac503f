// Rebuilding the shipped files keeps the chosen results-file location and never touches saved
// results.
#include "db/Database.h"
#include "db/Recordset.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Taken from the source tree at compile time, so the tests build from the shipped schemas and
// texts wherever they are started.
const QString kData = QStringLiteral(NC_SOURCE_DIR "/data");

// Runs the builder as a separate process and waits until it has ended, so the file is complete on
// return. The wait also fails when the program cannot be started.
void build(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(NC_BUILDDB), args);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
}

void buildProblems(const QString &out)
{
    // The last argument joins a table name and the text file for it with an equals sign.
    build({ QStringLiteral("problems"), out, kData + QStringLiteral("/schema/problems.sql"),
        kData + QStringLiteral("/settings.txt"),
        QStringLiteral("物質の三態=") + kData + QStringLiteral("/problems/物質の三態.txt") });
}

void buildResults(const QString &out)
{
    build({ QStringLiteral("results"), out, kData + QStringLiteral("/schema/results.sql"),
        kData + QStringLiteral("/player.txt") });
}

int rowCount(db::Database &d, const QString &table)
{
    auto rs = d.openRecordset(table);
    return rs->recordCount();
}
} // namespace

class TestBuildDb : public QObject
{
    Q_OBJECT
private slots:
    void problemRefreshKeepsSettingsRow();
    void resultsFileIsMadeOnlyWhenAbsent();
};

void TestBuildDb::problemRefreshKeepsSettingsRow()
{
    QTemporaryDir dir;
    const QString pro = dir.filePath(QStringLiteral("nerinchem.pro"));
    buildProblems(pro);
    {
        // This block closes the recordset and database before the builder process works on the
        // same file.
        auto d = db::Database::open(pro);
        QVERIFY(rowCount(*d, QStringLiteral("物質の三態")) >= 40);
        auto rs = d->openRecordset(QStringLiteral("ValTeble"));
        rs->moveFirst();
        QCOMPARE(rs->field(QStringLiteral("ValName")).toString(), QStringLiteral("ミレア Vol.３"));
        QCOMPARE(rs->field(QStringLiteral("pathname")).type(), db::Variant::Type::Text);
        rs->edit();
        rs->setField(QStringLiteral("pathflag"), db::Variant::integer(1));
        rs->setField(QStringLiteral("pathname"), "/srv/results/");
        rs->update();
        // Without emptying the table, the second count would pass on rows left over from the first
        // build.
        d->executeSql(QStringLiteral("DELETE FROM \"物質の三態\""));
    }
    buildProblems(pro);
    auto d = db::Database::open(pro);
    QVERIFY(rowCount(*d, QStringLiteral("物質の三態")) >= 40);
    // One row means that the refresh neither lost the settings nor added a default row beside
    // them.
    QCOMPARE(rowCount(*d, QStringLiteral("ValTeble")), 1);
    auto rs = d->openRecordset(QStringLiteral("ValTeble"));
    rs->moveFirst();
    QCOMPARE(int(rs->field(QStringLiteral("pathflag")).toInteger()), 1);
    QCOMPARE(rs->field(QStringLiteral("pathname")).toString(), QStringLiteral("/srv/results/"));
}

void TestBuildDb::resultsFileIsMadeOnlyWhenAbsent()
{
    QTemporaryDir dir;
    const QString results = dir.filePath(QStringLiteral("seiseki.dat"));
    buildResults(results);
    {
        auto d = db::Database::open(results);
        // A new file starts with one player and no results, so the row inserted below is the only
        // one.
        QCOMPARE(rowCount(*d, QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録")), 1);
        QCOMPARE(rowCount(*d, QStringLiteral("T_成績記録")), 0);
        d->executeSql(
            QStringLiteral("INSERT INTO \"T_成績記録\" (ProNo, \"得点\") VALUES (31, 7)"));
    }
    buildResults(results);
    auto d = db::Database::open(results);
    // A file made anew would have 0 rows here.
    QCOMPARE(rowCount(*d, QStringLiteral("T_成績記録")), 1);
    // The second run must not leave a half-made file beside the kept one either.
    QVERIFY(!QFile::exists(results + QStringLiteral(".new")));
}

QTEST_MAIN(TestBuildDb)
#include "tst_builddb.moc"
