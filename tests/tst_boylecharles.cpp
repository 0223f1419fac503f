// The Boyle-Charles unit 32: its figure by problem type, the Enter ring, grading by table.
#include "EquationUnitTest.h"
#include "ui/Line.h"
#include "ui/Toolbar.h"
#include "units/FrmPro32.h"

#include <QAbstractButton>
#include <QLabel>
#include <QtTest>

using namespace equation;

namespace {

// Drives the unit window through whole problems: a row is written to the problem table, the window
// opens on it, a problem is made, boxes are filled and graded, and colours, score, status text and
// focus are compared. ﾀｲﾌﾟA picks the law and so the boxes of the figure; ﾀｲﾌﾟB picks the asked
// quantity, whose box is prefilled with a symbol and left out of the Enter ring. Boxes 1 to 3 hold
// P1, V1, T1, boxes 4 to 6 hold P2, V2, T2, and box 7 takes the answer. A problem must be made
// before anything is graded, as the first one lays out the figure.
const QString kTable = QStringLiteral("ﾎﾞｲﾙｼｬﾙﾙ");

// Given values P1 2, V1 3, t1 27 (T1 300), P2 4, V2 5, t2 127 (T2 400), in mmHg and mL.
Row row(int a, int b, const QString &text = QStringLiteral("問題"))
{
    // ﾀｲﾌﾟA is 1 for Boyle, 2 for Charles, 3 for the combined law; ﾀｲﾌﾟB asks for P2, V2 or t2 as
    // 1, 2 or 3. The values do not obey the laws (2 × 3 is not 4 × 5), so the tests pass only if
    // answers are compared with the row and not calculated.
    return { { QStringLiteral("問題文"), text },
        { QStringLiteral("ﾀｲﾌﾟA"), db::Variant::integer(qint16(a)) },
        { QStringLiteral("ﾀｲﾌﾟB"), db::Variant::integer(qint16(b)) }, { QStringLiteral("P1"), 2.0 },
        { QStringLiteral("V1"), 3.0 }, { QStringLiteral("t1"), 27.0 },
        { QStringLiteral("P2"), 4.0 }, { QStringLiteral("V2"), 5.0 },
        { QStringLiteral("t2"), 127.0 }, { QStringLiteral("P_Unit"), QStringLiteral("mmHg") },
        { QStringLiteral("V_Unit"), QStringLiteral("mL") } };
}

// What the pupil types right into box n of a problem asking ﾀｲﾌﾟB b.
QString rightValue(int n, int b)
{
    // The empty first entry lets the box number serve as the index. Boxes 3 and 6 take the
    // temperature plus 273: 27 gives 300 and 127 gives 400.
    const QStringList given { {}, "2", "3", "300", "4", "5", "400" };
    if (n < 7)
        return given[n];
    // Box 7 wants t2 itself in Celsius, 127, although box 6 wants 400 for the same temperature.
    return b == 1 ? QStringLiteral("4") : b == 2 ? QStringLiteral("5") : QStringLiteral("127");
}

} // namespace

class TestBoyleCharles : public QObject
{
    Q_OBJECT
private slots:
    // Making a problem leaves a preset random value in the clock, which must not decide a draw in
    // the next test.
    void cleanup() { ui::Clock::reset(); }

    void beforeTheFirstProblem();
    // Qt Test calls the _data function first and then runs the test of the same name once for each
    // row it added.
    void combination_data();
    void combination();
    void problemTextFolded();
    void temperatureIsCelsiusPlus273_data();
    void temperatureIsCelsiusPlus273();
    void emptyGradedBoxStopsGrading();
    void rightBoxChangedToWrongAfterAllScored();
    void newProblemClearsTheFigure();
    void otherPairingsGradeTheShownBoxes_data();
    void otherPairingsGradeTheShownBoxes();
};

void TestBoyleCharles::beforeTheFirstProblem()
{
    // The folder's destructor destroys the forms and resets the shared state, so it has to live
    // until the last use of the window.
    ProgramFolder folder;
    auto *w = openWith<FrmPro32>(folder, kTable, { row(1, 1) });
    for (QLineEdit *b : { w->Kai1, w->Kai2, w->Kai3, w->Kai4, w->Kai5, w->Kai6 }) {
        QVERIFY(b->isHidden());
        QVERIFY(!b->isEnabled());
    }
    QVERIFY(!w->Kai7->isHidden());
    QVERIFY(!w->Kai7->isEnabled());
    QCOMPARE(w->Kai7->text(), QStringLiteral("0"));
    QCOMPARE(w->Unit[4]->text(), QStringLiteral("atm"));
    // The list type is spelled out because the elements are of different widget classes.
    // isHidden() asks about the widget itself, whatever the state of its parents.
    for (QWidget *shown : std::initializer_list<QWidget *> { w->Unit[4], w->Label13, w->Label4,
             w->Label10, w->Label11, w->Line3, w->Line7, w->Line8, w->Line12 })
        QVERIFY2(!shown->isHidden(), qPrintable(shown->objectName()));
    for (QWidget *hidden : std::initializer_list<QWidget *> {
             w->Label[0], w->Label[7], w->Unit[0], w->Unit[3], w->Line1, w->Line2 })
        QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
    QCOMPARE(w->Label10->text(), QStringLiteral("最初の状態"));
    QCOMPARE(w->Label11->text(), QStringLiteral("変更後の状態"));
    QCOMPARE(w->Line3->borderColor(), ui::rgb(0, 128, 128));
    QCOMPARE(w->Aname->text(),
        QStringLiteral("ボイル・シャルルの法則についての問題です。") + QString(39, QChar(0x3000))
            + QStringLiteral("答えが割り切れないときは、小数第２位を四捨五入しなさい。"));
    QVERIFY(!w->Toolbar1->button(12)->isEnabled());
    // Boxes count from 1, so 0 means that no box has been entered yet.
    QCOMPARE(w->LastBox, 0);
}

void TestBoyleCharles::combination_data()
{
    // The prefilled box is always 3 + b, the second-state box of the asked quantity. The ring is
    // the shown boxes without it, and the required count is the length of the ring. For Boyle with
    // P2 asked, boxes 1, 2, 4, 5 and 7 are shown, 4 holds the symbol, and 1, 2, 5 and 7 are left
    // to type, so 4 points are needed.
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QList<int>>("shown"); // the boxes of the figure
    QTest::addColumn<int>("prefilled");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("answerUnit");
    QTest::addColumn<QList<int>>("ring"); // Enter from the first box, back to it
    QTest::addColumn<int>("fromPrefilled"); // where Enter leads from the prefilled box
    QTest::addColumn<int>("required");
    QTest::newRow("Boyle, P2") << 1 << 1 << QList<int> { 1, 2, 4, 5, 7 } << 4 << "Ｐ"
                               << "mmHg" << QList<int> { 1, 2, 5, 7 } << 5 << 4;
    QTest::newRow("Boyle, V2") << 1 << 2 << QList<int> { 1, 2, 4, 5, 7 } << 5 << "Ｖ"
                               << "mL" << QList<int> { 1, 2, 4, 7 } << 7 << 4;
    QTest::newRow("Charles, V2") << 2 << 2 << QList<int> { 2, 3, 5, 6, 7 } << 5 << "Ｖ"
                                 << "mL" << QList<int> { 2, 3, 6, 7 } << 6 << 4;
    QTest::newRow("Charles, t2") << 2 << 3 << QList<int> { 2, 3, 5, 6, 7 } << 6 << "ｔ＋273"
                                 << "℃" << QList<int> { 2, 3, 5, 7 } << 7 << 4;
    QTest::newRow("combined, P2") << 3 << 1 << QList<int> { 1, 2, 3, 4, 5, 6, 7 } << 4 << "Ｐ"
                                  << "mmHg" << QList<int> { 1, 2, 3, 5, 6, 7 } << 5 << 6;
    QTest::newRow("combined, V2") << 3 << 2 << QList<int> { 1, 2, 3, 4, 5, 6, 7 } << 5 << "Ｖ"
                                  << "mL" << QList<int> { 1, 2, 3, 4, 6, 7 } << 6 << 6;
    QTest::newRow("combined, t2") << 3 << 3 << QList<int> { 1, 2, 3, 4, 5, 6, 7 } << 6 << "ｔ＋273"
                                  << "℃" << QList<int> { 1, 2, 3, 4, 5, 7 } << 7 << 6;
}

// A problem of each meaningful type as the pupil meets it: the figure, the ring, the grading.
void TestBoyleCharles::combination()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QList<int>, shown);
    QFETCH(int, prefilled);
    QFETCH(QString, symbol);
    QFETCH(QString, answerUnit);
    QFETCH(QList<int>, ring);
    QFETCH(int, fromPrefilled);
    QFETCH(int, required);
    ProgramFolder folder;
    auto *w = openWith<FrmPro32>(folder, kTable, { row(a, b) });
    QCOMPARE(make(w, 1, 1).size(), 1);

    checkShownBoxes(w, shown, prefilled);
    // A failed comparison inside a helper returns from the helper alone, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed())
        return;
    // Charles' law has no pressure and Boyle's no temperature. Comparing isHidden() with !=
    // requires each widget to be visible exactly when its quantity takes part.
    const bool pressure = a != 2, temperature = a != 1;
    for (QWidget *e : std::initializer_list<QWidget *> {
             w->Label[0], w->Label[3], w->Label[6], w->Label[7], w->Unit[0], w->Unit[2] })
        QVERIFY2(e->isHidden() != pressure, qPrintable(e->objectName()));
    for (QWidget *e :
        std::initializer_list<QWidget *> { w->Label[2], w->Label[5], w->Line1, w->Line2 })
        QVERIFY2(e->isHidden() != temperature, qPrintable(e->objectName()));
    // Volume belongs to all three laws, so its labels and units show in every row.
    for (QWidget *e :
        std::initializer_list<QWidget *> { w->Label[1], w->Label[4], w->Unit[1], w->Unit[3] })
        QVERIFY2(!e->isHidden(), qPrintable(e->objectName()));
    // With Charles' law the hidden pressure unit keeps its initial atm, although the row says
    // mmHg.
    QCOMPARE(w->Unit[0]->text(), pressure ? QStringLiteral("mmHg") : QStringLiteral("atm"));
    QCOMPARE(w->Unit[3]->text(), QStringLiteral("mL"));
    QCOMPARE(w->box(prefilled)->text(), symbol);
    QCOMPARE(ui::foreColor(w->box(prefilled)), kBlack);
    QCOMPARE(w->Unit[4]->text(), answerUnit);

    QCOMPARE(focusedBox(w), ring.first());
    QCOMPARE(w->LastBox, ring.first());
    QCOMPARE(ui::backColor(w->box(ring.first())), kYellow);
    // The remainder closes the ring: for 1, 2, 5, 7 the Enter key goes 1 to 2, 2 to 5, 5 to 7 and
    // 7 back to 1.
    for (int k = 0; k < ring.size(); ++k)
        QCOMPARE(enterFrom(w, ring[k]), ring[(k + 1) % ring.size()]);
    // A pupil can still click into the prefilled box. Enter then leads on to the next box of the
    // ring, and the box does not keep the yellow of the active one.
    QCOMPARE(enterFrom(w, prefilled), fromPrefilled);
    QCOMPARE(ui::backColor(w->box(prefilled)), kWhite);

    checkOnlyTheRingGraded(w, ring);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(w->LastBox, ring.first());
    QCOMPARE(focusedBox(w), ring.first());

    // The prefilled box keeps its symbol, and grading must still succeed without a number in it.
    for (int n : ring)
        w->box(n)->setText(rightValue(n, b));
    QVERIFY(grade(w).isEmpty());
    for (int n : ring)
        QCOMPARE(ui::foreColor(w->box(n)), kGreen);
    // Each right box gives one point, so the full score equals the required count.
    QCOMPARE(w->Scor->text(), QString::number(required));
    QCOMPARE(status(w), kAllRight);
    QCOMPARE(w->requiredCount(), required);
}

void TestBoyleCharles::problemTextFolded()
{
    ProgramFolder folder;
    // 45 characters exceed the line length of 30, so folding has to happen. The expected text
    // comes from the same function, so this checks that the window folds at 30, not how the
    // folding works.
    const QString text = QString(45, QChar(u'気'));
    auto *w = openWith<FrmPro32>(folder, kTable, { row(1, 1, text) });
    make(w, 1, 1);
    QCOMPARE(w->Aname->text(), UnitFrame::ProText_Conv(text, 30));
}

void TestBoyleCharles::temperatureIsCelsiusPlus273_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    // The typed text is compared as a number, so 300.0 passes. The offset is exactly 273, so
    // 300.15, from 27 + 273.15, is wrong.
    QTest::newRow("300") << "300" << true;
    QTest::newRow("300.0") << "300.0" << true;
    QTest::newRow("300.15") << "300.15" << false;
    QTest::newRow("Celsius") << "27" << false;
}

void TestBoyleCharles::temperatureIsCelsiusPlus273()
{
    QFETCH(QString, typed);
    QFETCH(bool, right);
    ProgramFolder folder;
    // Charles with V2 asked leaves boxes 2, 3, 6 and 7 to type. The other three are filled
    // correctly, so the outcome depends on box 3 alone.
    auto *w = openWith<FrmPro32>(folder, kTable, { row(2, 2) });
    make(w, 1, 1);
    w->Kai2->setText(QStringLiteral("3"));
    w->Kai3->setText(typed);
    w->Kai6->setText(QStringLiteral("400"));
    w->Kai7->setText(QStringLiteral("5"));
    QVERIFY(grade(w).isEmpty());
    QCOMPARE(ui::foreColor(w->Kai3), right ? kGreen : kRed);
    QCOMPARE(status(w), right ? kAllRight : kCorrect);
    // After a mistake the focus goes to the wrong box, 3; when all is right it returns to the
    // first box of the ring, 2.
    QCOMPARE(focusedBox(w), right ? 2 : 3);
}

// Grading stops at the empty box with the input error; the focus stays where the pupil was.
void TestBoyleCharles::emptyGradedBoxStopsGrading()
{
    ProgramFolder folder;
    // Here boxes 1, 2, 3, 4, 6 and 7 are graded in that order. Box 1 is right, 2 is wrong and 3
    // stays empty, so grading ends at 3 with one point, and box 4 stays black although its value
    // is right.
    auto *w = openWith<FrmPro32>(folder, kTable, { row(3, 2) });
    make(w, 1, 1);
    w->Kai1->setText(QStringLiteral("2"));
    w->Kai2->setText(QStringLiteral("9"));
    w->Kai4->setText(QStringLiteral("4"));
    w->Kai6->setText(QStringLiteral("400"));
    // Box 6 is neither the wrong box nor the empty one, so any move of the focus by the grading
    // would show.
    ui::setFocusTo(w->Kai6);
    QVERIFY(showedInputError(grade(w)));
    QCOMPARE(ui::foreColor(w->Kai1), kGreen);
    QCOMPARE(ui::foreColor(w->Kai2), kRed);
    QCOMPARE(ui::foreColor(w->Kai4), kBlack);
    QCOMPARE(w->Scor->text(), QStringLiteral("1"));
    QCOMPARE(status(w), kTyping);
    QCOMPARE(focusedBox(w), 6);
}

void TestBoyleCharles::rightBoxChangedToWrongAfterAllScored()
{
    ProgramFolder folder;
    auto *w = openWith<FrmPro32>(folder, kTable, { row(1, 1) });
    make(w, 1, 1);
    for (int n : { 1, 2, 5, 7 })
        w->box(n)->setText(rightValue(n, 1));
    grade(w);
    QCOMPARE(status(w), kAllRight);
    // All four points are already scored. Grading again turns the changed box red, but the score
    // stays at 4, the status keeps its praise and the focus stays in box 5; just LastBox moves to
    // the wrong box, 2.
    w->Kai2->setText(QStringLiteral("9"));
    ui::setFocusTo(w->Kai5);
    QVERIFY(grade(w).isEmpty());
    QCOMPARE(ui::foreColor(w->Kai2), kRed);
    QCOMPARE(w->Scor->text(), QStringLiteral("4"));
    QCOMPARE(status(w), kAllRight);
    QCOMPARE(focusedBox(w), 5);
    QCOMPARE(w->LastBox, 2);
}

// The next problem starts from a clean figure laid out for its own type.
void TestBoyleCharles::newProblemClearsTheFigure()
{
    ProgramFolder folder;
    // The two rows differ in law and asked quantity, so anything left over from the first figure
    // shows in the second.
    auto *w = openWith<FrmPro32>(folder, kTable, { row(3, 3), row(1, 2) });
    // The preset draw is (1 - 0.5) / 2 = 0.25 for the first row and 0.75 for the second, the
    // middle of each row's share.
    make(w, 1, 2);
    w->Kai3->setText(QStringLiteral("1"));
    grade(w);
    make(w, 2, 2);
    // Box 6 held the symbol of the first problem. Boyle's law does not use it, so it must lose its
    // text, its place on screen and its tab stop.
    QCOMPARE(w->Kai6->text(), QString());
    QVERIFY(w->Kai6->isHidden());
    QVERIFY(!isTabStop(w->Kai6));
    QCOMPARE(w->Kai3->text(), QString());
    QCOMPARE(ui::foreColor(w->Kai3), kBlack);
    QCOMPARE(w->Kai5->text(), QStringLiteral("Ｖ"));
    // Box 4 is typed by the pupil when V2 is asked, so it has to be reachable by Tab.
    QVERIFY(isTabStop(w->Kai4));
    QCOMPARE(w->Unit[4]->text(), QStringLiteral("mL"));
    QCOMPARE(w->Q_No->text(), QStringLiteral("2"));
    QCOMPARE(focusedBox(w), 1);
}

void TestBoyleCharles::otherPairingsGradeTheShownBoxes_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QList<int>>("ring");
    // Asking for t2 would prefill box 6, which Boyle's figure does not show, so all five shown
    // boxes are typed and graded.
    QTest::newRow("Boyle with t2 asked") << 1 << 3 << QList<int> { 1, 2, 4, 5, 7 };
    // An unknown law leaves the answer box alone, and Enter leads from it back to itself, as (0 +
    // 1) % 1 is 0.
    QTest::newRow("no such law") << 4 << 1 << QList<int> { 7 };
}

// A row outside the meaningful types (a hand-edited table) works without an error: the figure of
// its law, Enter over the boxes shown and grading of those boxes.
void TestBoyleCharles::otherPairingsGradeTheShownBoxes()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QList<int>, ring);
    ProgramFolder folder;
    auto *w = openWith<FrmPro32>(folder, kTable, { row(a, b) });
    QCOMPARE(make(w, 1, 1).size(), 1);
    for (int n = 1; n <= 7; ++n)
        QCOMPARE(w->box(n)->isHidden(), !ring.contains(n));
    for (int k = 0; k < ring.size(); ++k)
        QCOMPARE(enterFrom(w, ring[k]), ring[(k + 1) % ring.size()]);
    for (int n : ring)
        w->box(n)->setText(rightValue(n, b));
    QVERIFY(grade(w).isEmpty());
    QCOMPARE(status(w), kAllRight);
    // The score follows the boxes shown: 5 points for the first row and 1 for the second.
    QCOMPARE(w->Scor->text(), QString::number(ring.size()));
}

// The test class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(TestBoyleCharles)
#include "tst_boylecharles.moc"
