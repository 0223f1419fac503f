// The gas-equation unit 33: its figure by form and asked quantity, the Enter ring, grading by
// table, and the focus when grading fails.
#include "EquationUnitTest.h"
#include "ui/Line.h"
#include "ui/Toolbar.h"
#include "units/FrmPro33.h"

#include <QAbstractButton>
#include <QLabel>
#include <QtTest>

using namespace equation;

namespace {

const QString kTable = QStringLiteral("気体の状態方程式");

// Given values P 2, V 3, n 0.5, R 0.082, T 300, w 16, M 32; the answer box expects 7.5.
Row row(int a, int b, const QString &text = QStringLiteral("問題（単位：atm･L）"))
{
    // The row is a list of name and value pairs, so a test can drop one field by name, as
    // errorAfterTheLastBoxFocusesTheAnswer does with 解答. The two type fields are cast to qint16,
    // while the measures are doubles. The default text carries the note atm･L, which the rows with
    // nothing asked expect to find as the answer's unit.
    return { { QStringLiteral("問題文"), text },
        { QStringLiteral("ﾀｲﾌﾟA"), db::Variant::integer(qint16(a)) },
        { QStringLiteral("ﾀｲﾌﾟB"), db::Variant::integer(qint16(b)) },
        { QStringLiteral("圧力"), 2.0 }, { QStringLiteral("体積"), 3.0 },
        { QStringLiteral("物質量"), 0.5 }, { QStringLiteral("気体定数"), 0.082 },
        { QStringLiteral("絶対温度"), 300.0 }, { QStringLiteral("質量"), 16.0 },
        { QStringLiteral("分子量"), 32.0 }, { QStringLiteral("解答"), 7.5 } };
}

// The index is the box number, which differs from the field order of row(): box 3 takes M (32),
// box 4 takes w (16), box 7 takes n (0.5) and box 8 the answer. Boxes count from 1, so entry 0 is
// only a filler. There is no range check, so n must lie between 0 and 8.
QString rightValue(int n)
{
    const QStringList values { {}, "2", "3", "32", "16", "0.082", "300", "0.5", "7.5" };
    return values[n];
}

} // namespace

// Every test opens the form on its own folder and rows, picks a problem with make, types into the
// boxes and calls grade. Box numbers are the common key: ring, prefilled, focusedBox and
// rightValue all use them, with 8 as the answer box.
class TestGasEquation : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each data row as well as after each plain test, so clock state does
    // not pass from one problem type to the next.
    void cleanup() { ui::Clock::reset(); }

    void beforeTheFirstProblem();
    void combination_data();
    void combination();
    void nothingAskedWithoutAUnitNote();
    void emptyBoxFocusesIt();
    void errorAfterTheLastBoxFocusesTheAnswer();
    void otherPairingsGradeTheShownBoxes();
};

void TestGasEquation::beforeTheFirstProblem()
{
    ProgramFolder folder;
    auto *w = openWith<FrmPro33>(folder, kTable, { row(1, 1) });
    // Box 8 is left out on purpose: before the first problem it is already visible, though
    // disabled, and shows 0. isHidden reads the widget's own hide state, so the result does not
    // depend on whether the parent window is on screen.
    for (int n = 1; n <= 7; ++n) {
        QVERIFY(w->box(n)->isHidden());
        QVERIFY(!w->box(n)->isEnabled());
    }
    // This box's name starts with a small k, unlike its neighbours, and the check pins that
    // spelling.
    QCOMPARE(w->kai7->objectName(), QStringLiteral("kai7"));
    QVERIFY(!w->Kai8->isHidden());
    QVERIFY(!w->Kai8->isEnabled());
    QCOMPARE(w->Kai8->text(), QStringLiteral("0"));
    QVERIFY(!w->Label13->isHidden());
    QVERIFY(!w->Unit[4]->isHidden());
    QCOMPARE(w->Unit[4]->text(), QString());
    for (QLabel *l : w->Label)
        QVERIFY2(l->isHidden(), qPrintable(l->objectName()));
    for (int k = 0; k < 4; ++k)
        QVERIFY(w->Unit[k]->isHidden());
    QVERIFY(w->Line1->isHidden());
    QVERIFY(w->Line2->isHidden());
    // The comparison is exact: 33 ideographic spaces (U+3000) join the two halves of the sentence,
    // and one more or less fails the test.
    QCOMPARE(w->Aname->text(),
        QStringLiteral("気体の状態方程式についての問題です。それぞれの値に適する数値を入力")
            + QString(33, QChar(0x3000))
            + QStringLiteral("して答えを導きなさい。ただし、気体定数Ｒは０.０８２を用いること。"));
    QVERIFY(!w->Toolbar1->button(12)->isEnabled());
}

// The quantity n has a box only in form 1, and w and M only in forms 2 and 3. So b 6 and 7 are
// missing from the first group and b 3 from the second; otherPairingsGradeTheShownBoxes takes up
// one such pairing.
void TestGasEquation::combination_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("prefilled"); // 0: none
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("answerUnit");
    QTest::addColumn<QList<int>>("ring"); // Enter from the focused box, back to it
    const QList<int> form2 { 1, 2, 3, 4, 5, 6, 8 };
    // The prefilled box is left out of the ring, and in form 1 box 7 comes right after the P and V
    // boxes. Here P is asked, so Enter goes 2, 7, 5, 6, 8 and back to 2.
    QTest::newRow("1 P") << 1 << 1 << 1 << "Ｐ"
                         << "atm" << QList<int> { 2, 7, 5, 6, 8 };
    QTest::newRow("1 V") << 1 << 2 << 2 << "Ｖ"
                         << "ﾘｯﾄﾙ" << QList<int> { 1, 7, 5, 6, 8 };
    QTest::newRow("1 n") << 1 << 3 << 7 << "ｎ"
                         << "mol" << QList<int> { 1, 2, 5, 6, 8 };
    QTest::newRow("1 R") << 1 << 4 << 5 << "Ｒ"
                         << "" << QList<int> { 1, 2, 7, 6, 8 };
    QTest::newRow("1 T") << 1 << 5 << 6 << "Ｔ"
                         << "℃" << QList<int> { 1, 2, 7, 5, 8 };
    QTest::newRow("1 none") << 1 << 8 << 0 << ""
                            << "atm･L" << QList<int> { 1, 2, 7, 5, 6, 8 };
    for (int a : { 2, 3 }) {
        // The name is a temporary string, and qPrintable points into it. It lives until the end of
        // the whole statement, which is long enough because newRow copies the tag.
        const auto name = [a](const char *q) { return QStringLiteral("%1 %2").arg(a).arg(q); };
        QTest::newRow(qPrintable(name("P"))) << a << 1 << 1 << "Ｐ"
                                             << "atm" << QList<int> { 2, 3, 4, 5, 6, 8 };
        QTest::newRow(qPrintable(name("V"))) << a << 2 << 2 << "Ｖ"
                                             << "ﾘｯﾄﾙ" << QList<int> { 1, 3, 4, 5, 6, 8 };
        QTest::newRow(qPrintable(name("R"))) << a << 4 << 5 << "Ｒ"
                                             << "" << QList<int> { 1, 2, 3, 4, 6, 8 };
        QTest::newRow(qPrintable(name("T"))) << a << 5 << 6 << "Ｔ"
                                             << "℃" << QList<int> { 1, 2, 3, 4, 5, 8 };
        QTest::newRow(qPrintable(name("w"))) << a << 6 << 4 << "ｗ"
                                             << "ｇ" << QList<int> { 1, 2, 3, 5, 6, 8 };
        QTest::newRow(qPrintable(name("M"))) << a << 7 << 3 << "Ｍ"
                                             << "" << QList<int> { 1, 2, 4, 5, 6, 8 };
        QTest::newRow(qPrintable(name("none"))) << a << 8 << 0 << ""
                                                << "atm･L" << form2;
    }
}

// A problem of each meaningful type as the pupil meets it: the figure, the ring, the grading.
void TestGasEquation::combination()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, prefilled);
    QFETCH(QString, symbol);
    QFETCH(QString, answerUnit);
    QFETCH(QList<int>, ring);
    ProgramFolder folder;
    auto *w = openWith<FrmPro33>(folder, kTable, { row(a, b) });
    QCOMPARE(make(w, 1, 1).size(), 1);

    // The shown boxes include the prefilled one, while the ring does not: with P asked in form 1,
    // six boxes are shown and five are in the ring.
    const QList<int> shown
        = a == 1 ? QList<int> { 1, 2, 5, 6, 7, 8 } : QList<int> { 1, 2, 3, 4, 5, 6, 8 };
    // A failed check inside a helper returns only from that helper, so the test has to ask for the
    // failure and stop by itself.
    checkShownBoxes(w, shown, prefilled);
    if (QTest::currentTestFailed())
        return;
    for (int k : { 0, 1, 4, 5, 6, 7, 8, 10 })
        QVERIFY2(!w->Label[k]->isHidden(), qPrintable(w->Label[k]->objectName()));
    QVERIFY(!w->Unit[0]->isHidden());
    QVERIFY(!w->Unit[1]->isHidden());
    QCOMPARE(w->Unit[3]->isHidden(), a != 1);
    // These four parts belong to the fraction of forms 2 and 3 and are hidden in form 1. The
    // list's type is spelled out so that labels and a line can share one loop.
    for (QWidget *e :
        std::initializer_list<QWidget *> { w->Label[2], w->Label[3], w->Unit[2], w->Line1 })
        QVERIFY2(e->isHidden() == (a == 1), qPrintable(e->objectName()));
    // Line2 and Label[9] appear only in form 3, where the pressure is in mmHg. The label's text is
    // compared in all forms, so it must be right even while hidden.
    QCOMPARE(w->Line2->isHidden(), a != 3);
    QCOMPARE(w->Label[9]->isHidden(), a != 3);
    QCOMPARE(w->Label[9]->text(), QStringLiteral("７６０ mmHg"));
    QCOMPARE(w->Unit[0]->text(), a == 3 ? QStringLiteral("mmHg") : QStringLiteral("atm"));
    if (prefilled) {
        QCOMPARE(w->box(prefilled)->text(), symbol);
        QCOMPARE(ui::foreColor(w->box(prefilled)), kBlack);
    }
    QCOMPARE(w->Unit[4]->text(), answerUnit);

    QCOMPARE(focusedBox(w), ring.first());
    QCOMPARE(w->LastBox, ring.first());
    // The remainder closes the ring: from the last position, k + 1 equals the size and gives index
    // 0, the first box again.
    for (int k = 0; k < ring.size(); ++k)
        QCOMPARE(enterFrom(w, ring[k]), ring[(k + 1) % ring.size()]);

    checkOnlyTheRingGraded(w, ring);
    if (QTest::currentTestFailed())
        return;
    // In every data row the lowest box number is also the ring's first box, even where the later
    // order is not numeric.
    QCOMPARE(focusedBox(w), *std::min_element(ring.begin(), ring.end()));

    // Only the ring is filled; a prefilled box keeps its symbol and earns no point. The full score
    // is therefore the ring's length: 5 for "1 P", 6 for "1 none" and 7 for "2 none".
    for (int n : ring)
        w->box(n)->setText(rightValue(n));
    QVERIFY(grade(w).isEmpty());
    QCOMPARE(w->Scor->text(), QString::number(ring.size()));
    QCOMPARE(w->requiredCount(), int(ring.size()));
    QCOMPARE(status(w), kAllRight);
}

// With nothing asked the answer's unit comes from the text; a text without one leaves it empty.
void TestGasEquation::nothingAskedWithoutAUnitNote()
{
    ProgramFolder folder;
    auto *w = openWith<FrmPro33>(folder, kTable, { row(1, 1), row(2, 8, QStringLiteral("問題")) });
    // The first problem puts atm into the label, so the empty text after the second proves that an
    // old unit is cleared, not merely never set.
    make(w, 1, 2);
    QCOMPARE(w->Unit[4]->text(), QStringLiteral("atm"));
    make(w, 2, 2);
    QCOMPARE(w->Unit[4]->text(), QString());
    QCOMPARE(focusedBox(w), 1);
}

// An empty R box of a form-1 volume problem: P coloured, the input error, the focus in R.
void TestGasEquation::emptyBoxFocusesIt()
{
    ProgramFolder folder;
    auto *w = openWith<FrmPro33>(folder, kTable, { row(1, 2) });
    make(w, 1, 1);
    w->Kai1->setText(QStringLiteral("2"));
    w->kai7->setText(QStringLiteral("0.5"));
    w->Kai6->setText(QStringLiteral("300"));
    w->Kai8->setText(QStringLiteral("7.5"));
    // The focus starts in box 8, so finding it in box 5 afterwards proves that grading moved it.
    ui::setFocusTo(w->Kai8);
    QVERIFY(showedInputError(grade(w)));
    QCOMPARE(ui::foreColor(w->Kai1), kGreen);
    QCOMPARE(ui::foreColor(w->Kai6), kBlack);
    // Grading follows the box numbers, not the Enter order. Box 1 scores, then the empty box 5
    // stops it, so box 7 earns nothing although it holds the right 0.5, and box 6 stays black.
    QCOMPARE(w->Scor->text(), QStringLiteral("1"));
    QCOMPARE(focusedBox(w), 5);
    QCOMPARE(w->LastBox, 5);
}

// All seven boxes are filled, but the row has no answer to compare with. Boxes 1 to 6 score, box 8
// then raises the single Null message, and the score stays at 6.
void TestGasEquation::errorAfterTheLastBoxFocusesTheAnswer()
{
    ProgramFolder folder;
    Row r = row(2, 8);
    // Removing the field, rather than setting another value, leaves the table with no 解答 for this
    // row.
    r.removeIf([](const auto &f) { return f.first == QStringLiteral("解答"); });
    auto *w = openWith<FrmPro33>(folder, kTable, { r });
    make(w, 1, 1);
    for (int n : { 1, 2, 3, 4, 5, 6, 8 })
        w->box(n)->setText(rightValue(n));
    ui::setFocusTo(w->Kai2);
    const auto boxes = grade(w);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QStringLiteral("Null の使い方が不正です。"));
    QCOMPARE(boxes[0].style, 0);
    QCOMPARE(w->Scor->text(), QStringLiteral("6"));
    QCOMPARE(focusedBox(w), 8);
}

// A row outside the meaningful types (a hand-edited table) works without an error.
void TestGasEquation::otherPairingsGradeTheShownBoxes()
{
    ProgramFolder folder;
    // The first row asks for w, which has no box in form 1, so nothing is prefilled and all six
    // boxes are open. The second has a form number, 4, that matches no figure.
    auto *w = openWith<FrmPro33>(folder, kTable, { row(1, 6), row(4, 2) });
    QCOMPARE(make(w, 1, 2).size(), 1);
    QCOMPARE(focusedBox(w), 1);
    for (int n : { 1, 2, 5, 6, 7, 8 })
        w->box(n)->setText(rightValue(n));
    QVERIFY(grade(w).isEmpty());
    QCOMPARE(status(w), kAllRight);
    QCOMPARE(w->Scor->text(), QStringLiteral("6"));

    QCOMPARE(make(w, 2, 2).size(), 1);
    QCOMPARE(w->Q_No->text(), QStringLiteral("2"));
    for (int n = 1; n <= 7; ++n)
        QVERIFY(w->box(n)->isHidden());
    // With boxes 1 to 7 hidden the ring has one member, so Enter in the answer box comes back to
    // it.
    QCOMPARE(enterFrom(w, 8), 8);
    w->Kai8->setText(rightValue(8));
    QVERIFY(grade(w).isEmpty());
    QCOMPARE(status(w), kAllRight);
}

QTEST_MAIN(TestGasEquation)
#include "tst_gasequation.moc"
