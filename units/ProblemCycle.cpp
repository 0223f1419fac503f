/*
 * Makes a problem and grades it for a unit whose own steps come in through virtual hooks. Making
 * draws a row, lets the unit read and show it, raises the counter and enables grading. Grading
 * compares typed answers with expected values and passes its results on through shared state: the
 * text colour marks a wrong box, AnsDone marks one that has scored, and LastBox says where the
 * focus goes back to. Boxes therefore have to be coloured before the search for red ones starts.
 */
#include "units/ProblemCycle.h"

#include "common/CommonMod.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "ui/MsgBox.h"
#include "ui/Widgets.h"
#include "units/AnswerNumber.h"

#include <QLabel>
#include <QLineEdit>

#include <optional>
#include <utility>

using namespace CommonMod;

namespace {

const QColor kRed = ui::rgb(255, 0, 0);
const QColor kGreen = ui::rgb(0, 80, 0);

// A type mismatch is what gradeBox throws for text that is no number, so it gets a message about
// the input; other errors show their own text.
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

ProblemCycle::ProblemCycle(Source source)
    : m_source(std::move(source))
{
}

// Declining the question leaves the old problem untouched. After that the area is cleared first,
// so a failure while drawing or reading leaves it empty, with the counter not yet raised.
void ProblemCycle::make_prob()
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
        const auto row = drawProblem(*ProDB, m_source.table, m_source.cycleLength);
        row->moveFirst();
        readProblem(*row);
        row->close();
        if (!m_source.showsAfterCounting)
            showProblem();
        QLabel *counter = problemCounter();
        counter->setText(QString::number(counter->text().toInt() + 1));
        enableGrading();
        if (m_source.showsAfterCounting)
            showProblem();
        startReveal();
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e));
    }
}

std::unique_ptr<db::Recordset> ProblemCycle::drawProblem(
    db::Database &problems, const QString &table, qint16 cycleLength)
{
    // A table recordset counts its rows without reading them, and the filtered recordset finds
    // the one row through the index of 問題No.
    const auto all = problems.openRecordset(table, db::RecordsetType::Table);
    const int count = all->recordCount();
    // An empty table stops here, before the draw, as the move to its last row does.
    if (count == 0)
        all->moveLast();
    const qint16 n = RndProNo(qint16(count), cycleLength);
    // The filter is set before the second recordset is opened from this one, which then holds just
    // the drawn number. The caller gets that recordset open and closes it itself.
    all->setFilter(QStringLiteral("[問題No] = ") + QString::number(n));
    auto row = all->openRecordset();
    all->close();
    return row;
}

bool ProblemCycle::isTabStop(const QWidget *box)
{
    return box->focusPolicy() & Qt::TabFocus;
}

// isHidden asks about the box itself, so a box counts as shown even while its window or panel is
// not yet on the screen.
bool ProblemCycle::isShownTabStop(const QWidget *box)
{
    return !box->isHidden() && isTabStop(box);
}

// StrongFocus contains the TabFocus bit and ClickFocus does not; isTabStop tests that bit, so the
// focus policy is the sole record of a prefilled box.
void ProblemCycle::setTabStop(QWidget *box, bool on)
{
    box->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

void ProblemCycle::prefill(QLineEdit *box, const QString &symbol)
{
    box->setText(symbol);
    setTabStop(box, false);
}

// With count 7 and p = 2, Enter goes to 3; if 3 is prefilled it goes to 4; if 3 is a hidden tab
// stop the ring closes at 0, or at 1 when box 0 is prefilled. The group needs at least two boxes,
// and not both of the first two prefilled.
int ProblemCycle::ringTarget(int p, int count, const std::function<QWidget *(int)> &boxAt)
{
    const auto tab = [&](int q) { return isTabStop(boxAt(q)); };
    const auto shown = [&](int q) { return !boxAt(q)->isHidden(); };
    const int last = count - 1;
    if (p <= last - 2) {
        if (tab(p + 1) && shown(p + 1))
            return p + 1;
        if (!tab(p + 1) && shown(p + 2))
            return p + 2;
        if (!shown(p + 1))
            return tab(0) ? 0 : 1;
        return -1;
    }
    if (p == last - 1 && tab(last))
        return last;
    return tab(0) ? 0 : 1;
}

// The first match wins, so a rule without a test must stand after the tested rules for the same
// box, or it hides them.
int ProblemCycle::routeByTable(const std::vector<EnterRule> &rules, int from, qint16 a, qint16 b)
{
    for (const EnterRule &r : rules) {
        if (r.from == from && (!r.when || r.when(a, b)))
            return r.to;
    }
    return -1;
}

QList<ProblemCycle::Graded> ProblemCycle::gradedByTable(const std::vector<GradeRule> &rules,
    qint16 a, qint16 b, const std::function<db::Variant(const QString &)> &value)
{
    QList<Graded> graded;
    for (const GradeRule &r : rules) {
        if (r.when && !r.when(a, b))
            continue;
        // The value is fetched only for rules that apply, so a field meant for other type codes is
        // not read. With an add of 0 the value keeps its own type, as it skips the conversion to
        // double.
        db::Variant expected = value(QString::fromUtf8(r.field));
        // Null stays Null, so that the comparison reports it as the runtime would.
        if (r.add != 0 && !expected.isNull())
            expected = db::Variant(expected.toDouble() + r.add);
        graded.append({ r.box, expected });
    }
    return graded;
}

int ProblemCycle::scoredCount(int count) const
{
    int n = 0;
    for (int k = 0; k < count; ++k)
        n += AnsDone.at(std::size_t(k)) == 1;
    return n;
}

// By default the group is every answer box, so a position in the group equals the box index; an
// override may break that equality, and LastBox holds the position.
QList<int> ProblemCycle::gradingGroup() const
{
    QList<int> group;
    for (int k = 0; k < answerBoxes().size(); ++k)
        group.append(k);
    return group;
}

QList<ProblemCycle::Graded> ProblemCycle::gradedBoxes() const
{
    const QList<QLineEdit *> boxes = answerBoxes();
    QList<Graded> graded;
    for (int k : gradingGroup()) {
        // An empty box is passed over rather than reported as bad input, but allScored still finds
        // it unscored.
        if (isShownTabStop(boxes.at(k)) && !boxes.at(k)->text().isEmpty())
            graded.append({ k, AnsData.at(std::size_t(k)) });
    }
    return graded;
}

bool ProblemCycle::allScored() const
{
    const QList<QLineEdit *> boxes = answerBoxes();
    for (int k : gradingGroup()) {
        if (isShownTabStop(boxes.at(k)) && AnsDone.at(std::size_t(k)) == 0)
            return false;
    }
    return true;
}

bool ProblemCycle::rememberWrongBox()
{
    const QList<QLineEdit *> boxes = answerBoxes();
    const QList<int> group = gradingGroup();
    bool red = false;
    // Runs from the top down so that the last write is the lowest red box. In a group of boxes 7
    // to 13 with 9 and 12 red, LastBox becomes 5, then 2. With no red box it keeps its earlier
    // value.
    for (int p = int(group.size()) - 1; p >= 0; --p) {
        const QLineEdit *b = boxes.at(group.at(p));
        if (isShownTabStop(b) && ui::foreColor(b) == kRed) {
            LastBox = p;
            red = true;
        }
    }
    return red;
}

void ProblemCycle::focusAfterWrong(bool red)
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

void ProblemCycle::gradeBox(const Graded &g)
{
    QLineEdit *b = answerBoxes().at(g.box);
    const std::optional<double> typed = units::answerNumber(b->text());
    if (!typed)
        throw db::Error(db::err::TypeMismatch);
    if (g.expected.isNull())
        throw db::Error(db::err::InvalidUseOfNull);
    // Both sides are narrowed to single precision, so rounding in the last digits of a double does
    // not count as wrong: an expected 0.1 + 0.2 is 0.30000000000000004 and still matches a typed
    // 0.3.
    if (db::Variant(*typed).toSingle() != g.expected.toSingle()) {
        ui::setForeColor(b, kRed);
        return;
    }
    ui::setForeColor(b, kGreen);
    // AnsDone keeps a box from earning a second point when the same problem is graded again.
    if (AnsDone.at(std::size_t(g.box)) == 0) {
        QLabel *points = score();
        points->setText(QString::number(points->text().toInt() + 1));
        AnsDone.at(std::size_t(g.box)) = 1;
    }
}

void ProblemCycle::marking()
{
    // Follows the box being compared, so that the catch block can tell the unit where grading
    // stopped. Boxes graded before the failure keep their colour and point.
    int underGrading = -1;
    try {
        if (gradingGroup().isEmpty())
            return;
        for (const Graded &g : gradedBoxes()) {
            underGrading = g.box;
            gradeBox(g);
        }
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
