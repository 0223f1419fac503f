// Recordsets of the database engine: order, filters and sorts, moves, typed fields, editing and
// locking.
#include "DbFixture.h"

using db::Database;
using db::Error;
using db::RecordsetType;
using db::Variant;

// Lets a Variant serve as a column of test data and be fetched again with QFETCH.
Q_DECLARE_METATYPE(Variant)

class TestRecordset : public QObject, protected DbFixture
{
    Q_OBJECT

private slots:
    void init() { makeFolder(); }
    // The databases are local to each test and already closed when this runs, so no open file
    // stands in the way of dropping the folder.
    void cleanup() { m_dir.reset(); }

    void tableRecordsetStartsOnStoredFirstRow()
    {
        auto database = openDb();
        addResults(*database, { { 31, 5, "一" }, { 32, 9, "二" }, { 31, 7, "三" } });
        auto rs = database->openRecordset(QStringLiteral("T_成績記録"));
        // A table recordset knows its full count without a move, unlike a dynaset, which counts
        // only the rows it has reached.
        QCOMPARE(rs->recordCount(), 3);
        QVERIFY(!rs->bof() && !rs->eof());
        QCOMPARE(rs->field(QStringLiteral("氏名")).toString(), QStringLiteral("一"));
        QCOMPARE(names(*rs), (QStringList { "一", "二", "三" }));
        QCOMPARE(rs->fieldNames().first(), QStringLiteral("ProNo"));
        QCOMPARE(rs->fieldNames().size(), 12);
        rs->moveFirst();
        QCOMPARE(rs->field(QStringLiteral("proNO")).toInteger(), qint16(31)); // names ignore case
        // The engine keeps its stored queries in a table of its own, which must not appear among
        // the user's tables.
        QVERIFY(!database->tableNames().contains(QStringLiteral("_nc_querydefs")));
        QCOMPARE(database->tableNames(), (QStringList { "T_成績記録", "T_ﾌﾟﾚｲﾔｰ登録" }));
    }

    void tableRecordsetCountsBeforeItMoves()
    {
        // The count that comes before any move agrees with the rows the moves then find, also
        // with a row added in between; a filtered recordset opened from it sees the new row.
        auto database = openDb();
        addResults(*database, { { 31, 5, "一" }, { 32, 9, "二" } });
        auto rs = database->openRecordset(QStringLiteral("T_成績記録"));
        QCOMPARE(rs->recordCount(), 2);
        // A second recordset on the same database adds the row. The count of the first one must
        // follow without being reopened.
        auto other = database->openRecordset(QStringLiteral("T_成績記録"));
        other->addNew();
        other->setField(QStringLiteral("ProNo"), 31);
        other->setField(QStringLiteral("氏名"), "三");
        other->update();
        QCOMPARE(rs->recordCount(), 3);
        rs->addNew();
        rs->setField(QStringLiteral("ProNo"), 33);
        rs->setField(QStringLiteral("氏名"), "四");
        rs->update();
        QCOMPARE(rs->recordCount(), 4);
        rs->moveLast();
        QCOMPARE(rs->field(QStringLiteral("氏名")).toString(), QStringLiteral("四"));
        QCOMPARE(names(*rs), (QStringList { "一", "二", "三", "四" }));
        QCOMPARE(rs->recordCount(), 4);
        // The filter leaves this recordset's own rows alone and takes effect in the recordset
        // opened from it.
        rs->setFilter(QStringLiteral("[ProNo] = 31"));
        auto some = rs->openRecordset();
        QCOMPARE(names(*some), (QStringList { "一", "三" }));
    }

    void storedOrderIsRowOrder()
    {
        // An index in another order must not change the stored order.
        auto database = openDb();
        // The unique column brings an index that runs 1, 2, 3, while the rows are stored as 3, 1,
        // 2. Reading along the index would give a, b, c.
        database->executeSql(
            QStringLiteral("CREATE TABLE p (\"問題No\" SMALLINT NOT NULL UNIQUE, q TEXT);"
                           "INSERT INTO p VALUES (3, 'c'), (1, 'a'), (2, 'b');"));
        // Both types are tested because each must keep the stored order when no sort is set.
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
        // Sort and filter are only noted here. They shape the recordset opened next, while this
        // one goes on showing its five rows in stored order.
        all->setSort(QStringLiteral("[得点] DESC "));
        all->setFilter(QStringLiteral("[ProNo] = 31"));
        auto unit = all->openRecordset();
        // Unit 31 has the scores 5, 8, 8 and 10. Descending, that is e with 10, then c and d with
        // 8, then a with 5.
        QCOMPARE(names(*unit), (QStringList { "e", "c", "d", "a" })); // ties in stored order
        QCOMPARE(names(*all), (QStringList { "a", "b", "c", "d", "e" }));

        // A recordset opened from a filtered one narrows its rows further.
        unit->setFilter(QStringLiteral("[得点] < 9"));
        // Only e with 10 falls out. The order c, d, a shows that the sort is inherited as well as
        // the filter.
        auto low = unit->openRecordset();
        QCOMPARE(names(*low), (QStringList { "c", "d", "a" }));

        // A new filter replaces the previous one on the same recordset instead of adding to it.
        all->setFilter(QStringLiteral("[ProNo] = 7"));
        auto none = all->openRecordset();
        // An empty recordset is at both ends at once. Moving to a row or reading a field then
        // raises 3021, so callers have to check eof first.
        QVERIFY(none->bof() && none->eof());
        QCOMPARE(none->recordCount(), 0);
        QCOMPARE(errorOf([&] { none->moveFirst(); }), 3021);
        QCOMPARE(errorOf([&] { none->moveLast(); }), 3021);
        QCOMPARE(errorOf([&] { none->field(QStringLiteral("氏名")); }), 3021);
    }

    void filterAndSortRefuseForeignText_data()
    {
        // Each text is given to both the filter and the sort, which have to refuse it alike.
        QTest::addColumn<QString>("text");
        QTest::newRow("statement") << QStringLiteral("[ProNo] = 1; DROP TABLE x");
        QTest::newRow("line comment") << QStringLiteral("[ProNo] = 1 -- x");
        QTest::newRow("block comment") << QStringLiteral("[ProNo] = 1 /* x */");
        QTest::newRow("open bracket") << QStringLiteral("[ProNo = 1");
        // Field names are accepted in square brackets only, so a name in double quotes is refused
        // too.
        QTest::newRow("quoted name") << QStringLiteral("\"ProNo\" = 1");
    }

    void filterAndSortRefuseForeignText()
    {
        QFETCH(QString, text);
        auto database = openDb();
        auto rs = database->openRecordset(QStringLiteral("T_成績記録"), RecordsetType::Dynaset);
        // The refusal comes at the assignment itself and not only when a recordset is opened with
        // the text.
        QCOMPARE(errorOf([&] { rs->setFilter(text); }), 3001);
        QCOMPARE(errorOf([&] { rs->setSort(text); }), 3001);
        QCOMPARE(database->tableNames().size(), 2);
    }

    void recordCountAndMoves()
    {
        auto database = openDb();
        addResults(*database, { { 31, 1, "a" }, { 31, 2, "b" }, { 31, 3, "c" } });
        auto rs = database->openRecordset(QStringLiteral("T_成績記録"), RecordsetType::Dynaset);
        QCOMPARE(rs->recordCount(), 1); // a dynaset counts the rows reached so far
        // Going to the last row reaches the rows before it as well, so the count becomes complete
        // and stays so after later moves.
        rs->moveLast();
        QCOMPARE(rs->recordCount(), 3);
        QCOMPARE(rs->field(QStringLiteral("氏名")).toString(), QStringLiteral("c"));
        // One step past the last row is allowed and sets eof. Only a further step raises 3021,
        // which is what lets a loop end on eof.
        rs->moveNext();
        QVERIFY(rs->eof() && !rs->bof());
        QCOMPARE(errorOf([&] { rs->moveNext(); }), 3021);
        QCOMPARE(errorOf([&] { rs->field(QStringLiteral("氏名")); }), 3021);
        QCOMPARE(errorOf([&] { rs->edit(); }), 3021);
        rs->moveFirst();
        // The same holds at the front: one step before the first row sets bof and the next one
        // fails.
        rs->movePrevious();
        QVERIFY(rs->bof());
        QCOMPARE(errorOf([&] { rs->movePrevious(); }), 3021);
        QCOMPARE(rs->recordCount(), 3);
    }

    void fieldReadsTypedByDeclaration()
    {
        auto database = openDb();
        // The values follow the column order. 組 gets a zero-length text and 番 a Null, and both
        // read as Null because they are number fields, while 時間 is a text field and keeps its
        // empty text.
        database->executeSql(QStringLiteral(
            "INSERT INTO \"T_成績記録\" VALUES (31, 1, '', NULL, 'x', 70000, NULL, '', "
            "'2026-12-20 08:30:00', NULL, 0.5, 0.1)"));
        auto rs = database->openRecordset(QStringLiteral("T_成績記録"));
        auto type = [&](const char *name) { return rs->field(QString::fromUtf8(name)).type(); };
        QCOMPARE(type("ProNo"), Variant::Type::Integer);
        // The type comes from the declaration of the column. 70000 would not fit a 16-bit Integer,
        // so the score has to be read as a Long.
        QCOMPARE(type("得点"), Variant::Type::Long);
        QCOMPARE(rs->field(QStringLiteral("得点")).toLong(), 70000);
        QCOMPARE(type("割合"), Variant::Type::Single);
        QCOMPARE(type("値"), Variant::Type::Double);
        QCOMPARE(rs->field(QStringLiteral("値")).toDouble(), 0.1);
        QCOMPARE(type("日付"), Variant::Type::Date);
        // The stored text also has a time of day, and toDate returns the day alone.
        QCOMPARE(rs->field(QStringLiteral("日付")).toDate(), QDate(2026, 12, 20));
        // Empty fields read as Null; a zero-length text stays text.
        QCOMPARE(type("組"), Variant::Type::Null);
        QCOMPARE(type("番"), Variant::Type::Null);
        QCOMPARE(type("順位"), Variant::Type::Null);
        QCOMPARE(type("ﾃｰﾌﾞﾙ名"), Variant::Type::Null);
        QCOMPARE(type("時間"), Variant::Type::Text);
        // A Null refuses conversion to a number with error 94 but turns into an empty string as
        // text. Code that reads a rank has to check isNull first.
        QCOMPARE(errorOf([&] { rs->field(QStringLiteral("順位")).toInteger(); }), 94);
        QCOMPARE(rs->field(QStringLiteral("ﾃｰﾌﾞﾙ名")).toString(), QString());
        const int unknown = errorOf([&] { rs->field(QStringLiteral("点数")); });
        QCOMPARE(unknown, 3265);
        // The field is read again to get at the error text, which must name the unknown field. The
        // check above has already made sure that the error is raised.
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
        // Editing starts on the row the recordset stands on after opening, here the only row. The
        // text 3 is converted for the number field when it is assigned.
        player->edit();
        player->setField(QStringLiteral("年"), "3");
        player->setField(QStringLiteral("氏名"), " ");
        QCOMPARE(player->field(QStringLiteral("年")).toInteger(), qint16(3)); // the edit buffer
        player->update();
        QCOMPARE(player->field(QStringLiteral("年")).toInteger(), qint16(3));
        player->close();

        // A second connection to the same file shows that the change was written and is not just
        // held by the first one.
        auto other = Database::open(m_path);
        auto seen = other->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"));
        QCOMPARE(seen->recordCount(), 1);
        QCOMPARE(seen->field(QStringLiteral("年")).toInteger(), qint16(3));
        // 組 was not assigned during the edit and must keep its old value.
        QCOMPARE(seen->field(QStringLiteral("組")).toInteger(), qint16(2));
        QCOMPARE(seen->field(QStringLiteral("氏名")).toString(), QStringLiteral(" "));

        // A new row goes to the end; the current row stays where it was.
        auto rs = database->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"), RecordsetType::Dynaset);
        rs->addNew();
        rs->setField(QStringLiteral("氏名"), "次");
        rs->update();
        QCOMPARE(rs->field(QStringLiteral("氏名")).toString(), QStringLiteral(" "));
        // The dynaset had reached one row, and the row it added itself counts as well, which makes
        // 2 without a move.
        QCOMPARE(rs->recordCount(), 2);
        rs->moveLast();
        QCOMPARE(rs->field(QStringLiteral("氏名")).toString(), QStringLiteral("次"));
        // A field that was not assigned in the new row stays Null.
        QVERIFY(rs->field(QStringLiteral("年")).isNull());
    }

    void unfinishedChangesAreDropped_data()
    {
        // Selects how the change is left unfinished; the numbers match the cases of the switch in
        // the test.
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
        // Both kinds of change are tried, since a dropped edit must leave the row as it was and a
        // dropped addNew must leave no row behind.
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
                rs->moveFirst();
                break;
            case 2:
                rs->close();
                break;
            case 3:
                // An empty text is no number, so the assignment fails with 3421. The recordset is
                // then destroyed in the middle of the change, and the update check below is
                // skipped for it.
                QCOMPARE(errorOf([&] { rs->setField(QStringLiteral("組"), ""); }), 3421);
                rs.reset();
                break;
            }
            if (rs) {
                // Cancelling or moving ends the change, so update finds none and raises 3020. A
                // closed recordset is invalid as a whole and raises 3420 instead.
                QCOMPARE(errorOf([&] { rs->update(); }), how == 2 ? 3420 : 3020);
            }
        }
        // Read through a new connection, so that only what reached the file counts: still one row,
        // with its first values.
        auto reader = Database::open(m_path);
        auto check = reader->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"));
        QCOMPARE(check->recordCount(), 1);
        QCOMPARE(check->field(QStringLiteral("年")).toInteger(), qint16(1));
        QCOMPARE(check->field(QStringLiteral("氏名")).toString(), QStringLiteral("はじめ"));
    }

    void assignmentConverts_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<Variant>("value");
        QTest::addColumn<Variant>("stored"); // read back after update
        // 0 means that the assignment is accepted. For the other rows the stored value is not
        // looked at.
        QTest::addColumn<int>("error");
        const Variant none;
        QTest::newRow("smallint text") << "年" << Variant("3") << Variant::integer(3) << 0;
        QTest::newRow("smallint blanks") << "年" << Variant(" 3 ") << Variant::integer(3) << 0;
        QTest::newRow("smallint 3.0") << "年" << Variant("3.0") << Variant::integer(3) << 0;
        // A half is rounded to the even neighbour, so 2.5 becomes 2 and not 3.
        QTest::newRow("smallint half even") << "年" << Variant(2.5) << Variant::integer(2) << 0;
        QTest::newRow("smallint empty") << "年" << Variant("") << none << 3421;
        QTest::newRow("smallint letters") << "年" << Variant("abc") << none << 3421;
        // Only ASCII digits count as a number; the full-width digit is refused like a letter.
        QTest::newRow("smallint full-width") << "年" << Variant("３") << none << 3421;
        // One more than the largest 16-bit value is refused and not wrapped around. The row after
        // it shows that the lower limit of -32768 is still accepted.
        QTest::newRow("smallint too big") << "年" << Variant("32768") << none << 3421;
        QTest::newRow("smallint limit")
            << "順位" << Variant(-32768) << Variant::integer(-32768) << 0;
        QTest::newRow("smallint date") << "年" << Variant(QDate(2026, 1, 1)) << none << 3421;
        QTest::newRow("smallint null") << "年" << none << none << 0;
        QTest::newRow("long text") << "得点" << Variant("100000") << Variant(100000) << 0;
        QTest::newRow("long exponent") << "得点" << Variant("1e3") << Variant(1000) << 0;
        QTest::newRow("long empty") << "得点" << Variant("") << none << 3421;
        QTest::newRow("single") << "割合" << Variant("0.1") << Variant::single(0.1f) << 0;
        QTest::newRow("double") << "値" << Variant("0.1") << Variant(0.1) << 0;
        QTest::newRow("text number") << "時間" << Variant(5) << Variant("5") << 0;
        QTest::newRow("text empty") << "時間" << Variant("") << Variant("") << 0;
        // 氏名 refuses a zero-length text with an error of its own, 3315, but takes a single blank
        // or a Null. That is why a name is blanked with a space.
        QTest::newRow("nonempty empty") << "氏名" << Variant("") << none << 3315;
        QTest::newRow("nonempty blank") << "氏名" << Variant(" ") << Variant(" ") << 0;
        QTest::newRow("nonempty null") << "氏名" << none << none << 0;
        // A two-digit year is read as a year of this century, so 26 becomes 2026.
        QTest::newRow("date yy/m/d")
            << "日付" << Variant("26/12/20") << Variant(QDate(2026, 12, 20)) << 0;
        QTest::newRow("date yyyy/m/d")
            << "日付" << Variant("2026/1/5") << Variant(QDate(2026, 1, 5)) << 0;
        QTest::newRow("date iso") << "日付" << Variant("2026-01-05") << Variant(QDate(2026, 1, 5))
                                  << 0;
        QTest::newRow("date value")
            << "日付" << Variant(QDate(1999, 3, 1)) << Variant(QDate(1999, 3, 1)) << 0;
        QTest::newRow("date empty") << "日付" << Variant("") << none << 3421;
        // A date that does not exist is refused and not moved on to March.
        QTest::newRow("date bad day") << "日付" << Variant("26/2/30") << none << 3421;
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
        if (error) {
            try {
                // The assignment is repeated to read the error text, which must name the field.
                // The new row is never updated, so nothing is stored.
                rs->setField(field, value);
            } catch (const Error &e) {
                QVERIFY2(e.text().contains(field), qPrintable(e.text()));
            }
            return;
        }
        rs->update();
        // The table was empty before, so a newly opened recordset stands on the row just added.
        auto back = database->openRecordset(QStringLiteral("T_成績記録"));
        QCOMPARE(back->field(field), stored);
    }

    void assignmentNeedsEditAndKnownField()
    {
        auto database = openDb();
        auto rs = database->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"));
        // A field can be assigned only between edit or addNew and update. Outside of that, both
        // the assignment and update raise 3020.
        QCOMPARE(errorOf([&] { rs->setField(QStringLiteral("年"), 1); }), 3020);
        QCOMPARE(errorOf([&] { rs->update(); }), 3020);
        rs->edit();
        QCOMPARE(errorOf([&] { rs->setField(QStringLiteral("学年"), 1); }), 3265);
    }

    void optimisticUpdateDetectsOtherWriters()
    {
        auto database = openDb();
        addResults(*database, { { 31, 10, "a" }, { 31, 8, "b" } });
        auto other = Database::open(m_path);

        auto rs = database->openRecordset(QStringLiteral("T_成績記録"), RecordsetType::Dynaset);
        // Without a lock from edit, the other connection can write while the edit is open. The
        // conflict is noticed only at update.
        rs->setLockEdits(false);
        rs->edit();
        other->executeSql(
            QStringLiteral("UPDATE \"T_成績記録\" SET \"得点\" = 99 WHERE \"氏名\" = 'a'"));
        rs->setField(QStringLiteral("順位"), 1);
        // The row changed after edit had read it, so update gives up with 3197. The other
        // connection's 99 stays and the rank is not stored.
        QCOMPARE(errorOf([&] { rs->update(); }), 3197);
        auto check = other->openRecordset(QStringLiteral("T_成績記録"));
        QCOMPARE(check->field(QStringLiteral("得点")).toLong(), 99);
        QVERIFY(check->field(QStringLiteral("順位")).isNull());

        // A change to another row does not disturb this one.
        rs->edit();
        other->executeSql(
            QStringLiteral("UPDATE \"T_成績記録\" SET \"得点\" = 1 WHERE \"氏名\" = 'b'"));
        rs->setField(QStringLiteral("順位"), 1);
        rs->update();
        // The second edit read the row afresh, so the rank is stored next to the other
        // connection's score of 99 and does not overwrite it with the old 10.
        QCOMPARE(rs->field(QStringLiteral("順位")).toInteger(), qint16(1));
        QCOMPARE(rs->field(QStringLiteral("得点")).toLong(), 99);

        rs->moveNext();
        rs->edit();
        other->executeSql(QStringLiteral("DELETE FROM \"T_成績記録\" WHERE \"氏名\" = 'b'"));
        rs->setField(QStringLiteral("順位"), 2);
        // A row deleted in the meantime gives 3167, not 3197. The recordset still stands on it, so
        // reading a field fails in the same way.
        QCOMPARE(errorOf([&] { rs->update(); }), 3167);
        QCOMPARE(errorOf([&] { rs->field(QStringLiteral("氏名")); }), 3167);
    }

    void pessimisticEditReleasesItsLock()
    {
        auto database = openDb();
        auto other = Database::open(m_path);
        auto rs = database->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"));
        // Locking at edit is the default; a recordset has to turn it off to work like the one in
        // the test before.
        QVERIFY(rs->lockEdits());
        rs->edit();
        rs->cancelUpdate();
        // This write would meet the lock if cancelUpdate had kept it. The write after update
        // further down checks the same for a completed change.
        other->executeSql(QStringLiteral("UPDATE \"T_ﾌﾟﾚｲﾔｰ登録\" SET \"組\" = 5"));
        rs->edit(); // reads the row afresh
        QCOMPARE(rs->field(QStringLiteral("組")).toInteger(), qint16(5));
        rs->setField(QStringLiteral("番"), 7);
        rs->update();
        other->executeSql(QStringLiteral("UPDATE \"T_ﾌﾟﾚｲﾔｰ登録\" SET \"年\" = 4"));
        auto check = other->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"));
        QCOMPARE(check->field(QStringLiteral("番")).toInteger(), qint16(7));
        QCOMPARE(check->field(QStringLiteral("年")).toInteger(), qint16(4));
    }

    void closingInvalidatesRecordsets()
    {
        auto database = openDb();
        auto rs = database->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"));
        // The edit is left open so that the close also has a change and its lock to clear away.
        rs->edit();
        database->close();
        // Closing a second time must do nothing, so callers need not keep track of whether it has
        // been done.
        database->close();
        QVERIFY(!database->isOpen());
        QCOMPARE(errorOf([&] { rs->field(QStringLiteral("年")); }), 3420);
        QCOMPARE(errorOf([&] { rs->moveFirst(); }), 3420);
        QCOMPARE(errorOf([&] { database->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録")); }), 3420);
        QCOMPARE(errorOf([&] { database->queryDefCount(); }), 3420);
        // A recordset may still be closed after its database, without an error.
        rs->close();

        auto again = openDb();
        auto outliving = again->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"));
        // Destroying the database object has the same effect as closing it. The recordset that
        // outlives it raises 3420, even for a plain eof.
        again.reset();
        QCOMPARE(errorOf([&] { outliving->eof(); }), 3420);
        // The edit in progress at the close held no lock: the file is free.
        openDb()->executeSql(QStringLiteral("UPDATE \"T_ﾌﾟﾚｲﾔｰ登録\" SET \"年\" = 2"));
    }
};

// The engine is tested without windows, so the program runs without a GUI application and needs no
// display.
QTEST_GUILESS_MAIN(TestRecordset)
#include "tst_recordset.moc"
