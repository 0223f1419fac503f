// The mouse calculator: key sequences and their readouts, errors, the window, a long random run.
#include "common/CommonMod.h"
#include "ui/Testing.h"
#include "ui/Twips.h"
#include "units/Calculator.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

#include <random>

using namespace CommonMod;
using ui::testing::MsgBoxScript;

namespace {

// The keys that the random run draws from. The signs are the full-width characters of the button
// captions, because press compares them with the caption text.
const QStringList kKeys = { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "CE", "C", "％",
    "÷", "＋", "×", "－", "＝" };

// Presses one key, named by its caption; "." is the decimal key whatever the locale shows.
void press(Calculator *calc, const QString &key)
{
    // The digit is also the index into Number, so "7" clicks Number[7].
    if (key.size() == 1 && key[0].isDigit())
        calc->Number[key.toInt()]->click();
    else if (key == QLatin1String("."))
        calc->Decimal->click();
    else if (key == QLatin1String("CE"))
        calc->CancelEntry->click();
    else if (key == QLatin1String("C"))
        calc->Cancel->click();
    else if (key == QStringLiteral("％"))
        calc->Percent->click();
    else {
        // The five operator keys, the equals key among them, are found by caption. A match returns
        // at once, so the failure below is reached only for a key that does not exist.
        for (QPushButton *op : calc->Operator) {
            if (op->text() == key) {
                op->click();
                return;
            }
        }
        QFAIL(qPrintable("no key " + key));
    }
}

// Keys written one character each, except "CE", "C" before a non-E and the runs of zeros below.
void pressAll(Calculator *calc, const QString &keys)
{
    // "CE" is looked for before single characters. In "3＋5CE4＝" it becomes one press, and the
    // extra step skips the E, which is no key by itself.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys.mid(i, 2) == QLatin1String("CE")) {
            press(calc, QStringLiteral("CE"));
            ++i;
        } else {
            press(calc, keys.mid(i, 1));
        }
    }
}

// Returns the window that ui::form holds. While a calculator is loaded, a second call gives the
// same one, so its entry and pending operation are still there.
Calculator *openCalculator()
{
    auto *calc = ui::form<Calculator>();
    calc->Show();
    return calc;
}

// A readout the pupil may see: a number in the locale's form, or a typed minus sign waiting for
// its number (alone or before the zero text).
bool plausibleReadout(const QString &text)
{
    // These two texts are no numbers for NumberOf, yet are correct while a sign waits for its
    // first digit.
    if (text == QStringLiteral("－") || text == QStringLiteral("－") + Calculator::zeroText())
        return true;
    // NumberOf reports unreadable text by throwing, so returning at all is the proof that the text
    // is a number in the current locale.
    try {
        NumberOf(text);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

class TestCalculator : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { CrLf = QStringLiteral("\r\n"); }
    void cleanup()
    {
        // Undoes the German locale of followsTheLocaleSeparator, which would otherwise put commas
        // into the readouts of later tests.
        QLocale::setDefault(QLocale::c());
        ui::testing::destroyAllForms();
        // Carries out deletions that are still posted, so that no old window lives on into the
        // next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void keySequences_data();
    void keySequences();
    void resultsFitTheDisplay_data();
    void resultsFitTheDisplay();
    void typedEntryStopsAtTheDisplay_data();
    void typedEntryStopsAtTheDisplay();
    void followsTheLocaleSeparator();
    void windowAsDesigned();
    void secondOpenKeepsStateAndReopenStartsAfresh();
    void randomPressesNeverBreakIt();
};

// Each row is a key sequence with the readout it must end in. A typed entry keeps its trailing
// separator ("7."), while a computed result shows none when it is whole ("5").
void TestCalculator::keySequences_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("readout");
    QTest::addColumn<QString>("box"); // text of the one box expected, empty for none
    QTest::addColumn<QString>("boxTitle");
    // A null string for box and title, which keySequences takes as "no box may appear".
    const QString none;
    const QString divide = QStringLiteral("ｾﾞﾛでは除算できません。");
    const QString calcTitle = QStringLiteral("電卓");
    const QString errorTitle = QStringLiteral("Nerinﾐﾚｱ");

    QTest::newRow("load") << ""
                          << "0." << none << none;
    // The result is cut to 15 digits, fewer than a double could print.
    QTest::newRow("a third") << "1÷3＝"
                             << "0.333333333333333" << none << none;
    // In binary the sum is 0.30000000000000004; rounding to 15 digits leaves 0.3.
    QTest::newRow("no binary noise") << "0.1＋0.2＝"
                                     << "0.3" << none << none;
    QTest::newRow("whole result without separator") << "2＋3＝"
                                                    << "5" << none << none;
    // No precedence of × over ＋: 2＋3 gives 5 first, then 5×4 gives 20, not 14.
    QTest::newRow("left to right") << "2＋3×4＝"
                                   << "20" << none << none;
    QTest::newRow("operator computes the pending one") << "2＋3×"
                                                       << "5" << none << none;
    // The equals key does not repeat the last operation, which would give 8.
    QTest::newRow("second equals changes nothing") << "2＋3＝＝"
                                                   << "5" << none << none;
    QTest::newRow("digit after result starts anew") << "2＋3＝7"
                                                    << "7." << none << none;
    // The 7 replaces the result 5, so the sum is 7＋1.
    QTest::newRow("number after result is the new first operand") << "2＋3＝7＋1＝"
                                                                  << "8" << none << none;
    // A waiting sign is the full-width minus. Once a digit follows, as in the next row, the
    // readout has the plain "-" of a number.
    QTest::newRow("leading minus waits for its number") << "－"
                                                        << "－0." << none << none;
    QTest::newRow("leading minus becomes the sign") << "－5"
                                                    << "-5." << none << none;
    QTest::newRow("negative first operand") << "－5＋3＝"
                                            << "-2" << none << none;
    // After an operator the sign stands alone, without the zero text that follows it at the start.
    QTest::newRow("minus after an operator waits") << "3×－"
                                                   << "－" << none << none;
    QTest::newRow("negative second operand") << "3×－5＝"
                                             << "-15" << none << none;
    // The first minus is the operation and the second the sign: 3 - (-5) = 8.
    QTest::newRow("minus minus") << "3－－5＝"
                                 << "8" << none << none;
    // After a result the minus is an operation, not a sign: 5 - 4 = 1.
    QTest::newRow("minus after a result subtracts") << "2＋3＝－4＝"
                                                    << "1" << none << none;
    QTest::newRow("percent shows the fraction") << "200×5％"
                                                << "0.05" << none << none;
    // Percent turns the 5 into 0.05 and leaves the multiplication pending, so equals gives 200 ×
    // 0.05 = 10.
    QTest::newRow("percent of a product") << "200×5％＝"
                                          << "10" << none << none;
    // Percent makes the operation a product whatever operator was pressed: 200 × 0.1 = 20, not
    // 200.1 or 220.
    QTest::newRow("percent of a sum is a product") << "200＋10％＝"
                                                   << "20" << none << none;
    // The 3 replaces the 0.05, and the plus key then completes 200 × 3 = 600.
    QTest::newRow("number after percent completes the operation") << "200×5％3＋"
                                                                  << "600" << none << none;
    QTest::newRow("percent with only a sign pending") << "－％"
                                                      << "0." << none << none;
    QTest::newRow("clear entry then a new number") << "3＋5CE4＝"
                                                   << "7" << none << none;
    // Equals straight after clear entry gives zero, not the 3 typed first. With a new number in
    // between, as in the row above, the 3 is still used.
    QTest::newRow("clear entry drops the first operand") << "3＋5CE＝"
                                                         << "0." << none << none;
    QTest::newRow("clear all") << "3＋5C"
                               << "0." << none << none;
    // Had the plus survived, the result would be 5, shown without a separator.
    QTest::newRow("clear all forgets the operation") << "3＋5C2＝"
                                                     << "2." << none << none;
    // The box appears and the readout goes back to 12, which the next row uses as first operand:
    // 12＋1 = 13.
    QTest::newRow("division by zero keeps the first operand") << "12÷0＝"
                                                              << "12" << divide << calcTitle;
    QTest::newRow("division by zero goes on") << "12÷0＋1＝"
                                              << "13" << divide << calcTitle;
    QTest::newRow("decimal key first") << ".5"
                                       << "0.5" << none << none;
    QTest::newRow("second decimal key changes nothing") << "1.5.2"
                                                        << "1.52" << none << none;
    QTest::newRow("decimal key after a sign") << "－.5"
                                              << "-0.5" << none << none;
    QTest::newRow("leading zeros stay") << "05"
                                        << "05." << none << none;
    QTest::newRow("zero result") << "2－2＝"
                                 << "0" << none << none;
    // The exact product 9999999800000001 has 16 digits; rounded to 15 it is 9.9999998E+15.
    QTest::newRow("large result in exponent form") << "99999999×99999999＝"
                                                   << "9.9999998E+15" << none << none;
    // The entry is 1E-15, and a hundredth of it is 1E-17.
    QTest::newRow("small percent in exponent form") << ".000000000000001％"
                                                    << "1E-17" << none << none;
    // One box is expected for the operator pressed on a bare sign. The sign stays for the 5, and
    // equals then leaves the entry -5. instead of computing -15.
    QTest::newRow("a pending sign is no number")
        << "3×－×5＝"
        << "-5." << QStringLiteral("型が一致しません。") << errorTitle;
    // Rounding 30 factors of 1E+10 to 15 places passes the double range at the last one, which
    // stays in the readout.
    const QString big = QStringLiteral("10000000000");
    // The product 1E+300 itself fits a double, whose limit is about 1.8E+308, but 15 more places
    // make 1E+315. With 29 factors that is 1E+305, which still fits.
    QTest::newRow("overflow") << big + QString(QStringLiteral("×") + big).repeated(29) + "＝"
                              << big + "." << QStringLiteral("オーバーフローしました。")
                              << errorTitle;
}

void TestCalculator::keySequences()
{
    QFETCH(QString, keys);
    QFETCH(QString, readout);
    QFETCH(QString, box);
    QFETCH(QString, boxTitle);
    // Set up before any key is pressed, so that each box is recorded and can be counted.
    MsgBoxScript boxes;
    Calculator *calc = openCalculator();
    pressAll(calc, keys);
    QCOMPARE(calc->Readout->text(), readout);
    if (box.isEmpty()) {
        QCOMPARE(boxes.count(), 0);
    } else {
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, box);
        QCOMPARE(boxes.last().title, boxTitle);
        // Only the division box has style 48; the boxes of the other errors have style 0.
        QCOMPARE(boxes.last().style, box == QStringLiteral("ｾﾞﾛでは除算できません。") ? 48 : 0);
    }
}

// Values chosen for long readouts: many digits, a sign and an exponent together. The expected
// number is compared by value, since the text may be shortened to fit.
void TestCalculator::resultsFitTheDisplay_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<double>("value");
    QTest::newRow("large negative") << "－123456789012345×1000000＝" << -1.23456789012345e20;
    QTest::newRow("huge") << "123456789012345×123456789012345×123456789012345×123456789012345＝"
                          << 2.32305722798259e56;
    QTest::newRow("tiny negative percent") << "－.000000000000123％" << -1.23e-15;
    QTest::newRow("long fraction") << "－2÷3＝" << -0.666666666666667;
}

void TestCalculator::resultsFitTheDisplay()
{
    QFETCH(QString, keys);
    QFETCH(double, value);
    MsgBoxScript boxes;
    Calculator *calc = openCalculator();
    pressAll(calc, keys);
    QCOMPARE(boxes.count(), 0);
    const QString text = calc->Readout->text();
    // Measured in pixels with the readout's own font, because a character count says nothing about
    // the room that text takes.
    QVERIFY2(QFontMetrics(calc->Readout->font()).horizontalAdvance(text)
            <= calc->Readout->contentsRect().width(),
        qPrintable(text));
    const double shown = NumberOf(text);
    // The relative tolerance allows digits dropped to save room, but not a lost sign, exponent or
    // leading digit.
    QVERIFY2(qAbs(shown - value) <= qAbs(value) * 1e-9, qPrintable(text));
}

void TestCalculator::typedEntryStopsAtTheDisplay_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("start"); // what the readout begins with
    // Forty digits, more than the display can take, so each row reaches the point where further
    // digits are refused.
    const QString digits = QStringLiteral("1234567890").repeated(4);
    QTest::newRow("whole number") << digits << "123456789";
    QTest::newRow("after a sign") << "－" + digits << "-123456789";
    QTest::newRow("fraction") << "." + digits << "0.123456789";
    QTest::newRow("second number") << "7＋" + digits << "123456789";
}

// Digits typed past the display's end are refused; the readout still shows the number's start.
void TestCalculator::typedEntryStopsAtTheDisplay()
{
    QFETCH(QString, keys);
    QFETCH(QString, start);
    MsgBoxScript boxes;
    Calculator *calc = openCalculator();
    pressAll(calc, keys);
    const QString text = calc->Readout->text();
    // Stricter than for results: the indent is kept free on both sides.
    QVERIFY2(QFontMetrics(calc->Readout->font()).horizontalAdvance(text)
            <= calc->Readout->contentsRect().width() - 2 * calc->Readout->indent(),
        qPrintable(text));
    QVERIFY2(text.startsWith(start), qPrintable(text));
    QVERIFY2(text.size() >= 16, qPrintable(text)); // room for every digit a result can show
    // Computing with the entry shows that the readout is the number in use. The tolerance is
    // relative because a result of 15 digits may not show the added 1 on a longer entry.
    pressAll(calc, QStringLiteral("＋1＝"));
    QVERIFY(
        qAbs(NumberOf(calc->Readout->text()) - NumberOf(text) - 1) <= 1e-6 * qAbs(NumberOf(text)));
}

void TestCalculator::followsTheLocaleSeparator()
{
    // Set before the window is opened, since its key caption and first readout are checked
    // straight away.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    MsgBoxScript boxes;
    Calculator *calc = openCalculator();
    QCOMPARE(calc->Decimal->text(), QStringLiteral(","));
    QCOMPARE(calc->Readout->text(), QStringLiteral("0,"));
    // "." in the sequence still means the decimal key, although its caption and the readout use a
    // comma.
    pressAll(calc, QStringLiteral("1.5＋1＝"));
    QCOMPARE(calc->Readout->text(), QStringLiteral("2,5"));
    // After the result 2,5 the minus is a subtraction, so the decimal key begins a second number
    // without a sign. After C, below, the same two keys give a negative entry.
    pressAll(calc, QStringLiteral("－."));
    QCOMPARE(calc->Readout->text(), QStringLiteral("0,"));
    pressAll(calc, QStringLiteral("C－."));
    QCOMPARE(calc->Readout->text(), QStringLiteral("-0,"));
    QCOMPARE(boxes.count(), 0);
}

void TestCalculator::windowAsDesigned()
{
    Calculator *calc = openCalculator();
    QCOMPARE(calc->windowTitle(), QStringLiteral("マウス電卓"));
    QVERIFY(!(calc->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(calc->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(calc->Decimal->text(), QStringLiteral("."));
    struct Expect
    {
        // Positions and sizes are in twips and go through ui::tw before they are compared with
        // pixels.
        QWidget *w;
        const char *caption;
        int left, top, width, height;
    };
    const Expect keys[] = {
        { calc->Number[7], "7", 120, 600, 480, 480 },
        { calc->Number[0], "0", 120, 2400, 1080, 480 },
        { calc->Number[3], "3", 1320, 1800, 480, 480 },
        { calc->Cancel, "C", 2040, 600, 480, 480 },
        { calc->CancelEntry, "CE", 2640, 600, 480, 480 },
        { calc->Operator[0], "÷", 2640, 1800, 480, 480 },
        { calc->Operator[1], "＋", 2040, 1200, 480, 480 },
        { calc->Operator[2], "×", 2040, 1800, 480, 480 },
        { calc->Operator[3], "－", 2640, 1200, 480, 480 },
        { calc->Operator[4], "＝", 2040, 2400, 480, 480 },
        { calc->Percent, "％", 2640, 2400, 480, 480 },
        { calc->Cmd1, "閉じる", 2040, 3000, 1095, 435 },
    };
    // The cast holds only as long as each entry of the table is a push button.
    for (const Expect &e : keys) {
        QCOMPARE(static_cast<QPushButton *>(e.w)->text(), QString::fromUtf8(e.caption));
        QCOMPARE(e.w->geometry(),
            QRect(ui::tw(e.left), ui::tw(e.top), ui::tw(e.width), ui::tw(e.height)));
    }
    QCOMPARE(calc->Readout->geometry(), QRect(ui::tw(120), ui::tw(105), ui::tw(3000), ui::tw(375)));
    QCOMPARE(calc->Readout->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // The window takes nine tenths of the free width and a quarter of the free height. With 1000
    // by 800 pixels to spare it stands at 900, 200.
    QCOMPARE(calc->pos(),
        QPoint(qRound((screen.width() - ui::tw(3390)) * 0.9),
            qRound((screen.height() - ui::tw(3990)) * 0.25)));
}

void TestCalculator::secondOpenKeepsStateAndReopenStartsAfresh()
{
    Calculator *calc = openCalculator();
    pressAll(calc, QStringLiteral("7＋8"));
    // Asking for the form again must not create a second window or reset the first.
    QCOMPARE(ui::form<Calculator>(), calc);
    // Minimised, it comes back up as it was.
    calc->showMinimized();
    QVERIFY(calc->isMinimized());
    calc->Show();
    QVERIFY(!calc->isMinimized());
    QVERIFY(calc->isVisible());
    QCOMPARE(calc->Readout->text(), QStringLiteral("8."));
    QCOMPARE(calc->PendingOp, QStringLiteral("＋"));
    calc->Cmd1->click();
    QVERIFY(!FormLoaded(QStringLiteral("Calculator")));
    // The closed window is really deleted here, before the next one is opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Calculator *again = openCalculator();
    QCOMPARE(again->Readout->text(), QStringLiteral("0."));
    // A pending 7＋ left from the first window would make this 8.
    pressAll(again, QStringLiteral("1＝"));
    QCOMPARE(again->Readout->text(), QStringLiteral("1."));
}

void TestCalculator::randomPressesNeverBreakIt()
{
    MsgBoxScript boxes;
    Calculator *calc = openCalculator();
    // The fixed seed gives the same presses on each run with the same standard library, so a
    // failure can be repeated.
    std::mt19937 random(20240401);
    // Both bounds are included, hence the size less one.
    std::uniform_int_distribution<int> pick(0, int(kKeys.size()) - 1);
    for (int i = 0; i < 100000; ++i) {
        const QString key = kKeys[pick(random)];
        press(calc, key);
        // Checked after each press, so the message names the very key that spoilt the readout.
        if (!plausibleReadout(calc->Readout->text()))
            QFAIL(qPrintable(
                QStringLiteral("press %1 (%2) left %3").arg(i).arg(key, calc->Readout->text())));
    }
    // Boxes are expected in such a run, but only under the calculator's title or the error title
    // that keySequences also expects.
    for (const ui::testing::ShownBox &b : boxes.shown())
        QVERIFY2(b.title == QStringLiteral("電卓") || b.title == QStringLiteral("Nerinﾐﾚｱ"),
            qPrintable(b.text));
}

QTEST_MAIN(TestCalculator)
#include "tst_calculator.moc"
