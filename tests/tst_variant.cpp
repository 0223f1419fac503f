// Field values: conversions, Null, two-digit years.
#include "DbFixture.h"

using db::Database;
using db::Error;
using db::RecordsetType;
using db::Variant;

// QTest::addColumn and QFETCH carry values in a QVariant, which needs the type registered; without
// this line the Variant column below would not compile.
Q_DECLARE_METATYPE(Variant)

class TestVariant : public QObject, protected DbFixture
{
    Q_OBJECT

private slots:
    // QtTest runs init() before and cleanup() after each test function and each single data row,
    // so no row sees a folder that another row has used.
    void init() { makeFolder(); }
    void cleanup() { m_dir.reset(); }

    // The rows pin a window that moves with the current year. For 2026, 76 gives 1976, 50 years
    // back, while 75 gives 2075, 49 years ahead. With 2060 as the current year the same 99 that
    // meant 1999 means 2099.
    void twoDigitYearWindow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("currentYear");
        QTest::addColumn<QDate>("expected"); // invalid: not a date
        QTest::newRow("this year") << "26/12/20" << 2026 << QDate(2026, 12, 20);
        QTest::newRow("last century") << "99/1/1" << 2026 << QDate(1999, 1, 1);
        QTest::newRow("window start") << "76/1/1" << 2026 << QDate(1976, 1, 1);
        QTest::newRow("window end") << "75/1/1" << 2026 << QDate(2075, 1, 1);
        QTest::newRow("window moves") << "99/1/1" << 2060 << QDate(2099, 1, 1);
        QTest::newRow("one digit") << "5/3/4" << 2026 << QDate(2005, 3, 4);
        QTest::newRow("leading zeros") << "26/01/05" << 2026 << QDate(2026, 1, 5);
        // The day exists only because 00 becomes 2000, which is a leap year; 1900 is not one, so a
        // wrong century would make the text no date.
        QTest::newRow("leap day") << "00/2/29" << 2026 << QDate(2000, 2, 29);
        QTest::newRow("four digits") << "1999/12/31" << 2026 << QDate(1999, 12, 31);
        QTest::newRow("iso with time") << "2026-12-20 08:30:00" << 2026 << QDate(2026, 12, 20);
        QTest::newRow("blanks") << " 26/12/20 " << 2026 << QDate(2026, 12, 20);
        QTest::newRow("no such day") << "2026/2/29" << 2026 << QDate();
        QTest::newRow("no year") << "12/20" << 2026 << QDate();
        // A year has one, two or four digits. Three digits are refused rather than cut or padded.
        QTest::newRow("three digits") << "126/1/1" << 2026 << QDate();
        // Only the date is returned, yet a time behind it must be valid too: hour 25 rejects the
        // whole text.
        QTest::newRow("bad time") << "2026-12-20 25:00" << 2026 << QDate();
        QTest::newRow("words") << "today" << 2026 << QDate();
    }

    void twoDigitYearWindow()
    {
        QFETCH(QString, text);
        QFETCH(int, currentYear);
        QFETCH(QDate, expected);
        const auto date = db::parseDateText(text, currentYear);
        // An invalid QDate stands for "no date", so presence is compared first. A mismatch ends
        // the function here, and the value is read only when there is one.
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
        // The numbers above say nothing about the message, so the error is raised once more to
        // read its text. That this call throws is already settled by the toInteger() check above.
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
        // NaN can mark the failing rows because no text here converts to it. It is unequal even to
        // itself, so the test function has to ask qIsNaN() instead of comparing.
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
        QTest::newRow("comma") << Variant("1,5") << bad;
        QTest::newRow("date") << Variant(QDate(2026, 1, 1)) << bad;
        QTest::newRow("long") << Variant(7) << 7.0;
        // 0.5 is exact in both precisions. 0.1f would widen to about 0.100000001 and miss a Double
        // 0.1.
        QTest::newRow("single") << Variant::single(0.5f) << 0.5;
    }

    void variantConversions()
    {
        QFETCH(Variant, value);
        QFETCH(double, asDouble);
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
            QCOMPARE(value.toSingle(), float(asDouble));
        }
    }

    void numbersBeyondDouble_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("beyond");
        QTest::newRow("too large") << "1e400" << true;
        QTest::newRow("too large, negative") << "-1e400" << true;
        QTest::newRow("too large, blanks") << " 1.5E999 " << true;
        // The largest Double is about 1.797e308, so this text still fits. A Single ends near
        // 3.4e38, which the next row passes without being beyond a Double.
        QTest::newRow("largest Double") << "1.7e308" << false;
        QTest::newRow("beyond a Single only") << "1e39" << false;
        // Too small a number underflows towards zero and is not counted as beyond the range.
        QTest::newRow("too small") << "1e-400" << false;
        QTest::newRow("no number") << "1e400a" << false;
        QTest::newRow("empty") << "" << false;
    }

    void numbersBeyondDouble()
    {
        QFETCH(QString, text);
        QFETCH(bool, beyond);
        QCOMPARE(db::beyondDouble(text), beyond);
        // A number beyond the range is still none that parseNumber reads.
        if (beyond)
            QVERIFY(!db::parseNumber(text));
    }

    void variantWholeNumbersAndText()
    {
        // Halves round to the even neighbour: 2.5 goes down to 2, 3.5 up to 4 and -1.5 to -2.
        // Rounding halves away from zero would give 3 in the first case.
        QCOMPARE(Variant(2.5).toInteger(), qint16(2));
        QCOMPARE(Variant(3.5).toInteger(), qint16(4));
        QCOMPARE(Variant("-1.5").toLong(), -2);
        // 40000 is above 32767, the most a qint16 holds, and 3e9 is above 2147483647. Both raise
        // error 6 instead of wrapping round.
        QCOMPARE(errorOf([] { Variant(40000).toInteger(); }), 6);
        QCOMPARE(errorOf([] { Variant(3e9).toLong(); }), 6);
        // The text must be made at Single precision; the same value widened to Double would print
        // as 0.10000000149 and more digits.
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
};

// The guiless main creates only a QCoreApplication, which is enough because no widget is used, so
// the test runs without a display.
QTEST_GUILESS_MAIN(TestVariant)
#include "tst_variant.moc"
