// The frame's grading and Enter hooks as units with equation figures and with sub-question
// groups use them: routing and grading tables, a prefilled box, required counts, the group shown.
#include "ProgramFolder.h"
#include "ui/FXImage.h"
#include "ui/StatusBar.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"
#include "units/UnitFrame.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace CommonMod;
using ui::testing::MsgBoxScript;

namespace {

// Foreground colours read back after marking(): green for a box graded right, red for one graded
// wrong, black for one that grading has not touched.
const QColor kRed = ui::rgb(255, 0, 0);
const QColor kGreen = ui::rgb(0, 80, 0);
const QColor kBlack = ui::rgb(0, 0, 0);
const QString kAllRight = QStringLiteral(" 全問正解です！良く頑張りましたね。");
const QString kWrong = QStringLiteral(" 間違った箇所を訂正しましょう！");

UnitDesign testDesign(qint16 proNo)
{
    UnitDesign d;
    d.proNo = proNo;
    d.caption = QStringLiteral("test");
    d.title = QStringLiteral("test");
    d.hintForm = QStringLiteral("FrmHint%1").arg(proNo);
    d.window = QSize(6000, 6000);
    d.panelAt = QPoint(0, 660);
    d.panel = QSize(5800, 4000);
    d.label1 = QPoint(120, 180);
    d.qNo = QPoint(840, 120);
    d.label14 = QPoint(3000, 180);
    d.scor = QPoint(3900, 120);
    d.label14Colour = ui::rgb(0, 0, 192);
    d.table = QStringLiteral("test");
    d.cycleLength = 1;
    d.foldWidth = 30;
    d.showsAfterCounting = false;
    return d;
}

// Three equation boxes numbered 1 to 3 (indexes 0 to 2); B = 2 asks box 2, which is prefilled.
class EquationUnit : public UnitFrame
{
public:
    EquationUnit()
        : UnitFrame(testDesign(36))
    {
        for (int k = 0; k < 3; ++k) {
            Kai[k] = new QLineEdit(FXImage1);
            ui::place(Kai[k], 300 + 1200 * k, 3000, 800, 360);
            watchFocus(Kai[k]);
        }
    }

    // Starts a problem from a blank state, undoing earlier scores, texts, colours and tab stops.
    // The prefill for B = 2 has to come after the loop, which would clear its text again.
    void setProblem(qint16 a, qint16 b)
    {
        A = a;
        B = b;
        AnsDone.fill(0);
        for (QLineEdit *box : Kai) {
            box->clear();
            ui::setForeColor(box, kBlack);
            setTabStop(box, true);
        }
        if (B == 2)
            prefill(Kai[1], QStringLiteral("Ｖ"));
    }

    using UnitFrame::setStatusText;

    std::array<QLineEdit *, 3> Kai {};
    qint16 A = 1;
    qint16 B = 1;
    // The fields that gradedBoxes() looks up by name. With them the right answers are 2, 3 and 27
    // + 273 = 300 for boxes 0, 1 and 2.
    QHash<QString, db::Variant> row { { QStringLiteral("P1"), db::Variant(2.0) },
        { QStringLiteral("V1"), db::Variant(3.0) }, { QStringLiteral("t1"), db::Variant(27.0) } };

protected:
    QList<QLineEdit *> answerBoxes() const override { return { Kai.begin(), Kai.end() }; }
    // LastBox is one higher than the index, which leaves 0 free to mean that no box is remembered;
    // focusAfterWrong() relies on that.
    void answerBoxFocused(int box) override { LastBox = box + 1; }
    int enterTarget(int box) const override
    {
        // Rules are tried from the top, so a conditional rule has to stand before the
        // unconditional one for the same box. From box 0, B = 2 gives box 2 and other types fall
        // through to box 1; from box 2, A = 2 gives box 1, otherwise box 0.
        static const std::vector<EnterRule> routes = {
            { 0, 2, [](qint16, qint16 b) { return b == 2; } },
            { 0, 1, nullptr },
            { 1, 2, nullptr },
            { 2, 1, [](qint16 a, qint16) { return a == 2; } },
            { 2, 0, nullptr },
        };
        return routeByTable(routes, box, A, B);
    }
    QList<Graded> gradedBoxes() const override
    {
        // The last column is added to the row's value: t1 = 27 with 273 expects 300. Box 1 drops
        // out for B = 2, when it holds the prefilled text instead of an answer.
        static const std::vector<GradeRule> grades = {
            { 0, nullptr, "P1", 0 },
            { 1, [](qint16, qint16 b) { return b != 2; }, "V1", 0 },
            { 2, nullptr, "t1", 273 },
        };
        return gradedByTable(grades, A, B, [this](const QString &f) { return row.value(f); });
    }
    // Has to agree with gradedBoxes(): with B = 2 only two boxes can score, so waiting for three
    // would keep the all-right status from appearing.
    bool allScored() const override { return scoredCount(3) == (B == 2 ? 2 : 3); }
    bool rememberWrongBox() override
    {
        bool red = false;
        // Runs from last to first so that the lowest red box is what remains in LastBox: with
        // boxes 1 and 2 red it becomes 3, then 2. With no red box LastBox keeps its value.
        for (int k = 2; k >= 0; --k) {
            if (ui::foreColor(Kai[k]) == kRed) {
                LastBox = k + 1;
                red = true;
            }
        }
        return red;
    }
    void focusAfterWrong(bool) override
    {
        if (LastBox != 0)
            ui::setFocusTo(Kai[LastBox - 1]);
    }
    void focusAfterFailure(int box) override
    {
        if (box >= 0)
            ui::setFocusTo(Kai[box]);
    }
};

// Two groups of three boxes; only the group shown is graded, none while no group is shown.
class GroupUnit : public UnitFrame
{
public:
    GroupUnit()
        : UnitFrame(testDesign(37))
    {
        for (int k = 0; k < 6; ++k) {
            Anser[k] = new QLineEdit(FXImage1);
            ui::place(Anser[k], 300 + 900 * (k % 3), 3000 + 500 * (k / 3), 795, 360);
            watchFocus(Anser[k]);
            AnsData[std::size_t(k)] = db::Variant(double(k + 1));
        }
    }

    // g counts from 1, and 0 hides all six boxes. For g = 2 the boxes with k / 3 == 1, that is 3
    // to 5, are shown. The texts are left alone, so a hidden group can still hold answers.
    void showGroup(int g)
    {
        CurSubQ = g;
        for (int k = 0; k < 6; ++k) {
            const bool on = g != 0 && k / 3 == g - 1;
            Anser[k]->setVisible(on);
            setTabStop(Anser[k], on);
        }
    }

    using UnitFrame::prefill;

    std::array<QLineEdit *, 6> Anser {};
    int CurSubQ = 0;

protected:
    QList<QLineEdit *> answerBoxes() const override { return { Anser.begin(), Anser.end() }; }
    // Returns indexes into Anser, not positions in the group: 3, 4, 5 for group 2. An empty list
    // says that nothing is to be graded.
    QList<int> gradingGroup() const override
    {
        if (CurSubQ == 0)
            return {};
        const int base = 3 * (CurSubQ - 1);
        return { base, base + 1, base + 2 };
    }
    int enterTarget(int box) const override
    {
        // ringTarget() counts positions 0 to 2 within the group, so base is taken off going in and
        // added coming out: from box 5, position 2 wraps to 0 and gives box 3. A negative result
        // must not get the base added, since -1 + 3 would name box 2.
        const int base = 3 * (CurSubQ - 1);
        const int q = ringTarget(box - base, 3, [this, base](int p) { return Anser[base + p]; });
        return q < 0 ? -1 : base + q;
    }
};

// The window is made active because QApplication::focusWidget() reports the focus of the active
// window only, and the tests compare against it.
template <class Unit> Unit *shown()
{
    auto *u = ui::form<Unit>();
    u->Show();
    QApplication::setActiveWindow(u);
    return u;
}

void enter(QLineEdit *box)
{
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

class TestProblemCycle : public QObject
{
    Q_OBJECT
private slots:
    void routingTableMovesEnter_data();
    void routingTableMovesEnter();
    void gradingTableGradesNamedBoxes_data();
    void gradingTableGradesNamedBoxes();
    void wrongBoxTakesTheFocus();
    void emptyGradedBoxFailsAtThatBox();
    void onlyTheGroupShownIsGraded();
    void noGroupShownGradesNothing();
    void ringRunsWithinTheGroup();
    void focusedBoxStaysYellowWhileAnotherWindowIsActive();
};

void TestProblemCycle::routingTableMovesEnter_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("first rule that fits") << 1 << 2 << 0 << 2;
    QTest::newRow("otherwise") << 1 << 1 << 0 << 1;
    QTest::newRow("always") << 1 << 1 << 1 << 2;
    QTest::newRow("back to the first box") << 1 << 1 << 2 << 0;
    QTest::newRow("back by the type") << 2 << 1 << 2 << 1;
}

void TestProblemCycle::routingTableMovesEnter()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, from);
    QFETCH(int, to);
    ProgramFolder folder;
    auto *u = shown<EquationUnit>();
    u->setProblem(qint16(a), qint16(b));
    ui::setFocusTo(u->Kai[std::size_t(from)]);
    enter(u->Kai[std::size_t(from)]);
    QCOMPARE(QApplication::focusWidget(), u->Kai[std::size_t(to)]);
    // The box that got the focus is remembered by its number.
    QCOMPARE(u->LastBox, to + 1);
    QCOMPARE(ui::backColor(u->Kai[std::size_t(to)]), ui::rgb(255, 255, 0));
}

void TestProblemCycle::gradingTableGradesNamedBoxes_data()
{
    QTest::addColumn<int>("b");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("status");
    // The absolute temperature is the row's value plus 273, and only that.
    QTest::newRow("all right") << 1 << QStringList { "2", "3.0", "300" } << 3 << kAllRight;
    // 27 + 273.15 would be 300.15, so this row pins the offset to 273. The other two boxes still
    // score, hence 2.
    QTest::newRow("300.15 is wrong") << 1 << QStringList { "2", "3", "300.15" } << 2 << kWrong;
    // The prefilled box is never graded, whatever is typed over it.
    QTest::newRow("prefilled box passed over")
        << 2 << QStringList { "2", "x", "300" } << 2 << kAllRight;
}

void TestProblemCycle::gradingTableGradesNamedBoxes()
{
    QFETCH(int, b);
    QFETCH(QStringList, typed);
    QFETCH(int, score);
    QFETCH(QString, status);
    ProgramFolder folder;
    auto *u = shown<EquationUnit>();
    u->setProblem(1, qint16(b));
    for (int k = 0; k < 3; ++k)
        u->Kai[std::size_t(k)]->setText(typed[k]);
    MsgBoxScript boxes;
    u->marking();
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(u->Scor->text(), QString::number(score));
    QCOMPARE(u->StatusBar1->panelText(3), status);
    if (b == 2)
        QCOMPARE(ui::foreColor(u->Kai[1]), kBlack);
    // Grading again scores nothing more.
    u->marking();
    QCOMPARE(u->Scor->text(), QString::number(score));
}

// Boxes 1 and 2 are both wrong, which tells the first wrong box from the last: rememberWrongBox()
// leaves LastBox at 2 and focusAfterWrong() goes to index 1. The focus starts on box 0 so that the
// move can be seen.
void TestProblemCycle::wrongBoxTakesTheFocus()
{
    ProgramFolder folder;
    auto *u = shown<EquationUnit>();
    u->setProblem(1, 1);
    u->Kai[0]->setText(QStringLiteral("2"));
    u->Kai[1]->setText(QStringLiteral("9"));
    u->Kai[2]->setText(QStringLiteral("9"));
    ui::setFocusTo(u->Kai[0]);
    MsgBoxScript boxes;
    u->marking();
    QCOMPARE(ui::foreColor(u->Kai[0]), kGreen);
    QCOMPARE(ui::foreColor(u->Kai[1]), kRed);
    QCOMPARE(u->LastBox, 2);
    QCOMPARE(QApplication::focusWidget(), u->Kai[1]);
    QCOMPARE(u->StatusBar1->panelText(3), kWrong);
}

void TestProblemCycle::emptyGradedBoxFailsAtThatBox()
{
    ProgramFolder folder;
    auto *u = shown<EquationUnit>();
    u->setProblem(1, 1);
    u->Kai[0]->setText(QStringLiteral("2"));
    u->Kai[2]->setText(QStringLiteral("1"));
    // A marker text that would be overwritten if marking() went on to report a result.
    u->setStatusText(QStringLiteral("before"));
    MsgBoxScript boxes;
    u->marking();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("入力エラー"));
    QCOMPARE(boxes.last().style, 48);
    QCOMPARE(ui::foreColor(u->Kai[0]), kGreen);
    QCOMPARE(u->Scor->text(), QStringLiteral("1"));
    // Box 2 holds a wrong answer, so black instead of red shows that grading stopped at the empty
    // box 1. The point for box 0, graded earlier, is kept.
    QCOMPARE(ui::foreColor(u->Kai[2]), kBlack);
    QCOMPARE(QApplication::focusWidget(), u->Kai[1]);
    QCOMPARE(u->StatusBar1->panelText(3), QStringLiteral("before"));
}

void TestProblemCycle::onlyTheGroupShownIsGraded()
{
    ProgramFolder folder;
    auto *u = shown<GroupUnit>();
    // Puts a right answer into group 1 and then hides it. If hidden boxes were graded, Anser[0]
    // would turn green and the score would be 2.
    u->showGroup(1);
    u->Anser[0]->setText(QStringLiteral("1"));
    u->showGroup(2);
    u->Anser[3]->setText(QStringLiteral("4"));
    u->Anser[4]->setText(QStringLiteral("0"));
    MsgBoxScript boxes;
    u->marking();
    QCOMPARE(ui::foreColor(u->Anser[0]), kBlack);
    QCOMPARE(u->AnsDone[0], qint16(0));
    QCOMPARE(ui::foreColor(u->Anser[3]), kGreen);
    QCOMPARE(ui::foreColor(u->Anser[4]), kRed);
    QCOMPARE(u->Scor->text(), QStringLiteral("1"));
    // LastBox is the position within the group, and the focus goes to that box of the group.
    QCOMPARE(u->LastBox, 1);
    QCOMPARE(QApplication::focusWidget(), u->Anser[4]);
    QCOMPARE(u->StatusBar1->panelText(3), kWrong);
}

void TestProblemCycle::noGroupShownGradesNothing()
{
    ProgramFolder folder;
    auto *u = shown<GroupUnit>();
    u->showGroup(0);
    u->Anser[0]->setText(QStringLiteral("9"));
    // Taken before marking() so that the comparison at the end shows the status was left alone.
    const QString status = u->StatusBar1->panelText(3);
    MsgBoxScript boxes;
    u->marking();
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(ui::foreColor(u->Anser[0]), kBlack);
    QCOMPARE(u->StatusBar1->panelText(3), status);
}

void TestProblemCycle::ringRunsWithinTheGroup()
{
    ProgramFolder folder;
    auto *u = shown<GroupUnit>();
    u->showGroup(2);
    ui::setFocusTo(u->Anser[5]);
    enter(u->Anser[5]);
    QCOMPARE(QApplication::focusWidget(), u->Anser[3]);
    // A prefilled first box is stepped over on the way back.
    GroupUnit::prefill(u->Anser[3], QStringLiteral("Ｘ"));
    ui::setFocusTo(u->Anser[5]);
    enter(u->Anser[5]);
    QCOMPARE(QApplication::focusWidget(), u->Anser[4]);
}

void TestProblemCycle::focusedBoxStaysYellowWhileAnotherWindowIsActive()
{
    ProgramFolder folder;
    auto *u = shown<EquationUnit>();
    u->setProblem(1, 1);
    ui::setFocusTo(u->Kai[2]);
    // Qt sends the focused widget a focus-out event when its window is deactivated, so dropping
    // the highlight on that event alone would turn the box white here.
    QWidget box;
    box.show();
    QApplication::setActiveWindow(&box);
    QCOMPARE(ui::backColor(u->Kai[2]), ui::rgb(255, 255, 0));
    QApplication::setActiveWindow(u);
    QCOMPARE(ui::backColor(u->Kai[2]), ui::rgb(255, 255, 0));
    QCOMPARE(u->LastBox, 3);
    // Moving the focus inside the window does end the highlight, so the yellow seen above was not
    // merely left over.
    ui::setFocusTo(u->Kai[0]);
    QCOMPARE(ui::backColor(u->Kai[2]), ui::rgb(255, 255, 255));
}

QTEST_MAIN(TestProblemCycle)
#include "tst_problemcycle.moc"
