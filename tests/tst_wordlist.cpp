// Making and grading problems, and the word-list units 31 and 35.
#include "UnitTest.h"
#include "db/Variant.h"
#include "ui/FXImage.h"
#include "ui/StatusBar.h"
#include "ui/Toolbar.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"
#include "units/FrmPro31.h"
#include "units/FrmPro35.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <optional>

using namespace CommonMod;
using ui::testing::MsgBoxScript;
using namespace unittest;

namespace {

// One row of a unit's problem table in the short form the tests write. writeProblems() turns it
// into named fields, and what it leaves out stays Null in the database.
struct Problem
{
    int no;
    // Chooses the figure beside the problem; with 0 the figure is hidden.
    int type1;
    // How many answer boxes the problem shows, counted from box 0. It does not depend on how many
    // answers are given below, so a test can show a box whose expected answer is Null.
    int type2;
    QStringList lines; // line k; a null string leaves the field Null
    QList<std::optional<double>> answers; // box k; missing or nullopt: Null
};

QString tableOf(int unit)
{
    return unit == 31 ? QStringLiteral("物質の三態") : QStringLiteral("気体の溶解度");
}

// Replaces the unit's problem table of the folder's problem file by these rows.
void writeProblems(ProgramFolder &folder, int unit, const QList<Problem> &rows)
{
    QList<Row> fields;
    for (const Problem &p : rows) {
        // The reference stays good only until the next row is appended, since the list may then
        // move its rows. It is used only within this round of the loop.
        Row &r = fields.emplace_back();
        r << std::pair { QStringLiteral("問題No"), db::Variant::integer(qint16(p.no)) }
          << std::pair { QStringLiteral("Type1"), db::Variant::integer(qint16(p.type1)) }
          << std::pair { QStringLiteral("Type2"), db::Variant::integer(qint16(p.type2)) };
        for (int k = 0; k < p.lines.size(); ++k) {
            // Tests for null, not for empty: an empty but non-null string would be stored as text,
            // while a null one leaves the field out.
            if (!p.lines[k].isNull())
                r << std::pair { QStringLiteral("QText%1").arg(k), db::Variant(p.lines[k]) };
        }
        for (int k = 0; k < p.answers.size(); ++k) {
            // Asks whether there is a value, not whether it is nonzero, so an expected answer of 0
            // is stored like any other.
            if (p.answers[k])
                r << std::pair { QStringLiteral("Ans%1").arg(k), db::Variant(*p.answers[k]) };
        }
    }
    writeRows(folder, tableOf(unit), fields);
}

// The qualified name is needed because this function hides the template of the same name inside
// the unnamed namespace. The cast gives both branches one type, since pointers to the two form
// classes do not convert to each other.
WordListUnit *openUnit(int unit)
{
    return unit == 31 ? static_cast<WordListUnit *>(unittest::openUnit<FrmPro31>())
                      : unittest::openUnit<FrmPro35>();
}

// Fills the boxes from 0 on. Boxes beyond the list keep their text, and a null string in the list
// empties its box, which is how the tests leave a gap in the middle.
void type(WordListUnit *w, const QStringList &texts)
{
    for (int k = 0; k < texts.size(); ++k)
        w->Anser[k]->setText(texts[k]);
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

// Five boxes answered 1..5, and one box answered 0.1, beside a figure.
const QList<Problem> kTwo = {
    { 1, 0, 5, { QStringLiteral("問一") }, { 1, 2, 3, 4, 5 } },
    { 2, 1, 1, { QStringLiteral("問二") }, { 0.1 } },
};

} // namespace

// The tests share one pattern: write a problem table into a new folder, open the unit, let make()
// set a chosen problem, type() the answers and grade(). make() and grade() return the message
// boxes shown on the way, so an empty list from grade() means that it reported nothing.
class TestWordList : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ui::Clock::reset(); }

    void noToConfirmationChangesNothing();
    void problemCounterCountsAndGradingOpens();
    void pointsOncePerBoxPerProblem();
    void rightBoxTurnedWrongKeepsItsPoint();
    void emptyBoxIsNotGraded_data();
    void emptyBoxIsNotGraded();
    void emptyBoxGetsFocusNotAHiddenBox();
    void numbersCompareAsSingle_data();
    void numbersCompareAsSingle();
    void lowestRedBoxGetsFocus();
    void gapInNumbersReportsAndNextDrawsAgain();
    void emptyTableReportsBeforeTheDraw();
    void gradingErrorsStopAtTheBox_data();
    void gradingErrorsStopAtTheBox();
    void enterRing_data();
    void enterRing();
    void noBoxesGradeAllRight();
    void nullLinesStayEmpty();
    void linesShowAsStored();
    void introLinesGoneAfterFirstProblem_data();
    void introLinesGoneAfterFirstProblem();
    void figures();
    void boxDesign_data();
    void boxDesign();
};

void TestWordList::noToConfirmationChangesNothing()
{
    ProgramFolder folder;
    writeProblems(folder, 31, kTwo);
    auto *w = openUnit(31);
    // The second argument is the number of the problem to get and the third the number of rows in
    // the table, so this gives problem 1 of the two in kTwo.
    make(w, 1, 2);
    // One right and one wrong answer leave a green box, a red box, a point and a status line, so
    // that any reset by the refused call would show.
    type(w, { QStringLiteral("1"), QStringLiteral("9") });
    grade(w);
    MsgBoxScript boxes;
    // The answer is queued before the call, because make_prob() asks its question while it runs.
    // This test calls it directly, since the confirmation has to be refused here.
    boxes.answer(ui::vbNo);
    w->make_prob();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("新規に問題を作成します。\r\nよろしいですか？"));
    QCOMPARE(boxes.last().style, 36);
    QCOMPARE(boxes.last().title, QStringLiteral("確認ウィンドウ"));
    QCOMPARE(w->Anser[0]->text(), QStringLiteral("1"));
    QCOMPARE(ui::foreColor(w->Anser[0]), kGreen);
    QCOMPARE(ui::foreColor(w->Anser[1]), kRed);
    QCOMPARE(w->Q_No->text(), QStringLiteral("1"));
    QCOMPARE(w->Scor->text(), QStringLiteral("1"));
    QCOMPARE(status(w), kCorrect);
    // Box 4 belongs to the five boxes of problem 1. Problem 2 has a single box, so a change of
    // problem would have hidden it.
    QVERIFY(!w->Anser[4]->isHidden());
}

void TestWordList::problemCounterCountsAndGradingOpens()
{
    ProgramFolder folder;
    writeProblems(folder, 35, kTwo);
    auto *w = openUnit(35);
    // Button 12 is the one for grading. It stays disabled until a problem has been made, so there
    // is nothing to grade before that.
    QVERIFY(!w->Toolbar1->button(12)->isEnabled());
    // The single box is the confirmation; an error would add a second one.
    QCOMPARE(make(w, 2, 2).size(), 1);
    QCOMPARE(w->Q_No->text(), QStringLiteral("1"));
    QCOMPARE(status(w), kTyping);
    QVERIFY(w->Toolbar1->button(12)->isEnabled());
    QVERIFY(w->mnuStadyNo[1]->isEnabled());
    make(w, 1, 2);
    make(w, 2, 2);
    // Counts the problems made, not the number of the current one: problems 2, 1 and 2 again give
    // 3. Without any grading the score stays at 0.
    QCOMPARE(w->Q_No->text(), QStringLiteral("3"));
    QCOMPARE(w->Scor->text(), QStringLiteral("0"));
}

void TestWordList::pointsOncePerBoxPerProblem()
{
    ProgramFolder folder;
    writeProblems(folder, 31, kTwo);
    auto *w = openUnit(31);
    make(w, 1, 2);
    type(w,
        { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("4"),
            QStringLiteral("5") });
    QVERIFY(grade(w).isEmpty());
    // Box 2 holds 7 where 3 is expected; the other four are right and bring a point each.
    QCOMPARE(w->Scor->text(), QStringLiteral("4"));
    grade(w);
    // Grading the same answers again adds nothing, because each box remembers that its point has
    // been given.
    QCOMPARE(w->Scor->text(), QStringLiteral("4"));
    QCOMPARE(status(w), kCorrect);
    w->Anser[2]->setText(QStringLiteral("3"));
    grade(w);
    // Only the corrected box is new, so the score goes from 4 to 5, and with all five points
    // earned the status changes too.
    QCOMPARE(w->Scor->text(), QStringLiteral("5"));
    QCOMPARE(status(w), kAllRight);
    // A new problem clears the flags but not the score.
    make(w, 1, 2);
    QCOMPARE(w->Anser[0]->text(), QString());
    QCOMPARE(ui::foreColor(w->Anser[0]), kBlack);
    type(w, { QStringLiteral("1") });
    grade(w);
    // The score was 5 and box 0 earns again under the new problem, which gives 6.
    QCOMPARE(w->Scor->text(), QStringLiteral("6"));
}

void TestWordList::rightBoxTurnedWrongKeepsItsPoint()
{
    ProgramFolder folder;
    writeProblems(folder, 31, { { 1, 0, 2, {}, { 1, 2 } } });
    auto *w = openUnit(31);
    make(w, 1, 1);
    type(w, { QStringLiteral("1"), QStringLiteral("2") });
    grade(w);
    QCOMPARE(status(w), kAllRight);
    // The box has already earned its point; now its text is made wrong to separate the colour from
    // the score.
    w->Anser[1]->setText(QStringLiteral("3"));
    grade(w);
    QCOMPARE(ui::foreColor(w->Anser[1]), kRed);
    QCOMPARE(w->Scor->text(), QStringLiteral("2"));
    // The colour follows the latest text, but the point and the status do not go back: both boxes
    // have been right once in this problem, and that is what the status reflects.
    QCOMPARE(status(w), kAllRight);
}

void TestWordList::emptyBoxIsNotGraded_data()
{
    QTest::addColumn<int>("unit");
    QTest::newRow("31") << 31;
    QTest::newRow("35") << 35;
}

void TestWordList::emptyBoxIsNotGraded()
{
    QFETCH(int, unit);
    ProgramFolder folder;
    writeProblems(folder, unit, kTwo);
    auto *w = openUnit(unit);
    make(w, 1, 2);
    // Boxes 0 and 2 are right, box 1 is left empty in between, and boxes 3 and 4 are not filled
    // either.
    type(w, { QStringLiteral("1"), QString(), QStringLiteral("3") });
    QVERIFY(grade(w).isEmpty());
    QCOMPARE(w->Scor->text(), QStringLiteral("2"));
    // An empty box keeps the neutral colour, costs nothing and raises no message, but it does keep
    // the status from "all right".
    QCOMPARE(ui::foreColor(w->Anser[1]), kBlack);
    QCOMPARE(status(w), kCorrect);
    // Three boxes are empty, and the focus goes to the lowest of them.
    QCOMPARE(focused(), w->Anser[1]);
}

// A red box remembered from a problem with more boxes is hidden in the next one.
void TestWordList::emptyBoxGetsFocusNotAHiddenBox()
{
    ProgramFolder folder;
    writeProblems(folder, 31, { { 1, 0, 5, {}, { 1, 2, 3, 4, 5 } }, { 2, 0, 3, {}, { 1, 2, 3 } } });
    auto *w = openUnit(31);
    make(w, 1, 2);
    type(w,
        { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
            QStringLiteral("9") });
    grade(w);
    // The 9 in place of 5 makes box 4 the red one. The next problem shows only boxes 0 to 2, so
    // this box must not be the target any more.
    QCOMPARE(focused(), w->Anser[4]);
    make(w, 2, 2);
    type(w, { QStringLiteral("1"), QString(), QStringLiteral("3") });
    QVERIFY(grade(w).isEmpty());
    QCOMPARE(status(w), kCorrect);
    // Nothing is red in the second problem, so the focus belongs to the empty box 1.
    QCOMPARE(focused(), w->Anser[1]);
}

void TestWordList::numbersCompareAsSingle_data()
{
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    QTest::newRow("3.0 for 3") << 3.0 << "3.0" << true;
    QTest::newRow("0.1 for 0.1") << 0.1 << "0.1" << true;
    QTest::newRow("beyond single precision") << 0.1 << "0.100000001" << true;
    QTest::newRow("blanks around") << 25.0 << " 25 " << true;
    QTest::newRow("3.1 for 3") << 3.0 << "3.1" << false;
    QTest::newRow("0.2 for 0.1") << 0.1 << "0.2" << false;
    // As the Japanese runtime reads numbers typed with the input method on.
    QTest::newRow("full-width digit") << 2.0 << "２" << true;
    // Variant itself raises a type mismatch for full-width digits and for a comma, so grading has
    // to read such input in a way of its own before it compares.
    QTest::newRow("full-width sign and point") << -0.5 << "－０．５" << true;
    QTest::newRow("full-width blanks around") << 25.0 << "　２５　" << true;
    // The separator is dropped when it stands among the digits before the point, so this reads as
    // 1000. Elsewhere it is an error, as the rows of gradingErrorsStopAtTheBox() show.
    QTest::newRow("thousands separator") << 1000.0 << "1,000" << true;
    QTest::newRow("full-width separator") << 12000.0 << "１２，０００" << true;
    QTest::newRow("full-width wrong") << 2.0 << "３" << false;
}

void TestWordList::numbersCompareAsSingle()
{
    QFETCH(double, expected);
    QFETCH(QString, typed);
    QFETCH(bool, right);
    ProgramFolder folder;
    // The expected value is stored as a Double. 0.1 has no exact binary form and differs between
    // Single and Double, so both sides have to be brought to Single before they can be equal.
    writeProblems(folder, 35, { { 1, 0, 1, {}, { expected } } });
    auto *w = openUnit(35);
    make(w, 1, 1);
    type(w, { typed });
    // Right or wrong, a readable number never brings up a message here; the verdict shows only in
    // the colour and the score.
    QVERIFY(grade(w).isEmpty());
    QCOMPARE(ui::foreColor(w->Anser[0]), right ? kGreen : kRed);
    QCOMPARE(w->Scor->text(), right ? QStringLiteral("1") : QStringLiteral("0"));
}

void TestWordList::lowestRedBoxGetsFocus()
{
    ProgramFolder folder;
    writeProblems(folder, 31, { { 1, 0, 6, {}, { 1, 2, 3, 4, 5, 6 } } });
    auto *w = openUnit(31);
    make(w, 1, 1);
    // Boxes 2 and 5 are wrong, so there are two candidates for the focus.
    type(w,
        { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("4"),
            QStringLiteral("5"), QStringLiteral("0") });
    grade(w);
    // Whatever its name suggests, the field holds the lowest red box, 2, and not the last one
    // graded as wrong, which would be 5.
    QCOMPARE(w->LastBox, 2);
    QCOMPARE(focused(), w->Anser[2]);
}

void TestWordList::gapInNumbersReportsAndNextDrawsAgain()
{
    ProgramFolder folder;
    // Three rows but the numbers 1, 2 and 4: number 3 lies within the row count and still has no
    // row.
    writeProblems(
        folder, 35, { { 1, 0, 1, {}, { 1 } }, { 2, 0, 1, {}, { 2 } }, { 4, 0, 1, {}, { 4 } } });
    auto *w = openUnit(35);
    const auto boxes = make(w, 3, 3);
    // First the confirmation, then the report of the record that was not found.
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[1].style, 0);
    QCOMPARE(boxes[1].title, QStringLiteral("Nerinミレア"));
    QVERIFY(!boxes[1].text.isEmpty());
    // A failed draw must not count as a problem or open the grading. Both change only once a
    // problem has really been loaded.
    QCOMPARE(w->Q_No->text(), QStringLiteral("0"));
    QVERIFY(!w->Toolbar1->button(12)->isEnabled());
    QCOMPARE(status(w), kTyping);
    // The failure leaves the unit usable: the next call finds problem 2, shows just the
    // confirmation and counts it as the first.
    QCOMPARE(make(w, 2, 3).size(), 1);
    QCOMPARE(w->Q_No->text(), QStringLiteral("1"));
    QVERIFY(w->Toolbar1->button(12)->isEnabled());
}

void TestWordList::emptyTableReportsBeforeTheDraw()
{
    ProgramFolder folder;
    writeProblems(folder, 31, {});
    auto *w = openUnit(31);
    const auto boxes = make(w, 1, 1);
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[1].text, QStringLiteral("カレント レコードがありません。"));
    QCOMPARE(boxes[1].title, QStringLiteral("Nerinミレア"));
    // Nothing was drawn: the history is as the cleared one.
    QCOMPARE(RndCount, qint16(1));
    // The history is kept outside the form. Had a number been drawn before the table was checked,
    // it would stand here, though no problem was shown for it.
    QCOMPARE(RndList[1], qint16(0));
    QCOMPARE(w->Q_No->text(), QStringLiteral("0"));
    QCOMPARE(status(w), kTyping);
}

// Two kinds of failure share the columns. Text that is not a number brings the unit's own input
// message with style 48, while Null and overflow bring the runtime's message with style 0 and the
// program's title.
void TestWordList::gradingErrorsStopAtTheBox_data()
{
    QTest::addColumn<QString>("storedText"); // stored in box 1's answer field as text; null: 2
    QTest::addColumn<bool>("nullAnswer");
    QTest::addColumn<QString>("typed"); // into box 1
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");
    const QString input
        = QStringLiteral("未入力の解答欄があるか、数値以外の\n文字が入力されています！");
    QTest::newRow("box text not a number")
        << QString() << false << "ア" << input << 48 << "入力エラー";
    // A comma is accepted among the digits before the point but not behind it, and the next row
    // shows that it cannot come first either.
    QTest::newRow("separator in the fraction")
        << QString() << false << "2.0,5" << input << 48 << "入力エラー";
    QTest::newRow("separator first") << QString() << false << ",2" << input << 48 << "入力エラー";
    // The typed 2 is fine here; the expected answer in the database is what cannot be read. The
    // user gets the same message as for a bad entry.
    QTest::newRow("stored text not a number")
        << "abc" << false << "2" << input << 48 << "入力エラー";
    QTest::newRow("expected answer Null") << QString() << true << "2"
                                          << "Null の使い方が不正です。" << 0 << "Nerinミレア";
    // Too large for a Single, or even for a Double: the runtime's conversion overflows either way.
    const QString overflow = QStringLiteral("オーバーフローしました。");
    // 1e39 fits a Double but not a Single, which ends near 3.4e38, so it is the narrowing for the
    // comparison that overflows.
    QTest::newRow("beyond a Single")
        << QString() << false << "1e39" << overflow << 0 << "Nerinミレア";
    QTest::newRow("beyond a Double")
        << QString() << false << "1e400" << overflow << 0 << "Nerinミレア";
    QTest::newRow("below a Double")
        << QString() << false << "-1e400" << overflow << 0 << "Nerinミレア";
    QTest::newRow("full-width, beyond a Double")
        << QString() << false << "１ｅ４００" << overflow << 0 << "Nerinミレア";
}

void TestWordList::gradingErrorsStopAtTheBox()
{
    QFETCH(QString, storedText);
    QFETCH(bool, nullAnswer);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(QString, title);
    ProgramFolder folder;
    // Three boxes with the failing one in the middle, so that one box is graded before the error
    // and one comes after it.
    Problem p { 1, 0, 3, {}, { 1, 2, 3 } };
    if (nullAnswer)
        p.answers[1].reset();
    writeProblems(folder, 31, { p });
    // writeProblems() stores answers only as numbers, so text gets into the field through SQL. The
    // table has one row, which is why no condition is needed, and the database object goes out of
    // scope before the unit opens.
    if (!storedText.isNull()) {
        auto pro = db::Database::open(folder.path(QStringLiteral("nerinchem.pro")));
        pro->executeSql(QStringLiteral("UPDATE \"物質の三態\" SET Ans1 = '%1'").arg(storedText));
    }
    auto *w = openUnit(31);
    make(w, 1, 1);
    // The first grading sets a known state: only box 2 is filled, and 9 for 3 turns it red. The
    // two empty boxes are passed over without a message.
    type(w, { QString(), QString(), QStringLiteral("9") });
    QVERIFY(grade(w).isEmpty());
    QCOMPARE(status(w), kCorrect);
    // Box 2 now holds the right answer. If grading went on after the error in box 1, it would turn
    // green and score.
    type(w, { QStringLiteral("1"), typed, QStringLiteral("3") });
    const auto boxes = grade(w);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, text);
    QCOMPARE(boxes[0].style, style);
    QCOMPARE(boxes[0].title, title);
    // Box 0 was graded before the error and keeps its colour and its point; nothing is taken back.
    QCOMPARE(ui::foreColor(w->Anser[0]), kGreen);
    QCOMPARE(w->Scor->text(), QStringLiteral("1"));
    // Still red from the first grading, which proves that the loop ended at box 1. The status line
    // is likewise the earlier one.
    QCOMPARE(ui::foreColor(w->Anser[2]), kRed);
    QCOMPARE(status(w), kCorrect);
}

// The list gives for each box the one that Enter leads to, so it has as many entries as the
// problem has boxes. The last box leads back to 0, and a single box leads to itself.
void TestWordList::enterRing_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("type2");
    QTest::addColumn<QList<int>>("ring"); // where Enter goes from box 0, 1, ...
    QTest::newRow("31 one box") << 31 << 1 << QList<int> { 0 };
    QTest::newRow("35 one box") << 35 << 1 << QList<int> { 0 };
    QTest::newRow("31 four boxes") << 31 << 4 << QList<int> { 1, 2, 3, 0 };
    QTest::newRow("35 eleven boxes") << 35 << 11 << QList<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0 };
}

void TestWordList::enterRing()
{
    QFETCH(int, unit);
    QFETCH(int, type2);
    QFETCH(QList<int>, ring);
    ProgramFolder folder;
    // No answers are stored, since the boxes shown depend on Type2 alone and nothing is graded
    // here.
    writeProblems(folder, unit, { { 1, 0, type2, {}, {} } });
    auto *w = openUnit(unit);
    make(w, 1, 1);
    // AnsMax is the highest box number and not the count, hence the inclusive end. Boxes past the
    // problem's own are disabled as well as hidden, and their number labels go with them.
    for (int k = 0; k <= WordListUnit::AnsMax; ++k) {
        QCOMPARE(w->Anser[k]->isHidden(), k >= type2);
        QCOMPARE(w->PNo[k]->isHidden(), k >= type2);
        QCOMPARE(w->Anser[k]->isEnabled(), k < type2);
    }
    // Making a problem does not move the focus into the first box.
    QVERIFY(!w->Anser[0]->hasFocus());
    for (int k = 0; k < type2; ++k) {
        // The focus is set anew in each round, so each step of the ring is checked by itself and
        // does not depend on where the last Enter led.
        ui::setFocusTo(w->Anser[k]);
        QTest::keyClick(w->Anser[k], Qt::Key_Return);
        QCOMPARE(focused(), w->Anser[ring[k]]);
    }
    // Other keys are the box's own.
    ui::setFocusTo(w->Anser[0]);
    QTest::keyClicks(w->Anser[0], QStringLiteral("12"));
    QCOMPARE(w->Anser[0]->text(), QStringLiteral("12"));
    QCOMPARE(focused(), w->Anser[0]);
}

void TestWordList::noBoxesGradeAllRight()
{
    ProgramFolder folder;
    writeProblems(folder, 31, { { 1, 0, 0, { QStringLiteral("読むだけ") }, {} } });
    auto *w = openUnit(31);
    make(w, 1, 1);
    for (QLineEdit *box : w->Anser)
        QVERIFY(box->isHidden());
    // With no boxes there is nothing left to get right, so the status is "all right" at once,
    // while the score stays at 0.
    QVERIFY(grade(w).isEmpty());
    QCOMPARE(status(w), kAllRight);
    QCOMPARE(w->Scor->text(), QStringLiteral("0"));
}

void TestWordList::nullLinesStayEmpty()
{
    ProgramFolder folder;
    writeProblems(folder, 35,
        { { 1, 0, 1, { QStringLiteral("一行目"), QString(), QStringLiteral("三行目") }, { 1 } },
            { 2, 0, 1, QStringList(16, QStringLiteral("長い行")), { 1 } } });
    auto *w = openUnit(35);
    // Problem 2 fills all 16 lines first. A line that problem 1 leaves Null would otherwise look
    // right just because it had never been set.
    make(w, 2, 2);
    QCOMPARE(w->Aname[15]->text(), QStringLiteral("長い行"));
    make(w, 1, 2);
    QCOMPARE(w->Aname[0]->text(), QStringLiteral("一行目"));
    // The field between two filled ones is Null. It must neither raise the Null error nor keep the
    // text of problem 2.
    QCOMPARE(w->Aname[1]->text(), QString());
    QCOMPARE(w->Aname[2]->text(), QStringLiteral("三行目"));
    for (int k = 3; k < 16; ++k)
        QCOMPARE(w->Aname[k]->text(), QString());
    // Lines without text are emptied, not hidden.
    for (QLabel *line : w->Aname)
        QVERIFY(!line->isHidden());
}

void TestWordList::linesShowAsStored()
{
    ProgramFolder folder;
    const QString line = QStringLiteral("沸点は <b>A</b> < B & C");
    writeProblems(folder, 31, { { 1, 0, 1, { line }, { 1 } } });
    auto *w = openUnit(31);
    make(w, 1, 1);
    // A second label in plain text mode serves as the measure. If the unit's label took the line
    // as markup, the tags would vanish from the display and its text would be narrower.
    QLabel asTyped;
    // Widths can be compared only in the same font.
    asTyped.setFont(w->Aname[0]->font());
    asTyped.setTextFormat(Qt::PlainText);
    asTyped.setText(line);
    QCOMPARE(w->Aname[0]->sizeHint().width(), asTyped.sizeHint().width());
}

void TestWordList::introLinesGoneAfterFirstProblem_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("intro1");
    QTest::addColumn<QString>("intro2");
    QTest::newRow("31") << 31 << "物質の三態についての問題です。解答は語群から記号で選択"
                        << "するか、適する数値を入力しなさい。";
    QTest::newRow("35") << 35 << "気体の溶解度についての問題です。解答は語群から記号で"
                        << "選択するか、適する数値を入力しなさい。";
}

void TestWordList::introLinesGoneAfterFirstProblem()
{
    QFETCH(int, unit);
    QFETCH(QString, intro1);
    QFETCH(QString, intro2);
    ProgramFolder folder;
    writeProblems(folder, unit, { { 1, 0, 1, { QStringLiteral("問") }, { 1 } } });
    auto *w = openUnit(unit);
    // Before the first problem the form shows its two introduction lines, in places 1 and 2, and
    // hides the other fourteen.
    QCOMPARE(w->Aname[1]->text(), intro1);
    QCOMPARE(w->Aname[2]->text(), intro2);
    for (int k = 0; k < 16; ++k)
        QCOMPARE(w->Aname[k]->isHidden(), k != 1 && k != 2);
    for (int k = 0; k <= WordListUnit::AnsMax; ++k) {
        QVERIFY(w->Anser[k]->isHidden());
        QVERIFY(w->PNo[k]->isHidden());
    }
    QVERIFY(w->Image1->isHidden());
    make(w, 1, 1);
    QCOMPARE(w->Aname[0]->text(), QStringLiteral("問"));
    QCOMPARE(w->Aname[1]->text(), QString());
    QCOMPARE(w->Aname[2]->text(), QString());
}

void TestWordList::figures()
{
    ProgramFolder folder;
    // The Type1 values 5, 0 and 4 cover a figure, no figure and another figure, in this order, so
    // the picture is also hidden and shown again.
    writeProblems(
        folder, 31, { { 1, 5, 1, {}, { 1 } }, { 2, 0, 1, {}, { 1 } }, { 3, 4, 1, {}, { 1 } } });
    auto *w = openUnit(31);
    make(w, 1, 3);
    QCOMPARE(w->Type1, qint16(5));
    QVERIFY(!w->Image1->isHidden());
    // In pixels this is 4500 / 15 = 300 and 1215 / 15 = 81.
    QCOMPARE(w->Image1->pos(), QPoint(ui::tw(4500), ui::tw(1215)));
    // toImage() gives an image of its own, so the first picture can still be compared after the
    // label has changed to another.
    const QImage blank = w->Image1->pixmap().toImage();
    QCOMPARE(blank.size(), QSize(200, 200));
    QCOMPARE(blank.pixelColor(100, 100), QColor(208, 208, 208));
    make(w, 2, 3);
    QVERIFY(w->Image1->isHidden());
    make(w, 3, 3);
    QVERIFY(!w->Image1->isHidden());
    // Being visible again is not enough: the picture must have been replaced, not just shown once
    // more.
    QVERIFY(w->Image1->pixmap().toImage() != blank);
}

// The two units differ in these design values: unit 31 takes 5 characters in a box of 53 pixels,
// unit 35 takes 7 in one of 67, as 1000 / 15 is 66.7 and rounds up.
void TestWordList::boxDesign_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("box2Top");
    QTest::newRow("31") << 31 << 5 << 795 << 1680;
    QTest::newRow("35") << 35 << 7 << 1000 << 1695;
}

void TestWordList::boxDesign()
{
    QFETCH(int, unit);
    QFETCH(int, maxLength);
    QFETCH(int, width);
    QFETCH(int, box2Top);
    ProgramFolder folder;
    writeProblems(folder, unit, { { 1, 0, 3, {}, { 1, 2, 3 } } });
    auto *w = openUnit(unit);
    make(w, 1, 1);
    ui::setFocusTo(w->Anser[0]);
    // Nine digits exceed both limits, so the surplus must be refused while typing: 12345 remains
    // in unit 31 and 1234567 in unit 35.
    QTest::keyClicks(w->Anser[0], QStringLiteral("123456789"));
    QCOMPARE(w->Anser[0]->text(), QStringLiteral("123456789").left(maxLength));
    QCOMPARE(w->Anser[0]->width(), ui::tw(width));
    QCOMPARE(w->Anser[2]->y(), ui::tw(box2Top));
    // The labels stand at 1680 twips, pixel 112, in both units. The third box of unit 35 is at
    // 1695 and so sits one pixel lower than its label.
    QCOMPARE(w->PNo[2]->y(), ui::tw(1680));
    QCOMPARE(w->PNo[2]->text(), QStringLiteral("3."));
    // Labels count from 1 and boxes from 0.
    QCOMPARE(w->PNo[10]->text(), QStringLiteral("11."));
    // QRect::right() is the last pixel inside the rectangle, left + width - 1, so 1 is added to
    // get the edge, which is 8295 / 15 = 553.
    QCOMPARE(w->PNo[10]->geometry().right() + 1, ui::tw(8295));
}

QTEST_MAIN(TestWordList)
#include "tst_wordlist.moc"
