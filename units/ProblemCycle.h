#pragma once
// Making a problem and grading it: the skeleton every unit shares. The unit fills in its own
// steps through the hooks; the frame that holds the cycle shows its counter, score and status.
#include "db/Variant.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QWidget;
namespace db {
class Database;
class Recordset;
}

// Problem type codes a table rule is chosen by (the row's ﾀｲﾌﾟA and ﾀｲﾌﾟB).
using TypeTest = bool (*)(qint16 a, qint16 b);

// Enter in box `from` moves the focus to box `to` when `when` holds (nullptr: always); the first
// rule of a table that fits applies. Boxes are indexes into answerBoxes().
struct EnterRule
{
    int from;
    int to;
    TypeTest when;
};

// Box `box` is graded when `when` holds (nullptr: always), against the row value `field` plus
// `add`.
struct GradeRule
{
    int box;
    TypeTest when;
    const char *field;
    double add;
};

class ProblemCycle
{
public:
    // The unit's problem table, the cycle length of its draw, and whether the problem is shown
    // after Q_No rose and grading was enabled.
    struct Source
    {
        QString table;
        qint16 cycleLength;
        bool showsAfterCounting;
    };

    virtual ~ProblemCycle() = default;
    ProblemCycle(const ProblemCycle &) = delete;
    ProblemCycle &operator=(const ProblemCycle &) = delete;

    void make_prob();
    void marking();

    // Draws a problem number without repeats in the draw cycle and opens the rows of that number
    // (none when the numbering has a gap there). It reads the row count and the one row by its
    // key, so that it costs the same however many rows the table holds.
    static std::unique_ptr<db::Recordset> drawProblem(
        db::Database &problems, const QString &table, qint16 cycleLength);

    // Per answer box: scored in the current problem (0/1), and the expected answer.
    std::array<qint16, 21> AnsDone {};
    std::array<db::Variant, 21> AnsData;
    int LastBox = 0;

protected:
    explicit ProblemCycle(Source source);

    // What the frame shows of the cycle: the problem counter Q_No, the score Scor, status panel 3,
    // grading enabled, the reveal of the problem area.
    virtual QLabel *problemCounter() const = 0;
    virtual QLabel *score() const = 0;
    virtual void setStatusText(const QString &text) = 0;
    virtual void enableGrading() = 0;
    virtual void startReveal() = 0;

    // The unit's own steps of making: empty the answer area and the problem text; read the
    // problem row; show it.
    virtual void clearProblemArea() { }
    virtual void readProblem(const db::Recordset &row) { (void)row; }
    virtual void showProblem() { }

    // Every answer box of the unit; the index is the box's AnsDone and AnsData slot.
    virtual QList<QLineEdit *> answerBoxes() const { return {}; }

    // One box a grading compares, with its expected value.
    struct Graded
    {
        int box;
        db::Variant expected;
    };
    // Grading, step by step. The group graded (unit 34: the sub-question shown), lowest box first;
    // an empty group grades nothing and changes nothing.
    virtual QList<int> gradingGroup() const;
    // The boxes compared, in order. By default the group's shown tab-stop boxes with a text.
    virtual QList<Graded> gradedBoxes() const;
    // By default all of the group's shown tab-stop boxes have scored.
    virtual bool allScored() const;
    // Sets LastBox from the red boxes, true when there is one. By default the position within the
    // group of its lowest red shown tab-stop box.
    virtual bool rememberWrongBox();
    // Where the focus goes when not all have scored. By default the box LastBox of the group, or
    // with no red box the first box still to score.
    virtual void focusAfterWrong(bool red);
    // Where the focus goes when grading failed at this box (-1: before any box).
    virtual void focusAfterFailure(int box) { (void)box; }

    // A box shown and in the tab order; one that is not can still be clicked.
    static bool isShownTabStop(const QWidget *box);
    static bool isTabStop(const QWidget *box);
    static void setTabStop(QWidget *box, bool on);
    // The box of the asked quantity: its symbol, out of the tab order, never graded.
    static void prefill(QLineEdit *box, const QString &symbol);

    // The ring of Enter over a group of count boxes (box q of the group is boxAt(q)): on to the
    // next tab stop, over a prefilled box, and from the last box used back to the first tab stop.
    static int ringTarget(int p, int count, const std::function<QWidget *(int)> &boxAt);
    // The box a routing table sends Enter in box `from` to, -1 when no rule fits.
    static int routeByTable(const std::vector<EnterRule> &rules, int from, qint16 a, qint16 b);
    // The boxes a grading table grades for these type codes, with the row values it names.
    static QList<Graded> gradedByTable(const std::vector<GradeRule> &rules, qint16 a, qint16 b,
        const std::function<db::Variant(const QString &)> &value);
    // How many of the first slots of AnsDone have scored.
    int scoredCount(int count) const;

private:
    void gradeBox(const Graded &g);

    const Source m_source;
};
