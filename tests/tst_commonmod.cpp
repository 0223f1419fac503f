// The shared helpers: program folder, loaded-window test, no-repeat draw, answer normaliser.
#include "ProgramFolder.h"
#include "db/Error.h"

#include <QSet>
#include <QtTest>

// Checks the CommonMod helpers, which are free functions working on process-wide variables such as
// the draw history, the open databases and the paths. Because of that shared state, init clears
// the draw history before a test and cleanup resets the clock after it. The data-driven tests take
// their inputs and expected results from the function of the same name ending in _data.
// Registering the variant type here lets it be a column of such a table.
Q_DECLARE_METATYPE(db::Variant)

using namespace CommonMod;
using ui::testing::MsgBoxScript;

namespace {
// Draws in a row and keeps the order. The history lives in RndCount and RndList and outlasts this
// call, so a test can go on drawing where this stopped.
QList<int> draws(int calls, qint16 rows, qint16 cycle)
{
    QList<int> got;
    for (int i = 0; i < calls; ++i)
        got << RndProNo(rows, cycle);
    return got;
}
} // namespace

class TestCommonMod : public QObject
{
    Q_OBJECT
private slots:
    void init() { ClearDrawHistory(); }
    void cleanup() { ui::Clock::reset(); }
    void resetStateClosesAndClearsEverything();
    void appDirEndsWithOneSlash_data();
    void appDirEndsWithOneSlash();
    void formLoadedFollowsLoadAndUnload();
    void fullCycleDrawsEveryRowOnce();
    void shortCycleOverLargerTable();
    void fewerRowsThanCycleNeverHangs();
    void anserConv_data();
    void anserConv();
    void roundNum_data();
    void roundNum();
    void roundNumOfNullIsNull();
    void roundNumRaises_data();
    void roundNumRaises();
};

void TestCommonMod::appDirEndsWithOneSlash_data()
{
    QTest::addColumn<QString>("reported");
    QTest::addColumn<QString>("expected");
    QTest::newRow("folder") << "/opt/nerin"
                            << "/opt/nerin/";
    // The root already ends with a slash, so a second one must not be added.
    QTest::newRow("root") << "/"
                          << "/";
}

void TestCommonMod::appDirEndsWithOneSlash()
{
    QFETCH(QString, reported);
    QFETCH(QString, expected);
    // The program folder applies to the whole process, so the earlier value is kept and put back
    // for the tests that follow.
    const QString before = ui::programDir();
    ui::setProgramDir(reported);
    QCOMPARE(AppDir(), expected);
    ui::setProgramDir(before);
}

void TestCommonMod::formLoadedFollowsLoadAndUnload()
{
    QVERIFY(!FormLoaded(QStringLiteral("Calculator")));
    auto *calc = ui::form<CalculatorStandIn>();
    // Obtaining the form creates the object but does not load it; only Load() makes it count.
    QVERIFY(!FormLoaded(QStringLiteral("Calculator")));
    calc->Load();
    QVERIFY(FormLoaded(QStringLiteral("Calculator")));
    // Hiding is not unloading: a hidden form still counts as loaded.
    calc->Hide();
    QVERIFY(FormLoaded(QStringLiteral("Calculator")));
    // The form name is compared with regard to case.
    QVERIFY(!FormLoaded(QStringLiteral("calculator")));
    calc->Unload();
    QVERIFY(!FormLoaded(QStringLiteral("Calculator")));
}

void TestCommonMod::fullCycleDrawsEveryRowOnce()
{
    const QList<int> got = draws(30, 30, 30);
    // A set drops duplicates, so 30 entries from 30 calls mean that no number came twice.
    QCOMPARE(QSet<int>(got.begin(), got.end()).size(), 30);
    for (int x : got)
        QVERIFY(x >= 1 && x <= 30);
    // RndCount is the slot for the next draw, counted from 1, so it stands at 31 after 30 draws.
    QCOMPARE(int(RndCount), 31);
    RndProNo(30, 30);
    QCOMPARE(int(RndCount), 2); // the 31st call started a new cycle
}

void TestCommonMod::shortCycleOverLargerTable()
{
    const QList<int> got = draws(15, 40, 15);
    QCOMPARE(QSet<int>(got.begin(), got.end()).size(), 15);
    for (int x : got)
        QVERIFY(x >= 1 && x <= 40);
    // The cycle length, not the table size, ends the cycle: 25 of the 40 rows are still undrawn
    // when the 16th call starts afresh.
    const int sixteenth = RndProNo(40, 15);
    QCOMPARE(int(RndCount), 2);
    // The new cycle begins in slot 1, and the zeros behind it show that nothing of the old cycle
    // is left to be excluded.
    QCOMPARE(int(RndList[1]), sixteenth);
    for (int i = 2; i <= 50; ++i)
        QCOMPARE(int(RndList[i]), 0);
}

void TestCommonMod::fewerRowsThanCycleNeverHangs()
{
    const QList<int> got = draws(5, 5, 30);
    QCOMPARE(QSet<int>(got.begin(), got.end()).size(), 5);
    // After five draws no unused row is left although the cycle asks for 30. The sixth call has to
    // start a new cycle, as RndCount 2 shows, or it would search for a free number without end.
    const int sixth = RndProNo(5, 30);
    QVERIFY(sixth >= 1 && sixth <= 5);
    QCOMPARE(int(RndCount), 2);
}

void TestCommonMod::anserConv_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // Letters become full-width, while digits and brackets become half-width; the leading blank
    // goes.
    QTest::newRow("letters and digits")
        << QStringLiteral(" ab（１２）") << QStringLiteral("ａｂ(12)");
    QTest::newRow("upper case") << QStringLiteral("AZ") << QStringLiteral("ＡＺ");
    // Kana, half-width digits, a comma and letters that are already full-width pass unchanged.
    QTest::newRow("others stay") << QStringLiteral("ア1,ａ") << QStringLiteral("ア1,ａ");
    // The full-width blank in front stays, and only the ordinary blank at the end is cut.
    QTest::newRow("only half-width blanks trimmed")
        << QStringLiteral("　x ") << QStringLiteral("　ｘ");
    QTest::newRow("empty") << QString() << QString();
}

void TestCommonMod::anserConv()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(Anser_Conv(in), out);
}

void TestCommonMod::roundNum_data()
{
    QTest::addColumn<db::Variant>("value");
    QTest::addColumn<int>("places");
    QTest::addColumn<double>("expected");
    QTest::newRow("half up") << db::Variant(2.5) << 0 << 3.0;
    // Ties go up, not away from zero: -2.5 + 0.5 = -2.0, rounded down gives -2. In the next row
    // -2.6 + 0.5 = -2.1 gives -3.
    QTest::newRow("negative half towards plus infinity") << db::Variant(-2.5) << 0 << -2.0;
    QTest::newRow("negative below half") << db::Variant(-2.6) << 0 << -3.0;
    // Negative places round left of the point: 1250 / 100 = 12.5, which becomes 13 and then 1300.
    QTest::newRow("hundreds") << db::Variant(1250) << -2 << 1300.0;
    // 1249 / 10 = 124.9 becomes 125, hence 1250.
    QTest::newRow("tens down") << db::Variant(1249) << -1 << 1250.0;
    QTest::newRow("two places") << db::Variant(0.125) << 2 << 0.13;
    // In binary 0.1 + 0.2 is slightly above 0.3; rounding to 15 places gives the double nearest to
    // 0.3 again.
    QTest::newRow("fifteen places drop binary noise") << db::Variant(0.1 + 0.2) << 15 << 0.3;
    QTest::newRow("fifteen places of a third") << db::Variant(1.0 / 3) << 15 << 0.333333333333333;
    QTest::newRow("text with the separator last") << db::Variant("12.") << 15 << 12.0;
    QTest::newRow("text with an exponent") << db::Variant("1.5E+3") << 0 << 1500.0;
}

void TestCommonMod::roundNum()
{
    QFETCH(db::Variant, value);
    QFETCH(int, places);
    QFETCH(double, expected);
    const db::Variant r = RoundNum(value, qint16(places));
    // The result is a Double even when the value came in as an integer or as text.
    QCOMPARE(r.type(), db::Variant::Type::Double);
    QCOMPARE(r.toDouble(), expected);
}

void TestCommonMod::roundNumOfNullIsNull()
{
    // Null passes through as Null; it is neither taken as zero nor refused.
    QVERIFY(RoundNum(db::Variant(), 15).isNull());
}

void TestCommonMod::roundNumRaises_data()
{
    QTest::addColumn<db::Variant>("value");
    QTest::addColumn<int>("places");
    QTest::addColumn<int>("number");
    // 1e300 times 1e15 would be 1e315, above the largest double of about 1.8e308. In the next row
    // the power of ten itself is already too large.
    QTest::newRow("scaled beyond double range") << db::Variant(1e300) << 15 << 6;
    QTest::newRow("places beyond double range") << db::Variant(1.0) << 400 << 6;
    // A sign without digits is not a number, so this is a type mismatch (13), not an overflow (6).
    QTest::newRow("text of a pending sign") << db::Variant("－") << 15 << 13;
    // A 1 with 400 zeros is a well-formed number, so its size decides and the error is 6.
    QTest::newRow("text too large")
        << db::Variant(QStringLiteral("1") + QString(400, QLatin1Char('0'))) << 0 << 6;
}

void TestCommonMod::roundNumRaises()
{
    QFETCH(db::Variant, value);
    QFETCH(int, places);
    QFETCH(int, number);
    try {
        RoundNum(value, qint16(places));
        // Reached only if nothing was thrown.
        QFAIL("no error raised");
    } catch (const db::Error &e) {
        QCOMPARE(e.number(), number);
    }
}

void TestCommonMod::resetStateClosesAndClearsEverything()
{
    {
        ProgramFolder folder;
        ProDB = db::Database::open(folder.path(QStringLiteral("nerinchem.pro")));
        SeisekiDB = db::Database::open(folder.path(QStringLiteral("seiseki.dat")));
        CrLf = ProFile = SeisekiFile = ProPath = HelpPath = SeisekiPath = RankQuery
            = QStringLiteral("x");
        // The function is only stored, not called; the test looks at whether the two variables
        // still hold one after the reset.
        ProForm[0] = MenuForm = [] { return static_cast<ui::Form *>(nullptr); };
        ProName[4] = QStringLiteral("x");
        ProNum[4] = 35;
        PrintNo = 31;
        StartTime = EndTime = 5;
        RndCount = 3;
        RndList[50] = 7;
        // Everything checked below was given a non-default value first, so a variable that the
        // reset forgets shows up.
        ResetState();
        QVERIFY(!ProDB && !SeisekiDB);
        // isNull() is stricter than isEmpty(): the strings must be back in their default state,
        // not just blank.
        for (const QString *s : { &CrLf, &ProFile, &SeisekiFile, &ProPath, &HelpPath, &SeisekiPath,
                 &RankQuery, &ProName[4] })
            QVERIFY(s->isNull());
        QVERIFY(!ProForm[0] && !MenuForm);
        QCOMPARE(ProNum[4], qint16(0));
        QCOMPARE(PrintNo, qint16(0));
        QCOMPARE(StartTime + EndTime, 0);
        QCOMPARE(RndCount, qint16(0));
        QCOMPARE(RndList[50], qint16(0));
    }
}

QTEST_MAIN(TestCommonMod)
#include "tst_commonmod.moc"
