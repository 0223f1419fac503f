// Making a problem and grading it: the skeleton every unit shares, with the unit's own steps as
// hooks of the frame.
#include "units/UnitFrame.h"

#include "common/CommonMod.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "ui/FXImage.h"
#include "ui/MsgBox.h"
#include "ui/StatusBar.h"
#include "ui/Widgets.h"
#include "units/AnswerNumber.h"

#include <QLabel>
#include <QLineEdit>

#include <optional>

using namespace CommonMod;

namespace {

// More than decoration: gradeBox() paints a wrong box in this colour and rememberWrongBox() finds
// wrong boxes by comparing with it. Both must use the same constant.
const QColor kRed = ui::rgb(255, 0, 0);
const QColor kGreen = ui::rgb(0, 80, 0);

// A type mismatch is what gradeBox() throws for text that is no number, so it gets a message the
// pupil can act on; other errors show their own text.
void reportGradingError(int number, const QString &text)
{
    if (number == db::err::TypeMismatch)
        ui::MsgBox(QStringLiteral("未入力の解答欄があるか、数値以外の") + QLatin1Char('\n')
                + QStringLiteral("文字が入力されています！"),
            ui::vbExclamation, QStringLiteral("入力エラー"));
    else
        ui::MsgBox(text);
}

} // namespace

// Asks first, then clears, draws a number, reads that record and shows it. An exception at any
// step ends in the message box, and the steps after it don't run.
void UnitFrame::make_prob()
{
    try {
        if (ui::MsgBox(QStringLiteral("新規に問題を作成します。") + CrLf
                    + QStringLiteral("よろしいですか？"),
                ui::vbYesNo + ui::vbQuestion, QStringLiteral("確認ウィンドウ"))
            != ui::vbYes)
            return;
        clearProblemArea();
        setStatusText(QStringLiteral(" テンキーで答えを入力して下さい！ "));
        if (!ProDB)
            throw db::Error(db::err::ObjectNotSet);
        auto problems = ProDB->openRecordset(m_design.table, db::RecordsetType::Dynaset);
        // A DAO-style dynaset counts the records visited so far, so go to the last one before
        // reading the count.
        problems->moveLast();
        const qint16 n = RndProNo(qint16(problems->recordCount()), m_design.cycleLength);
        // The filter takes effect on a recordset opened from this one, hence the second
        // openRecordset(). The drawn number is matched with the field 問題No, not used as a row
        // position.
        problems->setFilter(QStringLiteral("[問題No] = ") + QString::number(n));
        auto row = problems->openRecordset();
        row->moveFirst();
        readProblem(*row);
        row->close();
        problems->close();
        // Units differ in whether the problem appears before or after the counter goes up and
        // grading is switched on. In the first case a failure in showProblem() leaves both as they
        // were.
        if (!m_design.showsAfterCounting)
            showProblem();
        Q_No->setText(QString::number(Q_No->text().toInt() + 1));
        enableGrading();
        if (m_design.showsAfterCounting)
            showProblem();
        startReveal();
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e));
    }
}

// foldWidth must not be 0, as ProText_Conv() throws on it.
QString UnitFrame::problemText(const db::Recordset &row) const
{
    return ProText_Conv(row.field(QStringLiteral("問題文")).toString(), m_design.foldWidth);
}

bool UnitFrame::isTabStop(const QWidget *box)
{
    return box->focusPolicy() & Qt::TabFocus;
}

// isHidden() looks at the box's own state, so the answer is right even while the window itself
// isn't on the screen yet.
bool UnitFrame::isShownTabStop(const QWidget *box)
{
    return !box->isHidden() && isTabStop(box);
}

// Off still leaves the box clickable. The Tab bit also serves as the mark of a box to be graded,
// so switching it off takes the box out of grading.
void UnitFrame::setTabStop(QWidget *box, bool on)
{
    box->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

// Puts a symbol in place of an answer. Without a tab stop the box is passed over by gradedBoxes(),
// allScored() and rememberWrongBox(), so the symbol is never parsed as a number there.
void UnitFrame::prefill(QLineEdit *box, const QString &symbol)
{
    box->setText(symbol);
    setTabStop(box, false);
}

// Finds where Enter leads from position p, stepping over one prefilled box and wrapping at the
// end. With four shown boxes and box 1 prefilled, the way is 0, 2, 3 and back to 0.
int UnitFrame::ringTarget(int p, int count, const std::function<QWidget *(int)> &boxAt)
{
    const auto tab = [&](int q) { return isTabStop(boxAt(q)); };
    const auto shown = [&](int q) { return !boxAt(q)->isHidden(); };
    const int last = count - 1;
    if (p <= last - 2) {
        if (tab(p + 1) && shown(p + 1))
            return p + 1;
        if (!tab(p + 1) && shown(p + 2))
            return p + 2;
        // A hidden neighbour means the shown boxes end here: back to the start, or to position 1
        // when position 0 is prefilled.
        if (!shown(p + 1))
            return tab(0) ? 0 : 1;
        // The next box is shown but prefilled and the one after it is hidden.
        return -1;
    }
    if (p == last - 1 && tab(last))
        return last;
    return tab(0) ? 0 : 1;
}

// The first rule that fits wins, so a rule without a condition must come after the conditional
// ones for the same box.
int UnitFrame::routeByTable(const std::vector<EnterRule> &rules, int from, qint16 a, qint16 b)
{
    for (const EnterRule &r : rules) {
        if (r.from == from && (!r.when || r.when(a, b)))
            return r.to;
    }
    return -1;
}

// Unlike routeByTable(), takes every rule that fits, in table order.
QList<UnitFrame::Graded> UnitFrame::gradedByTable(const std::vector<GradeRule> &rules, qint16 a,
    qint16 b, const std::function<db::Variant(const QString &)> &value)
{
    QList<Graded> graded;
    for (const GradeRule &r : rules) {
        if (r.when && !r.when(a, b))
            continue;
        db::Variant expected = value(QString::fromUtf8(r.field));
        // Null stays Null, so that the comparison reports it as the runtime would.
        if (r.add != 0 && !expected.isNull())
            expected = db::Variant(expected.toDouble() + r.add);
        graded.append({ r.box, expected });
    }
    return graded;
}

int UnitFrame::scoredCount(int count) const
{
    int n = 0;
    for (int k = 0; k < count; ++k)
        n += AnsDone.at(std::size_t(k)) == 1;
    return n;
}

QList<int> UnitFrame::gradingGroup() const
{
    QList<int> group;
    for (int k = 0; k < answerBoxes().size(); ++k)
        group.append(k);
    return group;
}

// Empty boxes are left out, so a partly filled problem can be graded without an input error.
QList<UnitFrame::Graded> UnitFrame::gradedBoxes() const
{
    const QList<QLineEdit *> boxes = answerBoxes();
    QList<Graded> graded;
    for (int k : gradingGroup()) {
        if (isShownTabStop(boxes.at(k)) && !boxes.at(k)->text().isEmpty())
            graded.append({ k, AnsData.at(std::size_t(k)) });
    }
    return graded;
}

// Empty boxes do count here: one shown box still unscored is enough to keep the problem open.
bool UnitFrame::allScored() const
{
    const QList<QLineEdit *> boxes = answerBoxes();
    for (int k : gradingGroup()) {
        if (isShownTabStop(boxes.at(k)) && AnsDone.at(std::size_t(k)) == 0)
            return false;
    }
    return true;
}

bool UnitFrame::rememberWrongBox()
{
    const QList<QLineEdit *> boxes = answerBoxes();
    const QList<int> group = gradingGroup();
    bool red = false;
    // Going backwards leaves LastBox on the first red box. It is a position in the group, not a
    // box index: for group 3, 4, 5 with 4 and 5 red it becomes 1.
    for (int p = int(group.size()) - 1; p >= 0; --p) {
        const QLineEdit *b = boxes.at(group.at(p));
        if (isShownTabStop(b) && ui::foreColor(b) == kRed) {
            LastBox = p;
            red = true;
        }
    }
    return red;
}

void UnitFrame::focusAfterWrong(bool red)
{
    const QList<QLineEdit *> boxes = answerBoxes();
    const QList<int> group = gradingGroup();
    if (red) {
        ui::setFocusTo(boxes.at(group.at(LastBox)));
        return;
    }
    // With no red box the pupil still has an empty box to fill: go there rather than to a box
    // remembered from an earlier grading, which this problem may not show.
    for (int k : group) {
        if (isShownTabStop(boxes.at(k)) && AnsDone.at(std::size_t(k)) == 0) {
            ui::setFocusTo(boxes.at(k));
            return;
        }
    }
}

void UnitFrame::gradeBox(const Graded &g)
{
    QLineEdit *b = answerBoxes().at(g.box);
    const std::optional<double> typed = units::answerNumber(b->text());
    // Ends the whole grading run; boxes graded before this one keep their colours and points.
    if (!typed)
        throw db::Error(db::err::TypeMismatch);
    if (g.expected.isNull())
        throw db::Error(db::err::InvalidUseOfNull);
    // Both sides are rounded to single precision. A typed 0.1 is a double that differs from a
    // stored single 0.1, and would be marked wrong without this.
    if (db::Variant(*typed).toSingle() != g.expected.toSingle()) {
        ui::setForeColor(b, kRed);
        return;
    }
    ui::setForeColor(b, kGreen);
    // AnsDone lets a box score once, however often grading is repeated.
    if (AnsDone.at(std::size_t(g.box)) == 0) {
        Scor->setText(QString::number(Scor->text().toInt() + 1));
        AnsDone.at(std::size_t(g.box)) = 1;
    }
}

// Grades the filled boxes, then decides between praise and sending the pupil back. An empty group
// means there is nothing to grade.
void UnitFrame::marking()
{
    // Tells focusAfterFailure() which box failed; still -1 if the error came before the first box.
    int underGrading = -1;
    try {
        if (gradingGroup().isEmpty())
            return;
        for (const Graded &g : gradedBoxes()) {
            underGrading = g.box;
            gradeBox(g);
        }
        // Must follow the loop, since gradeBox() sets the AnsDone flags this reads.
        const bool all = allScored();
        const bool red = rememberWrongBox();
        if (all) {
            setStatusText(QStringLiteral(" 全問正解です！良く頑張りましたね。"));
            return;
        }
        setStatusText(QStringLiteral(" 間違った箇所を訂正しましょう！"));
        focusAfterWrong(red);
    } catch (const std::exception &e) {
        reportGradingError(platform::handledErrorNumber(), ErrorText(e));
        focusAfterFailure(underGrading);
    }
}
