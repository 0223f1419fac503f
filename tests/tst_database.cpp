// Databases of the engine: stored queries, compaction, replacing a file, opening errors,
// transactions.
#include "DbFixture.h"

using db::Database;
using db::Error;
using db::RecordsetType;
using db::Variant;

// Tests the database engine on files in a temporary folder: stored queries, compaction, replacing
// and removing files, refused opens and transactions. The fixture supplies the folder and m_path,
// openDb gives a connection to that path, and errorOf turns a thrown error into its number so that
// it can be compared. Where a change has to be seen outside the connection that made it, a second
// connection to the same file is opened. The numbers are those of the DAO and Visual Basic errors
// that the engine reproduces.
Q_DECLARE_METATYPE(Variant)

class TestDatabase : public QObject, protected DbFixture
{
    Q_OBJECT

private slots:
    // A new folder for every test, so no file or stored query carries over.
    void init() { makeFolder(); }
    void cleanup() { m_dir.reset(); }

    void storedQueries()
    {
        auto database = openDb();
        addResults(*database, { { 31, 5, "a" }, { 32, 9, "b" }, { 31, 8, "c" } });
        database->executeSql(
            QStringLiteral("UPDATE \"T_成績記録\" SET \"時間\" = '3分', \"日付\" = '2026-12-20'"));
        QCOMPARE(database->queryDefCount(), 0);
        const QString best = QStringLiteral(
            "SELECT [得点], [氏名], [時間] AS [学習時間], [日付] AS [実 施 日] FROM [T_成績記録] "
            "WHERE [ProNo] = 31 ORDER BY [得点] DESC");
        database->createQueryDef(QStringLiteral("Q_成績ﾗﾝｷﾝｸﾞ7"), best);
        database->createQueryDef(QStringLiteral("YQ成績記録初期化"),
            QStringLiteral("DELETE FROM [T_成績記録] WHERE [ProNo] = 32"));
        QCOMPARE(database->queryDefCount(), 2);
        QCOMPARE(database->queryDefName(0), QStringLiteral("Q_成績ﾗﾝｷﾝｸﾞ7"));
        QCOMPARE(database->queryDefName(1), QStringLiteral("YQ成績記録初期化"));
        // Positions count from 0, so with two queries 2 is the first one out of range.
        QCOMPARE(errorOf([&] { database->queryDefName(2); }), 3265);
        QCOMPARE(database->queryDefSql(QStringLiteral("Q_成績ﾗﾝｷﾝｸﾞ7")), best);
        QCOMPARE(errorOf([&] {
            database->createQueryDef(
                QStringLiteral("YQ成績記録初期化"), QStringLiteral("SELECT 1"));
        }),
            3012);
        // Tables and queries share one set of names, so a query cannot take the name of a table
        // either.
        QCOMPARE(errorOf([&] {
            database->createQueryDef(QStringLiteral("T_成績記録"), QStringLiteral("SELECT 1"));
        }),
            3012);
        // The statement is checked when it is stored, not at its first use.
        QVERIFY(errorOf([&] {
            database->createQueryDef(QStringLiteral("bad"), QStringLiteral("SELEC x"));
        }) != 0);
        // A stored query holds a single statement; a second one behind a semicolon is refused.
        QVERIFY(errorOf([&] {
            database->createQueryDef(
                QStringLiteral("two"), QStringLiteral("SELECT 1; DELETE FROM [T_成績記録]"));
        }) != 0);
        // None of the four refused calls left an entry behind.
        QCOMPARE(database->queryDefCount(), 2);

        // Stored at once: a second connection sees them.
        auto other = Database::open(m_path);
        QCOMPARE(other->queryDefCount(), 2);

        auto rs = other->openRecordset(QStringLiteral("Q_成績ﾗﾝｷﾝｸﾞ7"));
        QCOMPARE(rs->fieldNames(), (QStringList { "得点", "氏名", "学習時間", "実 施 日" }));
        rs->moveLast();
        QCOMPARE(rs->recordCount(), 2);
        rs->moveFirst();
        // Exercise 31 has 5 for a and 8 for c, and the order is descending, so c comes first.
        QCOMPARE(rs->field(QStringLiteral("氏名")).toString(), QStringLiteral("c"));
        // The date was written as text, and the field still gives it as a date under its alias
        // with blanks.
        QCOMPARE(rs->field(QStringLiteral("実 施 日")).toDate(), QDate(2026, 12, 20));
        QCOMPARE(rs->field(QStringLiteral("学習時間")).toString(), QStringLiteral("3分"));
        // A recordset of a stored query is read-only: neither changing nor adding rows is allowed.
        QCOMPARE(errorOf([&] { rs->edit(); }), 3027);
        QCOMPARE(errorOf([&] { rs->addNew(); }), 3027);
        // The filter takes effect in the recordset opened from this one. Of the scores 8 and 5
        // only the 5 passes.
        rs->setFilter(QStringLiteral("[得点] < 6"));
        auto low = rs->openRecordset();
        QCOMPARE(low->field(QStringLiteral("氏名")).toString(), QStringLiteral("a"));

        // A query that returns rows cannot be executed, and further down one that deletes rows
        // cannot be opened. An unknown name gives 3078 both ways.
        QCOMPARE(errorOf([&] { database->execute(QStringLiteral("Q_成績ﾗﾝｷﾝｸﾞ7")); }), 3065);
        QCOMPARE(errorOf([&] { database->execute(QStringLiteral("none")); }), 3078);
        QCOMPARE(errorOf([&] { database->openRecordset(QStringLiteral("none")); }), 3078);
        QCOMPARE(
            errorOf([&] { database->openRecordset(QStringLiteral("YQ成績記録初期化")); }), 3219);
        database->execute(QStringLiteral("YQ成績記録初期化"));
        auto left = database->openRecordset(QStringLiteral("T_成績記録"));
        // Only b belonged to exercise 32, so the delete query leaves a and c.
        QCOMPARE(names(*left), (QStringList { "a", "c" }));

        database->deleteQueryDef(QStringLiteral("YQ成績記録初期化"));
        QCOMPARE(
            errorOf([&] { database->deleteQueryDef(QStringLiteral("YQ成績記録初期化")); }), 3265);
        QCOMPARE(errorOf([&] { database->queryDefSql(QStringLiteral("YQ成績記録初期化")); }), 3265);
        QCOMPARE(database->queryDefCount(), 1);
        // The second connection sees the deletion too, and the remaining query is at position 0.
        QCOMPARE(other->queryDefName(0), QStringLiteral("Q_成績ﾗﾝｷﾝｸﾞ7"));
        // Names are compared exactly.
        QCOMPARE(errorOf([&] { database->queryDefSql(QStringLiteral("q_成績ﾗﾝｷﾝｸﾞ7")); }), 3265);
    }

    void compactionKeepsEverything()
    {
        {
            // This connection lives in its own block and is gone before the file is compacted.
            auto database = openDb();
            addResults(*database, { { 31, 5, "a" }, { 32, 9, "b" }, { 31, 8, "c" } });
            database->executeSql(QStringLiteral("DELETE FROM \"T_成績記録\" WHERE \"氏名\" = 'b'"));
            database->createQueryDef(QStringLiteral("Q_成績の印刷"),
                QStringLiteral("SELECT DISTINCT [氏名] FROM [T_成績記録]"));
        }
        const QString copy = m_dir->filePath(QStringLiteral("s_bak.mdb"));
        db::compactDatabase(m_path, copy);
        // The source stays; compacting writes a second file beside it.
        QVERIFY(QFile::exists(m_path));

        auto database = Database::open(copy);
        QCOMPARE(database->tableNames(), (QStringList { "T_成績記録", "T_ﾌﾟﾚｲﾔｰ登録" }));
        auto results = database->openRecordset(QStringLiteral("T_成績記録"));
        // The deleted row b must not come back in the copy.
        QCOMPARE(names(*results), (QStringList { "a", "c" }));
        auto player = database->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"));
        QCOMPARE(player->field(QStringLiteral("氏名")).toString(), QStringLiteral("はじめ"));
        QCOMPARE(database->queryDefCount(), 1);
        QCOMPARE(database->queryDefName(0), QStringLiteral("Q_成績の印刷"));
        auto printed = database->openRecordset(QStringLiteral("Q_成績の印刷"));
        printed->moveLast();
        QCOMPARE(printed->recordCount(), 2);

        // An existing target is refused, not overwritten, so a caller has to remove an old copy
        // first.
        QCOMPARE(errorOf([&] { db::compactDatabase(m_path, copy); }), 3204);
        QCOMPARE(errorOf([&] {
            db::compactDatabase(
                m_dir->filePath(QStringLiteral("none")), m_dir->filePath(QStringLiteral("new")));
        }),
            3024);
        // The missing source is noticed before a target is created.
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("new"))));
    }

    void fileReplacementAndIntegrity()
    {
        {
            auto database = openDb();
            addResults(*database, { { 31, 5, "a" } });
        }
        const QString target = m_dir->filePath(QStringLiteral("target.dat"));
        auto write = [](const QString &path, const QByteArray &bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        write(target, "old");
        // Owner and group may write and others may read, a mode unlikely to arise by itself, so
        // keeping it across the replacement can be seen.
        const auto shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
            | QFile::WriteGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(target, shared));
        // Neither a file that is no database nor a missing file counts as intact, and both give
        // false instead of an error.
        QVERIFY(!db::isIntact(target));
        QVERIFY(!db::isIntact(m_dir->filePath(QStringLiteral("none"))));
        QVERIFY(db::isIntact(m_path));

        db::replaceFile(m_path, target);
        QVERIFY(db::isIntact(target));
        // Qt also reports the rights of the current user as separate flags, which were not part of
        // the mode set above, so they are masked out.
        QCOMPARE(QFile::permissions(target) & ~(QFile::ReadUser | QFile::WriteUser), shared);
        auto copy = Database::open(target);
        QCOMPARE(names(*copy->openRecordset(QStringLiteral("T_成績記録"))), QStringList { "a" });
        copy->close();
        // The new content is written to a work file first, and that file must not stay.
        QVERIFY(!QFile::exists(target + QStringLiteral(".part")));

        // A failed replacement leaves the target as it was.
        const QByteArray before = [&] {
            QFile f(target);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        QCOMPARE(errorOf([&] { db::replaceFile(m_dir->filePath(QStringLiteral("none")), target); }),
            3024);
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);

        db::removeFile(target);
        QVERIFY(!QFile::exists(target));
        // Removing a file that is already gone is not an error.
        db::removeFile(target);
        // A folder with something in it cannot be removed as a file and gives 75.
        QVERIFY(QDir().mkpath(target + QStringLiteral("/inside")));
        QCOMPARE(errorOf([&] { db::removeFile(target); }), 75);
    }

    void openErrors_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty name: no file at all
        QTest::addColumn<int>("error");
        // A null array stands for no file, while the array of the last row is empty but not null
        // and makes a file of zero bytes.
        QTest::newRow("missing") << QByteArray() << 3024;
        QTest::newRow("text file") << QByteArray("年\t組\n1\t2\n").repeated(200) << 3343;
        // SQLite by itself takes an empty file for a new database; here it has to be refused like
        // any other file that is no database.
        QTest::newRow("empty file") << QByteArray("") << 3343;
    }

    void openErrors()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, error);
        const QString path = m_dir->filePath(QStringLiteral("nerinchem.pro"));
        // isNull() and not isEmpty(), or the row with the empty file would be run without a file.
        if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        try {
            Database::open(path);
            QFAIL("opened");
        } catch (const Error &e) {
            QCOMPARE(e.number(), error);
            // The text has to name the file, so that the user can tell which one failed.
            QVERIFY2(e.text().contains(path), qPrintable(e.text()));
        }
        // A folder in place of a file has an error of its own.
        QCOMPARE(errorOf([&] { Database::open(m_dir->path()); }), 3044);
        if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), content); // left as it was
        }
        openDb();
        // The file exists by now, and create must not overwrite it.
        QCOMPARE(errorOf([&] { Database::create(m_path); }), 3204);
    }

    void transactionsBatchChanges()
    {
        auto database = openDb();
        database->beginTrans();
        addResults(*database, { { 31, 1, "a" }, { 31, 2, "b" } });
        database->rollback();
        // The rollback takes back both added rows.
        QCOMPARE(database->openRecordset(QStringLiteral("T_成績記録"))->recordCount(), 0);
        database->beginTrans();
        addResults(*database, { { 31, 1, "a" }, { 31, 2, "b" } });
        auto rs = database->openRecordset(QStringLiteral("T_成績記録"));
        rs->edit(); // inside a transaction the edit takes no lock of its own
        rs->setField(QStringLiteral("順位"), 1);
        rs->update();
        // A row read in the transaction and then changed through another
        // recordset of this connection is read again by edit().
        rs->moveNext();
        // Reads the second row into rs before it is changed through the other recordset.
        QCOMPARE(rs->field(QStringLiteral("得点")).toLong(), 2);
        auto same = database->openRecordset(QStringLiteral("T_成績記録"));
        // The last of two rows is the one rs stands on.
        same->moveLast();
        same->edit();
        same->setField(QStringLiteral("得点"), 20);
        same->update();
        // Has to fetch the row again: rs still holds the 2 it read, and the score is 20 by now.
        rs->edit();
        rs->setField(QStringLiteral("順位"), 2);
        rs->update();
        // 20 shows that setting the rank kept the change made through the other recordset.
        QCOMPARE(rs->field(QStringLiteral("得点")).toLong(), 20);
        rs->edit(); // an update that changes nothing
        rs->update();
        database->commitTrans();
        // The commit ended the transaction, so there is nothing left to commit or to roll back.
        QCOMPARE(errorOf([&] { database->commitTrans(); }), 3034);
        QCOMPARE(errorOf([&] { database->rollback(); }), 3034);
        // A connection of its own reads what was really written to the file, not the state of the
        // one that made the changes.
        auto reader = Database::open(m_path);
        auto check = reader->openRecordset(QStringLiteral("T_成績記録"));
        QCOMPARE(check->recordCount(), 2);
        QCOMPARE(check->field(QStringLiteral("順位")).toInteger(), qint16(1));
        check->moveNext();
        QCOMPARE(check->field(QStringLiteral("順位")).toInteger(), qint16(2));
        // Both changes to the second row have survived: rank 2 from rs and score 20 from the other
        // recordset.
        QCOMPARE(check->field(QStringLiteral("得点")).toLong(), 20);
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
