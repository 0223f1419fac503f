/*
 * Exercises the db layer through its public interface with Qt Test: recordsets, typed reads and
 * writes, stored queries, transactions, compaction, file replacement, and the Variant and date
 * conversions. init() gives each test run its own temporary directory and openDb() builds the
 * fixture there on demand, so no data passes from one test to the next. Many tests write through
 * one connection and check through a second one or a fresh recordset, which shows what was stored
 * rather than what a buffer holds. Expected failures are checked by number through errorOf(). A
 * test with a _data() companion runs once per row of its table.
 */
#include "db/Database.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using db::Database;
using db::Error;
using db::RecordsetType;
using db::Variant;

namespace {

// The results table starts empty and the player table holds one row; several tests count on
// exactly that. Declared types decide how a field reads back: SMALLINT as Integer, INTEGER as
// Long, FLOAT as Single, DOUBLE as Double. A TEXT NONEMPTY column refuses zero-length text but
// takes a blank or Null.
const char *const kSchema = R"(
CREATE TABLE "T_成績記録" (
  ProNo SMALLINT, "年" SMALLINT, "組" SMALLINT, "番" SMALLINT, "氏名" TEXT NONEMPTY,
  "得点" INTEGER, "順位" SMALLINT, "時間" TEXT, "日付" DATE, "ﾃｰﾌﾞﾙ名" TEXT, "割合" FLOAT, "値" DOUBLE);
CREATE TABLE "T_ﾌﾟﾚｲﾔｰ登録" ("年" SMALLINT, "組" SMALLINT, "番" SMALLINT, "氏名" TEXT NONEMPTY);
INSERT INTO "T_ﾌﾟﾚｲﾔｰ登録" VALUES (1, 2, 3, 'はじめ');
)";

// Runs f and returns the number of the db::Error it raised, 0 when none.
template <class F> int errorOf(F &&f)
{
    // An exception of another type passes through, so a test cannot mistake it for the expected
    // Error. The result of f is dropped, which lets a lambda hold nothing but the call that should
    // fail.
    try {
        f();
    } catch (const Error &error) {
        return error.number();
    }
    return 0;
}

} // namespace

// Lets Variant travel through addColumn() and QFETCH, which store values in Qt's meta-type system.
// The macro has to stand outside any namespace and before the first such use.
Q_DECLARE_METATYPE(Variant)

class TstDb : public QObject
{
    Q_OBJECT

private:
    // Owns the directory: destroying the object deletes it with all files the test made.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Just a path after init(); the file itself appears with the first openDb(). Tests that need a
    // second connection open this same path.
    QString m_path;

    // The fixture file, made at the first use in a test.
    std::unique_ptr<Database> openDb()
    {
        // A later call in the same test finds the file and reopens it with its changes intact;
        // kSchema is not run again. The tests work on the connection from open(), not on the one
        // that ran the schema.
        if (!QFile::exists(m_path))
            Database::create(m_path)->executeSql(QString::fromUtf8(kSchema));
        return Database::open(m_path);
    }
    // Appends results rows (unit, score, name) in this order.
    void addResults(Database &database, const QList<std::tuple<int, int, QString>> &rows)
    {
        // Each row needs its own addNew() and update() pair, since update() ends the pending row.
        // Fields not assigned here stay Null, which later checks on "順位" rely on.
        auto rs = database.openRecordset(QStringLiteral("T_成績記録"));
        for (const auto &[unit, score, name] : rows) {
            rs->addNew();
            rs->setField(QStringLiteral("ProNo"), unit);
            rs->setField(QStringLiteral("得点"), score);
            rs->setField(QStringLiteral("氏名"), name);
            rs->update();
        }
    }
    // Walks the whole recordset and leaves it at eof, so a caller must move before it reads a
    // field again. On an empty recordset moveFirst() raises 3021, so tests check for emptiness
    // without this helper.
    QStringList names(db::Recordset &rs)
    {
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.field(QStringLiteral("氏名")).toString();
        return out;
    }

private slots:
    void init()
    {
        // Qt Test calls init() before each test function and before each data row, so fixed file
        // names cannot collide between runs.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_path = m_dir->filePath(QStringLiteral("seiseki.dat"));
    }
    // By now the test function has returned, even after a failed QCOMPARE, so its local databases
    // and recordsets are gone before the directory is deleted.
    void cleanup() { m_dir.reset(); }

    void tableRecordsetStartsOnStoredFirstRow()
    {
        auto database = openDb();
        addResults(*database, { { 31, 5, "一" }, { 32, 9, "二" }, { 31, 7, "三" } });
        auto rs = database->openRecordset(QStringLiteral("T_成績記録"));
        // A table recordset knows its full count at once, without moveLast(). A dynaset starts at
        // 1, see recordCountAndMoves().
        QCOMPARE(rs->recordCount(), 3);
        QVERIFY(!rs->bof() && !rs->eof());
        QCOMPARE(rs->field(QStringLiteral("氏名")).toString(), QStringLiteral("一"));
        QCOMPARE(names(*rs), (QStringList { "一", "二", "三" }));
        QCOMPARE(rs->fieldNames().first(), QStringLiteral("ProNo"));
        QCOMPARE(rs->fieldNames().size(), 12);
        // names() left the recordset at eof, where a field read would raise 3021.
        rs->moveFirst();
        QCOMPARE(rs->field(QStringLiteral("proNO")).toInteger(), qint16(31)); // names ignore case
        QVERIFY(!database->tableNames().contains(QStringLiteral("_nc_querydefs")));
        // The exact list leaves no room for any further table, and its order is that of the CREATE
        // statements.
        QCOMPARE(database->tableNames(), (QStringList { "T_成績記録", "T_ﾌﾟﾚｲﾔｰ登録" }));
    }

    void storedOrderIsRowOrder()
    {
        // An index in another order must not change the stored order.
        auto database = openDb();
        // UNIQUE puts an index on "問題No". Reading along it would give a, b, c, while the inserted
        // order is c, a, b.
        database->executeSql(
            QStringLiteral("CREATE TABLE p (\"問題No\" SMALLINT NOT NULL UNIQUE, q TEXT);"
                           "INSERT INTO p VALUES (3, 'c'), (1, 'a'), (2, 'b');"));
        // The loop starts without moveFirst(), so it also shows that both types open on their
        // first row.
        for (const auto type : { RecordsetType::Table, RecordsetType::Dynaset }) {
            auto rs = database->openRecordset(QStringLiteral("p"), type);
            QStringList order;
            for (; !rs->eof(); rs->moveNext())
                order << rs->field(QStringLiteral("q")).toString();
            QCOMPARE(order, (QStringList { "c", "a", "b" }));
        }
    }

    void dynasetFilterAndSort()
    {
        auto database = openDb();
        addResults(*database,
            { { 31, 5, "a" }, { 32, 9, "b" }, { 31, 8, "c" }, { 31, 8, "d" }, { 31, 10, "e" } });
        auto all = database->openRecordset(QStringLiteral("T_成績記録"), RecordsetType::Dynaset);
        // Sort and filter are only noted on this recordset; they take effect in the one opened
        // from it. Unit 31 has the scores 5, 8, 8, 10, so descending order gives e, c, d, a, with
        // c before d because it was stored first.
        all->setSort(QStringLiteral("[得点] DESC "));
        all->setFilter(QStringLiteral("[ProNo] = 31"));
        auto unit = all->openRecordset();
        QCOMPARE(names(*unit), (QStringList { "e", "c", "d", "a" })); // ties in stored order
        // The source still shows all five rows in stored order: setting a filter or sort does not
        // change its own rows.
        QCOMPARE(names(*all), (QStringList { "a", "b", "c", "d", "e" }));

        // A recordset opened from a filtered one narrows its rows further.
        unit->setFilter(QStringLiteral("[得点] < 9"));
        // No sort was set on unit itself, yet the scores come as 8, 8, 5: the descending order
        // carries over from the recordset it was opened from, together with its restriction to
        // unit 31.
        auto low = unit->openRecordset();
        QCOMPARE(names(*low), (QStringList { "c", "d", "a" }));

        all->setFilter(QStringLiteral("[ProNo] = 7"));
        auto none = all->openRecordset();
        // Opening with no matching rows is not an error. Both ends being true at once marks the
        // empty recordset, and every move or read tried on it below raises 3021 instead of doing
        // nothing.
        QVERIFY(none->bof() && none->eof());
        QCOMPARE(none->recordCount(), 0);
        QCOMPARE(errorOf([&] { none->moveFirst(); }), 3021);
        QCOMPARE(errorOf([&] { none->moveLast(); }), 3021);
        QCOMPARE(errorOf([&] { none->field(QStringLiteral("氏名")); }), 3021);
    }

    // Each row strays from a plain bracketed-name expression in another way: a second statement,
    // either comment style, a bracket left open, a name in double quotes.
    void filterAndSortRefuseForeignText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("statement") << QStringLiteral("[ProNo] = 1; DROP TABLE x");
        QTest::newRow("line comment") << QStringLiteral("[ProNo] = 1 -- x");
        QTest::newRow("block comment") << QStringLiteral("[ProNo] = 1 /* x */");
        QTest::newRow("open bracket") << QStringLiteral("[ProNo = 1");
        // ProNo is a real column and the schema itself quotes names this way, so it is the quoting
        // that is refused here: in a filter or sort, names go in brackets.
        QTest::newRow("quoted name") << QStringLiteral("\"ProNo\" = 1");
    }
    void filterAndSortRefuseForeignText()
    {
        QFETCH(QString, text);
        auto database = openDb();
        auto rs = database->openRecordset(QStringLiteral("T_成績記録"), RecordsetType::Dynaset);
        // The refusal has to come from the setter itself, before any recordset is opened with the
        // text. Filter and sort are held to the same rule and the same number.
        QCOMPARE(errorOf([&] { rs->setFilter(text); }), 3001);
        QCOMPARE(errorOf([&] { rs->setSort(text); }), 3001);
        // Both fixture tables must still be there, with nothing added.
        QCOMPARE(database->tableNames().size(), 2);
    }

    void recordCountAndMoves()
    {
        auto database = openDb();
        addResults(*database, { { 31, 1, "a" }, { 31, 2, "b" }, { 31, 3, "c" } });
        auto rs = database->openRecordset(QStringLiteral("T_成績記録"), RecordsetType::Dynaset);
        QCOMPARE(rs->recordCount(), 1); // a dynaset counts the rows reached so far
        // Going to the last row reaches all three rows, which completes the count.
        rs->moveLast();
        QCOMPARE(rs->recordCount(), 3);
        QCOMPARE(rs->field(QStringLiteral("氏名")).toString(), QStringLiteral("c"));
        // One step past the last row is allowed and lands on eof. From there a further moveNext(),
        // a field read and edit() each raise 3021, because there is no current row.
        rs->moveNext();
        QVERIFY(rs->eof() && !rs->bof());
        QCOMPARE(errorOf([&] { rs->moveNext(); }), 3021);
        QCOMPARE(errorOf([&] { rs->field(QStringLiteral("氏名")); }), 3021);
        QCOMPARE(errorOf([&] { rs->edit(); }), 3021);
        // The front mirrors the end: one step before the first row gives bof, the next one raises
        // 3021.
        rs->moveFirst();
        rs->movePrevious();
        QVERIFY(rs->bof());
        QCOMPARE(errorOf([&] { rs->movePrevious(); }), 3021);
        // Moving back does not lower the count; rows once reached stay counted.
        QCOMPARE(rs->recordCount(), 3);
    }

    void fieldReadsTypedByDeclaration()
    {
        auto database = openDb();
        // Raw SQL, because setField() would refuse the zero-length text for "組" with 3421. In
        // column order the row holds ProNo 31, "年" 1, "組" '', "番" NULL, "氏名" 'x', "得点" 70000, "順位"
        // NULL, "時間" '', then the date with a time, "ﾃｰﾌﾞﾙ名" NULL, 0.5 and 0.1. The 70000 does not
        // fit 16 bits, so "得点" has to come back as Long.
        database->executeSql(QStringLiteral(
            "INSERT INTO \"T_成績記録\" VALUES (31, 1, '', NULL, 'x', 70000, NULL, '', "
            "'2026-12-20 08:30:00', NULL, 0.5, 0.1)"));
        auto rs = database->openRecordset(QStringLiteral("T_成績記録"));
        auto type = [&](const char *name) { return rs->field(QString::fromUtf8(name)).type(); };
        QCOMPARE(type("ProNo"), Variant::Type::Integer);
        QCOMPARE(type("得点"), Variant::Type::Long);
        QCOMPARE(rs->field(QStringLiteral("得点")).toLong(), 70000);
        QCOMPARE(type("割合"), Variant::Type::Single);
        QCOMPARE(type("値"), Variant::Type::Double);
        QCOMPARE(rs->field(QStringLiteral("値")).toDouble(), 0.1);
        QCOMPARE(type("日付"), Variant::Type::Date);
        // The stored text also carries 08:30:00; the date conversion drops the time of day.
        QCOMPARE(rs->field(QStringLiteral("日付")).toDate(), QDate(2026, 12, 20));
        // Empty fields read as Null; a zero-length text stays text.
        QCOMPARE(type("組"), Variant::Type::Null);
        QCOMPARE(type("番"), Variant::Type::Null);
        QCOMPARE(type("順位"), Variant::Type::Null);
        QCOMPARE(type("ﾃｰﾌﾞﾙ名"), Variant::Type::Null);
        QCOMPARE(type("時間"), Variant::Type::Text);
        // Reading a Null field is fine; the failure comes from turning it into a number. As text
        // the same Null becomes an empty string, as the next check shows.
        QCOMPARE(errorOf([&] { rs->field(QStringLiteral("順位")).toInteger(); }), 94);
        QCOMPARE(rs->field(QStringLiteral("ﾃｰﾌﾞﾙ名")).toString(), QString());
        const int unknown = errorOf([&] { rs->field(QStringLiteral("点数")); });
        QCOMPARE(unknown, 3265);
        // errorOf() keeps just the number, so the message needs a catch of its own. The check
        // above has already proved that this call raises, so the handler does run. The message has
        // to name the missing field.
        try {
            rs->field(QStringLiteral("点数"));
        } catch (const Error &error) {
            QVERIFY(error.text().contains(QStringLiteral("点数")));
        }
    }

    void editUpdateAndAddNew()
    {
        auto database = openDb();
        auto player = database->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"));
        // From here setField() works on a buffer that field() reads too, and update() stores it.
        // The text "3" becomes a SMALLINT on the way, and the blank passes the NONEMPTY rule.
        player->edit();
        player->setField(QStringLiteral("年"), "3");
        player->setField(QStringLiteral("氏名"), " ");
        QCOMPARE(player->field(QStringLiteral("年")).toInteger(), qint16(3)); // the edit buffer
        player->update();
        QCOMPARE(player->field(QStringLiteral("年")).toInteger(), qint16(3));
        player->close();

        // A connection of its own reads what was stored, not what the first one remembers. "組" was
        // not assigned and must still hold 2 from the fixture.
        auto other = Database::open(m_path);
        auto seen = other->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"));
        QCOMPARE(seen->recordCount(), 1);
        QCOMPARE(seen->field(QStringLiteral("年")).toInteger(), qint16(3));
        QCOMPARE(seen->field(QStringLiteral("組")).toInteger(), qint16(2));
        QCOMPARE(seen->field(QStringLiteral("氏名")).toString(), QStringLiteral(" "));

        // A new row goes to the end; the current row stays where it was.
        auto rs = database->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"), RecordsetType::Dynaset);
        rs->addNew();
        rs->setField(QStringLiteral("氏名"), "次");
        rs->update();
        QCOMPARE(rs->field(QStringLiteral("氏名")).toString(), QStringLiteral(" "));
        // The recordset had reached one row; the row added through it is counted too, although it
        // was not visited.
        QCOMPARE(rs->recordCount(), 2);
        rs->moveLast();
        QCOMPARE(rs->field(QStringLiteral("氏名")).toString(), QStringLiteral("次"));
        // "年" was not assigned in the new row, so it is Null rather than 0.
        QVERIFY(rs->field(QStringLiteral("年")).isNull());
    }

    void unfinishedChangesAreDropped_data()
    {
        // Selects how the pending change ends: 0 cancelUpdate(), 1 a move, 2 close(), 3 a refused
        // assignment followed by destroying the recordset.
        QTest::addColumn<int>("how");
        QTest::newRow("cancel") << 0;
        QTest::newRow("move") << 1;
        QTest::newRow("close") << 2;
        QTest::newRow("failed assignment") << 3;
    }
    void unfinishedChangesAreDropped()
    {
        QFETCH(int, how);
        auto database = openDb();
        // Both kinds of pending change go through the same ending on one database object, so the
        // second pass also starts after a dropped edit.
        for (const bool adding : { false, true }) {
            auto rs = database->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"));
            adding ? rs->addNew() : rs->edit();
            rs->setField(QStringLiteral("年"), 9);
            rs->setField(QStringLiteral("氏名"), "変更");
            switch (how) {
            case 0:
                rs->cancelUpdate();
                break;
            case 1:
                // The table has one row, so this move ends on the row it started from; the pending
                // change is dropped all the same.
                rs->moveFirst();
                break;
            case 2:
                rs->close();
                break;
            case 3:
                // The refused value leaves two good assignments pending. Destroying the recordset
                // must not store them. rs is null afterwards, which skips the update() check
                // below.
                QCOMPARE(errorOf([&] { rs->setField(QStringLiteral("組"), ""); }), 3421);
                rs.reset();
                break;
            }
            if (rs) {
                // After a cancel or a move the recordset still works but has nothing pending,
                // hence 3020. After close() the recordset itself is unusable, hence 3420.
                QCOMPARE(errorOf([&] { rs->update(); }), how == 2 ? 3420 : 3020);
            }
        }
        // Read through another connection: a count of 1 rules out a stored addNew(), and the
        // original values rule out a stored edit().
        auto reader = Database::open(m_path);
        auto check = reader->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"));
        QCOMPARE(check->recordCount(), 1);
        QCOMPARE(check->field(QStringLiteral("年")).toInteger(), qint16(1));
        QCOMPARE(check->field(QStringLiteral("氏名")).toString(), QStringLiteral("はじめ"));
    }

    // Each row assigns value to field. With error 0, stored is what must be read back; with
    // another number the assignment itself must fail and stored goes unused.
    void assignmentConverts_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<Variant>("value");
        QTest::addColumn<Variant>("stored"); // read back after update
        QTest::addColumn<int>("error");
        // A default-made Variant is Null. It serves both as a value to assign and as the filler in
        // rows that expect an error.
        const Variant none;
        QTest::newRow("smallint text") << "年" << Variant("3") << Variant::integer(3) << 0;
        QTest::newRow("smallint blanks") << "年" << Variant(" 3 ") << Variant::integer(3) << 0;
        QTest::newRow("smallint 3.0") << "年" << Variant("3.0") << Variant::integer(3) << 0;
        // Ties round to the even neighbour, so 2.5 becomes 2, not 3.
        QTest::newRow("smallint half even") << "年" << Variant(2.5) << Variant::integer(2) << 0;
        // Zero-length text is refused rather than read as 0 or Null. Null itself is accepted, see
        // the "smallint null" row.
        QTest::newRow("smallint empty") << "年" << Variant("") << none << 3421;
        QTest::newRow("smallint letters") << "年" << Variant("abc") << none << 3421;
        // The digit is the full-width form; it does not count as a number, though it looks like
        // one.
        QTest::newRow("smallint full-width") << "年" << Variant("３") << none << 3421;
        // One above the 16-bit maximum of 32767. An assignment reports this as 3421, while calling
        // toInteger() on too large a Variant raises 6.
        QTest::newRow("smallint too big") << "年" << Variant("32768") << none << 3421;
        QTest::newRow("smallint limit")
            << "順位" << Variant(-32768) << Variant::integer(-32768) << 0;
        QTest::newRow("smallint date") << "年" << Variant(QDate(2026, 1, 1)) << none << 3421;
        QTest::newRow("smallint null") << "年" << none << none << 0;
        QTest::newRow("long text") << "得点" << Variant("100000") << Variant(100000) << 0;
        QTest::newRow("long exponent") << "得点" << Variant("1e3") << Variant(1000) << 0;
        QTest::newRow("long empty") << "得点" << Variant("") << none << 3421;
        // The column holds single precision, so the expected value is 0.1f, which differs from the
        // double 0.1 in the next row.
        QTest::newRow("single") << "割合" << Variant("0.1") << Variant::single(0.1f) << 0;
        QTest::newRow("double") << "値" << Variant("0.1") << Variant(0.1) << 0;
        QTest::newRow("text number") << "時間" << Variant(5) << Variant("5") << 0;
        QTest::newRow("text empty") << "時間" << Variant("") << Variant("") << 0;
        // The NONEMPTY rule has a number of its own, 3315, apart from the 3421 of a failed
        // conversion. A blank and Null both pass.
        QTest::newRow("nonempty empty") << "氏名" << Variant("") << none << 3315;
        QTest::newRow("nonempty blank") << "氏名" << Variant(" ") << Variant(" ") << 0;
        QTest::newRow("nonempty null") << "氏名" << none << none << 0;
        QTest::newRow("date yy/m/d")
            << "日付" << Variant("26/12/20") << Variant(QDate(2026, 12, 20)) << 0;
        QTest::newRow("date yyyy/m/d")
            << "日付" << Variant("2026/1/5") << Variant(QDate(2026, 1, 5)) << 0;
        QTest::newRow("date iso") << "日付" << Variant("2026-01-05") << Variant(QDate(2026, 1, 5))
                                  << 0;
        QTest::newRow("date value")
            << "日付" << Variant(QDate(1999, 3, 1)) << Variant(QDate(1999, 3, 1)) << 0;
        QTest::newRow("date empty") << "日付" << Variant("") << none << 3421;
        // February has no 30th day; the date is refused, not carried over into March.
        QTest::newRow("date bad day") << "日付" << Variant("26/2/30") << none << 3421;
        // A number is not taken as a count of days, so 3 is no date.
        QTest::newRow("date number") << "日付" << Variant(3) << none << 3421;
    }
    void assignmentConverts()
    {
        QFETCH(QString, field);
        QFETCH(Variant, value);
        QFETCH(Variant, stored);
        QFETCH(int, error);
        auto database = openDb();
        auto rs = database->openRecordset(QStringLiteral("T_成績記録"));
        rs->addNew();
        rs->setField(QStringLiteral("ProNo"), 31);
        const int raised = errorOf([&] { rs->setField(field, value); });
        QCOMPARE(raised, error);
        // Nothing is stored in these cases: the pending row is dropped with the recordset. The
        // assignment is repeated to get at the message, which must name the field.
        if (error) {
            try {
                rs->setField(field, value);
            } catch (const Error &e) {
                QVERIFY2(e.text().contains(field), qPrintable(e.text()));
            }
            return;
        }
        rs->update();
        // The table was empty before, so the fresh recordset opens on the row just added.
        auto back = database->openRecordset(QStringLiteral("T_成績記録"));
        QCOMPARE(back->field(field), stored);
    }

    void assignmentNeedsEditAndKnownField()
    {
        auto database = openDb();
        auto rs = database->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"));
        // Without edit() or addNew() there is no buffer to write to, so both the assignment and
        // update() raise 3020.
        QCOMPARE(errorOf([&] { rs->setField(QStringLiteral("年"), 1); }), 3020);
        QCOMPARE(errorOf([&] { rs->update(); }), 3020);
        rs->edit();
        // Now that an edit is open, the unknown name is the one thing wrong, which gives 3265
        // instead of 3020.
        QCOMPARE(errorOf([&] { rs->setField(QStringLiteral("学年"), 1); }), 3265);
    }

    void optimisticUpdateDetectsOtherWriters()
    {
        auto database = openDb();
        addResults(*database, { { 31, 10, "a" }, { 31, 8, "b" } });
        auto other = Database::open(m_path);

        auto rs = database->openRecordset(QStringLiteral("T_成績記録"), RecordsetType::Dynaset);
        // Turns off the lock that edit() would otherwise hold until the change ends; lockEdits()
        // is true by default. The other connection can then write while this edit is open, which
        // is the situation under test.
        rs->setLockEdits(false);
        rs->edit();
        other->executeSql(
            QStringLiteral("UPDATE \"T_成績記録\" SET \"得点\" = 99 WHERE \"氏名\" = 'a'"));
        // The edit began with "得点" at 10 and the other connection has since made it 99. This edit
        // touches a different field, yet update() must still raise 3197: a change anywhere in the
        // row counts, not just in the assigned fields.
        rs->setField(QStringLiteral("順位"), 1);
        QCOMPARE(errorOf([&] { rs->update(); }), 3197);
        auto check = other->openRecordset(QStringLiteral("T_成績記録"));
        // The other writer's value stands and "順位" is still Null, so the failed update stored no
        // part of its change.
        QCOMPARE(check->field(QStringLiteral("得点")).toLong(), 99);
        QVERIFY(check->field(QStringLiteral("順位")).isNull());

        // A change to another row does not disturb this one.
        rs->edit();
        other->executeSql(
            QStringLiteral("UPDATE \"T_成績記録\" SET \"得点\" = 1 WHERE \"氏名\" = 'b'"));
        rs->setField(QStringLiteral("順位"), 1);
        rs->update();
        QCOMPARE(rs->field(QStringLiteral("順位")).toInteger(), qint16(1));
        // The 99 came from the other connection. The second edit() must have read the row again
        // after the conflict, or its update() would have failed once more.
        QCOMPARE(rs->field(QStringLiteral("得点")).toLong(), 99);

        rs->moveNext();
        rs->edit();
        other->executeSql(QStringLiteral("DELETE FROM \"T_成績記録\" WHERE \"氏名\" = 'b'"));
        rs->setField(QStringLiteral("順位"), 2);
        // A row that is gone gets 3167, as distinct from 3197 for a changed one. Reading a field
        // afterwards gives 3167 too, not the old values.
        QCOMPARE(errorOf([&] { rs->update(); }), 3167);
        QCOMPARE(errorOf([&] { rs->field(QStringLiteral("氏名")); }), 3167);
    }

    void pessimisticEditReleasesItsLock()
    {
        auto database = openDb();
        auto other = Database::open(m_path);
        auto rs = database->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"));
        QVERIFY(rs->lockEdits());
        // Takes the lock and gives it up at once through cancelUpdate(). The other connection's
        // UPDATE right after shows the release: a lock still held would stand in its way.
        rs->edit();
        rs->cancelUpdate();
        other->executeSql(QStringLiteral("UPDATE \"T_ﾌﾟﾚｲﾔｰ登録\" SET \"組\" = 5"));
        rs->edit(); // reads the row afresh
        QCOMPARE(rs->field(QStringLiteral("組")).toInteger(), qint16(5));
        rs->setField(QStringLiteral("番"), 7);
        // update() has to release the lock as well, which the next write by the other connection
        // puts to the test.
        rs->update();
        other->executeSql(QStringLiteral("UPDATE \"T_ﾌﾟﾚｲﾔｰ登録\" SET \"年\" = 4"));
        auto check = other->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"));
        // Both writes must survive: 7 came through the recordset, 4 from the other connection
        // afterwards.
        QCOMPARE(check->field(QStringLiteral("番")).toInteger(), qint16(7));
        QCOMPARE(check->field(QStringLiteral("年")).toInteger(), qint16(4));
    }

    void storedQueries()
    {
        auto database = openDb();
        addResults(*database, { { 31, 5, "a" }, { 32, 9, "b" }, { 31, 8, "c" } });
        // Sets the time text and the date on all three rows, so the query below has something to
        // show in those columns.
        database->executeSql(
            QStringLiteral("UPDATE \"T_成績記録\" SET \"時間\" = '3分', \"日付\" = '2026-12-20'"));
        QCOMPARE(database->queryDefCount(), 0);
        const QString best = QStringLiteral(
            "SELECT [得点], [氏名], [時間] AS [学習時間], [日付] AS [実 施 日] FROM [T_成績記録] "
            "WHERE [ProNo] = 31 ORDER BY [得点] DESC");
        // Queries are listed in the order of creation, so this one has index 0 and the next index
        // 1; an index past the end raises 3265.
        database->createQueryDef(QStringLiteral("Q_成績ﾗﾝｷﾝｸﾞ7"), best);
        database->createQueryDef(QStringLiteral("YQ成績記録初期化"),
            QStringLiteral("DELETE FROM [T_成績記録] WHERE [ProNo] = 32"));
        QCOMPARE(database->queryDefCount(), 2);
        QCOMPARE(database->queryDefName(0), QStringLiteral("Q_成績ﾗﾝｷﾝｸﾞ7"));
        QCOMPARE(database->queryDefName(1), QStringLiteral("YQ成績記録初期化"));
        QCOMPARE(errorOf([&] { database->queryDefName(2); }), 3265);
        QCOMPARE(database->queryDefSql(QStringLiteral("Q_成績ﾗﾝｷﾝｸﾞ7")), best);
        // A taken name is refused with 3012 whether it belongs to a query or, as in the next
        // check, to a table. openRecordset() takes either kind of name, so the two must not
        // overlap.
        QCOMPARE(errorOf([&] {
            database->createQueryDef(
                QStringLiteral("YQ成績記録初期化"), QStringLiteral("SELECT 1"));
        }),
            3012);
        QCOMPARE(errorOf([&] {
            database->createQueryDef(QStringLiteral("T_成績記録"), QStringLiteral("SELECT 1"));
        }),
            3012);
        // The text is checked when the query is created, not at first use: a misspelt statement
        // fails here, and so does a text with two statements. The exact number is left open.
        QVERIFY(errorOf([&] {
            database->createQueryDef(QStringLiteral("bad"), QStringLiteral("SELEC x"));
        }) != 0);
        QVERIFY(errorOf([&] {
            database->createQueryDef(
                QStringLiteral("two"), QStringLiteral("SELECT 1; DELETE FROM [T_成績記録]"));
        }) != 0);
        // None of the four refused definitions left an entry behind.
        QCOMPARE(database->queryDefCount(), 2);

        // Stored at once: a second connection sees them.
        auto other = Database::open(m_path);
        QCOMPARE(other->queryDefCount(), 2);

        // A stored query opens by name like a table. Its field names are the aliases, including
        // the one with blanks in it.
        auto rs = other->openRecordset(QStringLiteral("Q_成績ﾗﾝｷﾝｸﾞ7"));
        QCOMPARE(rs->fieldNames(), (QStringList { "得点", "氏名", "学習時間", "実 施 日" }));
        // Visits all rows first, so the count does not depend on how many have been reached.
        rs->moveLast();
        QCOMPARE(rs->recordCount(), 2);
        rs->moveFirst();
        // Unit 31 has the scores 5 and 8; in descending order c with 8 comes first.
        QCOMPARE(rs->field(QStringLiteral("氏名")).toString(), QStringLiteral("c"));
        QCOMPARE(rs->field(QStringLiteral("実 施 日")).toDate(), QDate(2026, 12, 20));
        QCOMPARE(rs->field(QStringLiteral("学習時間")).toString(), QStringLiteral("3分"));
        // The rows of this query can be read but not changed: edit() and addNew() both raise 3027.
        // A filter still works and may use the query's own fields, as below.
        QCOMPARE(errorOf([&] { rs->edit(); }), 3027);
        QCOMPARE(errorOf([&] { rs->addNew(); }), 3027);
        rs->setFilter(QStringLiteral("[得点] < 6"));
        auto low = rs->openRecordset();
        QCOMPARE(low->field(QStringLiteral("氏名")).toString(), QStringLiteral("a"));

        // execute() is for stored queries that change data. A SELECT raises 3065 and an unknown
        // name 3078; in return, opening a DELETE query as a recordset raises 3219.
        QCOMPARE(errorOf([&] { database->execute(QStringLiteral("Q_成績ﾗﾝｷﾝｸﾞ7")); }), 3065);
        QCOMPARE(errorOf([&] { database->execute(QStringLiteral("none")); }), 3078);
        QCOMPARE(errorOf([&] { database->openRecordset(QStringLiteral("none")); }), 3078);
        QCOMPARE(
            errorOf([&] { database->openRecordset(QStringLiteral("YQ成績記録初期化")); }), 3219);
        // rs and low are still open on the other connection at this point, and the delete has to
        // get through regardless. It removes b, the one row of unit 32.
        database->execute(QStringLiteral("YQ成績記録初期化"));
        auto left = database->openRecordset(QStringLiteral("T_成績記録"));
        QCOMPARE(names(*left), (QStringList { "a", "c" }));

        database->deleteQueryDef(QStringLiteral("YQ成績記録初期化"));
        // Once deleted, the name is unknown to both deleteQueryDef() and queryDefSql(), which
        // raise 3265.
        QCOMPARE(
            errorOf([&] { database->deleteQueryDef(QStringLiteral("YQ成績記録初期化")); }), 3265);
        QCOMPARE(errorOf([&] { database->queryDefSql(QStringLiteral("YQ成績記録初期化")); }), 3265);
        QCOMPARE(database->queryDefCount(), 1);
        QCOMPARE(other->queryDefName(0), QStringLiteral("Q_成績ﾗﾝｷﾝｸﾞ7"));
        // Names are compared exactly.
        QCOMPARE(errorOf([&] { database->queryDefSql(QStringLiteral("q_成績ﾗﾝｷﾝｸﾞ7")); }), 3265);
    }

    void compactionKeepsEverything()
    {
        {
            // The inner block closes the connection before the file is compacted. Deleting b
            // leaves a gap between a and c, so the copy can be checked for keeping the order of
            // the remaining rows.
            auto database = openDb();
            addResults(*database, { { 31, 5, "a" }, { 32, 9, "b" }, { 31, 8, "c" } });
            database->executeSql(QStringLiteral("DELETE FROM \"T_成績記録\" WHERE \"氏名\" = 'b'"));
            database->createQueryDef(QStringLiteral("Q_成績の印刷"),
                QStringLiteral("SELECT DISTINCT [氏名] FROM [T_成績記録]"));
        }
        const QString copy = m_dir->filePath(QStringLiteral("s_bak.mdb"));
        db::compactDatabase(m_path, copy);
        // Compaction writes a second file and leaves the source in place.
        QVERIFY(QFile::exists(m_path));

        auto database = Database::open(copy);
        QCOMPARE(database->tableNames(), (QStringList { "T_成績記録", "T_ﾌﾟﾚｲﾔｰ登録" }));
        auto results = database->openRecordset(QStringLiteral("T_成績記録"));
        QCOMPARE(names(*results), (QStringList { "a", "c" }));
        auto player = database->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"));
        QCOMPARE(player->field(QStringLiteral("氏名")).toString(), QStringLiteral("はじめ"));
        QCOMPARE(database->queryDefCount(), 1);
        QCOMPARE(database->queryDefName(0), QStringLiteral("Q_成績の印刷"));
        // The query must still run in the copy, not merely be listed there. Two different names
        // remain, so DISTINCT yields 2 rows.
        auto printed = database->openRecordset(QStringLiteral("Q_成績の印刷"));
        printed->moveLast();
        QCOMPARE(printed->recordCount(), 2);

        // An existing target is refused with 3204 rather than overwritten; here it is the copy
        // made above.
        QCOMPARE(errorOf([&] { db::compactDatabase(m_path, copy); }), 3204);
        QCOMPARE(errorOf([&] {
            db::compactDatabase(
                m_dir->filePath(QStringLiteral("none")), m_dir->filePath(QStringLiteral("new")));
        }),
            3024);
        // When the source is missing, no empty target may be left behind.
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("new"))));
    }

    void fileReplacementAndIntegrity()
    {
        {
            // The block ends the connection before the file is used as the source of a
            // replacement.
            auto database = openDb();
            addResults(*database, { { 31, 5, "a" } });
        }
        const QString target = m_dir->filePath(QStringLiteral("target.dat"));
        auto write = [](const QString &path, const QByteArray &bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        // Three bytes of text are no database, so this also supplies the damaged file for the
        // isIntact() check below. A missing file counts as not intact too, without an error.
        write(target, "old");
        // Group write access is unlike what a newly made file usually gets, so a replacement that
        // lost the target's permissions would show.
        const auto shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
            | QFile::WriteGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(target, shared));
        QVERIFY(!db::isIntact(target));
        QVERIFY(!db::isIntact(m_dir->filePath(QStringLiteral("none"))));
        QVERIFY(db::isIntact(m_path));

        db::replaceFile(m_path, target);
        QVERIFY(db::isIntact(target));
        // permissions() also reports the rights of the user running the test. They are masked off
        // because shared does not name them.
        QCOMPARE(QFile::permissions(target) & ~(QFile::ReadUser | QFile::WriteUser), shared);
        auto copy = Database::open(target);
        QCOMPARE(names(*copy->openRecordset(QStringLiteral("T_成績記録"))), QStringList { "a" });
        // Ends the connection before the bytes of the file are compared and the file is removed.
        copy->close();
        // No partial file may remain next to the target after a successful replacement.
        QVERIFY(!QFile::exists(target + QStringLiteral(".part")));

        // A failed replacement leaves the target as it was.
        const QByteArray before = [&] {
            QFile f(target);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        // The source is missing, so 3024 is raised; the bytes compared below show that the old
        // target was not touched first.
        QCOMPARE(errorOf([&] { db::replaceFile(m_dir->filePath(QStringLiteral("none")), target); }),
            3024);
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);

        db::removeFile(target);
        QVERIFY(!QFile::exists(target));
        // Removing a file that is already gone is no error.
        db::removeFile(target);
        // Puts a directory with content at the same path. It cannot be removed as a file, which
        // must be reported as 75 and not passed over like a missing file.
        QVERIFY(QDir().mkpath(target + QStringLiteral("/inside")));
        QCOMPARE(errorOf([&] { db::removeFile(target); }), 75);
    }

    void twoDigitYearWindow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("currentYear");
        QTest::addColumn<QDate>("expected"); // invalid: not a date
        QTest::newRow("this year") << "26/12/20" << 2026 << QDate(2026, 12, 20);
        QTest::newRow("last century") << "99/1/1" << 2026 << QDate(1999, 1, 1);
        // The window runs from 50 years before the current year to 49 after it. For 2026 that is
        // 1976 to 2075, so 76 becomes 1976 and 75 becomes 2075. For 2060 it is 2010 to 2109, and
        // 99 becomes 2099.
        QTest::newRow("window start") << "76/1/1" << 2026 << QDate(1976, 1, 1);
        QTest::newRow("window end") << "75/1/1" << 2026 << QDate(2075, 1, 1);
        QTest::newRow("window moves") << "99/1/1" << 2060 << QDate(2099, 1, 1);
        QTest::newRow("one digit") << "5/3/4" << 2026 << QDate(2005, 3, 4);
        QTest::newRow("leading zeros") << "26/01/05" << 2026 << QDate(2026, 1, 5);
        // 2000 was a leap year, so the day exists. 2026 is not one, and its 29 February is refused
        // below.
        QTest::newRow("leap day") << "00/2/29" << 2026 << QDate(2000, 2, 29);
        QTest::newRow("four digits") << "1999/12/31" << 2026 << QDate(1999, 12, 31);
        QTest::newRow("iso with time") << "2026-12-20 08:30:00" << 2026 << QDate(2026, 12, 20);
        QTest::newRow("blanks") << " 26/12/20 " << 2026 << QDate(2026, 12, 20);
        QTest::newRow("no such day") << "2026/2/29" << 2026 << QDate();
        QTest::newRow("no year") << "12/20" << 2026 << QDate();
        // A year has one, two or four digits in the accepted rows; three are refused rather than
        // guessed at.
        QTest::newRow("three digits") << "126/1/1" << 2026 << QDate();
        // The date part is fine, but hour 25 does not exist and spoils the whole text. A valid
        // time is accepted and dropped.
        QTest::newRow("bad time") << "2026-12-20 25:00" << 2026 << QDate();
        QTest::newRow("words") << "today" << 2026 << QDate();
    }
    void twoDigitYearWindow()
    {
        QFETCH(QString, text);
        QFETCH(int, currentYear);
        QFETCH(QDate, expected);
        // The current year is passed in, so the results do not depend on the day the test runs.
        const auto date = db::parseDateText(text, currentYear);
        // An invalid QDate in the table stands for "no result", so presence is compared first and
        // the value only when there is one.
        QCOMPARE(date.has_value(), expected.isValid());
        if (date)
            QCOMPARE(*date, expected);
    }

    // Null is no number and no date: every conversion but the text one is an invalid use of it.
    void variantNullIsInvalidUse()
    {
        const Variant null;
        QCOMPARE(errorOf([&] { null.toDouble(); }), 94);
        QCOMPARE(errorOf([&] { null.toSingle(); }), 94);
        QCOMPARE(errorOf([&] { null.toInteger(); }), 94);
        QCOMPARE(errorOf([&] { null.toLong(); }), 94);
        QCOMPARE(errorOf([&] { null.toDate(); }), 94);
        try {
            null.toInteger();
        } catch (const Error &e) {
            QCOMPARE(e.text(), QStringLiteral("Null の使い方が不正です。"));
        }
        QCOMPARE(null.toString(), QString());
    }

    void variantConversions_data()
    {
        QTest::addColumn<Variant>("value");
        QTest::addColumn<double>("asDouble"); // NaN: raises type mismatch (13)
        const double bad = qQNaN();
        QTest::newRow("integer text") << Variant("3") << 3.0;
        QTest::newRow("3.0") << Variant("3.0") << 3.0;
        QTest::newRow("0.1") << Variant("0.1") << 0.1;
        QTest::newRow("blanks") << Variant("  12 ") << 12.0;
        QTest::newRow("exponent") << Variant("1e3") << 1000.0;
        QTest::newRow("sign") << Variant("-2.5") << -2.5;
        QTest::newRow("leading point") << Variant(".5") << 0.5;
        QTest::newRow("trailing point") << Variant("3.") << 3.0;
        QTest::newRow("empty") << Variant("") << bad;
        QTest::newRow("blank") << Variant(" ") << bad;
        QTest::newRow("letters") << Variant("3a") << bad;
        QTest::newRow("full-width") << Variant("１２") << bad;
        // The comma is not read as a decimal point, nor is it skipped as a separator.
        QTest::newRow("comma") << Variant("1,5") << bad;
        QTest::newRow("date") << Variant(QDate(2026, 1, 1)) << bad;
        QTest::newRow("long") << Variant(7) << 7.0;
        QTest::newRow("single") << Variant::single(0.5f) << 0.5;
    }
    void variantConversions()
    {
        QFETCH(Variant, value);
        QFETCH(double, asDouble);
        // NaN is unequal even to itself, so the marker has to be tested with qIsNaN(). Text that
        // is no number raises 13, unlike Null, which raises 94.
        if (qIsNaN(asDouble)) {
            QCOMPARE(errorOf([&] { value.toDouble(); }), 13);
            QCOMPARE(errorOf([&] { value.toSingle(); }), 13);
            QCOMPARE(errorOf([&] { value.toInteger(); }), 13);
            try {
                value.toDouble();
            } catch (const Error &error) {
                QCOMPARE(error.text(), QStringLiteral("型が一致しません。"));
            }
        } else {
            QCOMPARE(value.toDouble(), asDouble);
            // The single value must be the double rounded to float. For 0.1 the two differ, so
            // comparing with the double itself would fail.
            QCOMPARE(value.toSingle(), float(asDouble));
        }
    }

    void variantWholeNumbersAndText()
    {
        // Ties go to the even neighbour in both directions: 2.5 gives 2, 3.5 gives 4 and -1.5
        // gives -2.
        QCOMPARE(Variant(2.5).toInteger(), qint16(2));
        QCOMPARE(Variant(3.5).toInteger(), qint16(4));
        QCOMPARE(Variant("-1.5").toLong(), -2);
        // 40000 is above 32767, the 16-bit maximum, and 3e9 is above 2147483647, the 32-bit one.
        // Both raise 6 instead of wrapping round.
        QCOMPARE(errorOf([] { Variant(40000).toInteger(); }), 6);
        QCOMPARE(errorOf([] { Variant(3e9).toLong(); }), 6);
        // Widened to double, 0.1f is about 0.1000000015. The text must come from the single value,
        // so that those extra digits do not appear.
        QCOMPARE(Variant::single(0.1f).toString(), QStringLiteral("0.1"));
        QCOMPARE(Variant(3.0).toString(), QStringLiteral("3"));
        QCOMPARE(Variant(0.1).toString(), QStringLiteral("0.1"));
        QCOMPARE(Variant::integer(-7).toString(), QStringLiteral("-7"));
        QCOMPARE(Variant(QDate(2026, 1, 5)).toString(), QStringLiteral("2026/01/05"));
        QCOMPARE(Variant().toString(), QString());
        QCOMPARE(Variant("26/12/20").toDate(), QDate(2026, 12, 20));
        QCOMPARE(errorOf([] { Variant("x").toDate(); }), 13);
        // Single precision: numbers that differ only beyond it are equal.
        QCOMPARE(Variant("0.1000000001").toSingle(), Variant(0.1).toSingle());
    }

    void openErrors_data()
    {
        // A null QByteArray means no file is written, while QByteArray("") is empty but not null
        // and makes a file of zero bytes. The test tells them apart with isNull().
        QTest::addColumn<QByteArray>("content"); // empty name: no file at all
        QTest::addColumn<int>("error");
        QTest::newRow("missing") << QByteArray() << 3024;
        // Twelve bytes repeated 200 times make 2400, so the file is refused for its content and
        // not for being nearly empty.
        QTest::newRow("text file") << QByteArray("年\t組\n1\t2\n").repeated(200) << 3343;
        // An existing file of zero bytes is refused as well; open() must not take it for a new
        // database.
        QTest::newRow("empty file") << QByteArray("") << 3343;
    }
    void openErrors()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, error);
        const QString path = m_dir->filePath(QStringLiteral("nerinchem.pro"));
        if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        try {
            Database::open(path);
            // Reached when open() raises nothing; without it a wrongly accepted file would pass
            // unnoticed.
            QFAIL("opened");
        } catch (const Error &e) {
            QCOMPARE(e.number(), error);
            QVERIFY2(e.text().contains(path), qPrintable(e.text()));
        }
        // A directory has a number of its own, 3044, apart from a missing file.
        QCOMPARE(errorOf([&] { Database::open(m_dir->path()); }), 3044);
        if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), content); // left as it was
        }
        // Makes the fixture file, so that create() then meets an existing path and must refuse it
        // with 3204.
        openDb();
        QCOMPARE(errorOf([&] { Database::create(m_path); }), 3204);
    }

    void closingInvalidatesRecordsets()
    {
        auto database = openDb();
        auto rs = database->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"));
        // Leaves an edit pending on purpose, so that closing the database has to deal with it.
        rs->edit();
        database->close();
        // A second close() must do nothing. Closing the recordset further down, after its
        // database, must not raise either.
        database->close();
        QVERIFY(!database->isOpen());
        QCOMPARE(errorOf([&] { rs->field(QStringLiteral("年")); }), 3420);
        QCOMPARE(errorOf([&] { rs->moveFirst(); }), 3420);
        QCOMPARE(errorOf([&] { database->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録")); }), 3420);
        QCOMPARE(errorOf([&] { database->queryDefCount(); }), 3420);
        rs->close();

        auto again = openDb();
        auto outliving = again->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"));
        // Destroys the database while a recordset made from it lives on. The recordset has to
        // notice this and raise 3420, even for a plain eof().
        again.reset();
        QCOMPARE(errorOf([&] { outliving->eof(); }), 3420);
        // The edit in progress at the close held no lock: the file is free.
        openDb()->executeSql(QStringLiteral("UPDATE \"T_ﾌﾟﾚｲﾔｰ登録\" SET \"年\" = 2"));
    }

    void transactionsBatchChanges()
    {
        auto database = openDb();
        database->beginTrans();
        addResults(*database, { { 31, 1, "a" }, { 31, 2, "b" } });
        database->rollback();
        // Both rows were complete, with update() called, and the rollback still removes them. A
        // table recordset counts in full, so 0 means that no row is left.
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
        QCOMPARE(rs->field(QStringLiteral("得点")).toLong(), 2);
        auto same = database->openRecordset(QStringLiteral("T_成績記録"));
        // Goes to b, the row that rs is on as well; both recordsets belong to the same connection.
        same->moveLast();
        same->edit();
        same->setField(QStringLiteral("得点"), 20);
        same->update();
        rs->edit();
        rs->setField(QStringLiteral("順位"), 2);
        rs->update();
        // The 20 written through the other recordset must survive. An edit built on the old row
        // would have failed or put the 2 back.
        QCOMPARE(rs->field(QStringLiteral("得点")).toLong(), 20);
        rs->edit(); // an update that changes nothing
        rs->update();
        database->commitTrans();
        // The commit ended the transaction, so a second commit and a rollback both find none open
        // and raise 3034.
        QCOMPARE(errorOf([&] { database->commitTrans(); }), 3034);
        QCOMPARE(errorOf([&] { database->rollback(); }), 3034);
        // Another connection sees the changes of both recordsets once they are committed: "順位"
        // from rs and "得点" from same.
        auto reader = Database::open(m_path);
        auto check = reader->openRecordset(QStringLiteral("T_成績記録"));
        QCOMPARE(check->recordCount(), 2);
        QCOMPARE(check->field(QStringLiteral("順位")).toInteger(), qint16(1));
        check->moveNext();
        QCOMPARE(check->field(QStringLiteral("順位")).toInteger(), qint16(2));
        QCOMPARE(check->field(QStringLiteral("得点")).toLong(), 20);
    }
};

// Runs the tests without a GUI application object. The moc output is included below because the
// class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TstDb)
#include "tst_db.moc"
