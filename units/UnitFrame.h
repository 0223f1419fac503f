#pragma once
// The frame every unit window shares: toolbar, menus, status bar, score and counter, leaving,
// focus colours, and the problem cycle (making and grading) that each unit fills in.
#include "db/Variant.h"
#include "ui/Form.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
namespace db {
class Recordset;
}
namespace ui {
class CommonDialog;
class FocusColours;
class FXImage;
class StatusBar;
class Toolbar;
}

// What a unit window hands to the frame: its window, its panel and its problem cycle. Places and
// sizes are in twips; the label places lie within the panel.
struct UnitDesign
{
    qint16 proNo;
    QString caption;
    QString title;
    QString hintForm;
    std::function<ui::Form *()> hintScreen; // the hint screen of that name, made and not loaded
    QSize window;
    QPoint panelAt;
    QSize panel;
    QPoint label1, qNo, label14, scor;
    QColor label14Colour;
    QString loadErrorTitle; // empty: the program's own title
    QString table;
    qint16 cycleLength;
    qint16 foldWidth; // the problem text's fold width, 0 when the unit does not fold it
    bool showsAfterCounting; // the problem is shown after Q_No rose and grading was enabled
    QStringList intro; // what the problem area shows until the first problem
};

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

class UnitFrame : public ui::Form
{
    Q_OBJECT
public:
    // What the menus and the toolbar can ask for.
    enum class Command
    {
        None,
        Player,
        Save,
        Ranking,
        Back,
        PrinterSetup,
        Print,
        Exit,
        MakeProblem,
        Grade,
        Hint,
        Calculator,
        HelpContents,
        HelpSearch,
        Version
    };

    void Toolbar1_ButtonClick(int index);
    void mnuFileNo_Click(int index);
    void mnuStadyNo_Click(int index);
    void mnuHelpNo_Click(int index);
    void FXImage1_EffectEnded();

    void make_prob();
    void marking();

    // Folds a text into pieces of textCount characters separated by blank lines.
    static QString ProText_Conv(const QString &proText, qint16 textCount);

    const UnitDesign &design() const { return m_design; }

    qint16 ProNo = 0;
    QString ProTitle;
    QString HintForm; // the name of the unit's hint screen

    ui::Toolbar *Toolbar1 = nullptr;
    ui::StatusBar *StatusBar1 = nullptr;
    ui::CommonDialog *CommonDialog1 = nullptr;
    ui::FXImage *FXImage1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Q_No = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *Scor = nullptr;
    std::vector<QAction *> mnuFileNo;
    std::vector<QAction *> mnuStadyNo;
    std::vector<QAction *> mnuHelpNo;

    // Per answer box: scored in the current problem (0/1), and the expected answer.
    std::array<qint16, 21> AnsDone {};
    std::array<db::Variant, 21> AnsData;
    int LastBox = 0;

protected:
    explicit UnitFrame(const UnitDesign &design);

    void Form_Load() override;
    void Form_QueryUnload(bool &cancel, ui::UnloadMode mode) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

    // The unit's own steps. Loading: after the status bar is set up, and last before the reveal.
    virtual void showIntro() { }
    virtual void finishLoad() { }
    // Making: empty the answer area and the problem text; read the problem row; show it.
    virtual void clearProblemArea() { }
    virtual void readProblem(const db::Recordset &row) { (void)row; }
    virtual void showProblem() { }

    // Every answer box of the unit; the index is the box's AnsDone and AnsData slot.
    virtual QList<QLineEdit *> answerBoxes() const { return {}; }
    // A box's focus moves: after the frame's colours (unit 32 and 33 remember the box).
    virtual void answerBoxFocused(int box) { (void)box; }
    // The box Enter in this box moves the focus to, -1 to stay.
    virtual int enterTarget(int box) const { return (void)box, -1; }
    // A key typed in an answer box (13 = Enter); the key is left to the box unchanged.
    void answerKeyPress(int box, int key);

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
    // The problem text of a row, folded at the unit's fold width.
    QString problemText(const db::Recordset &row) const;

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

    // Boxes whose background follows the focus (ui::FocusColours), whose focus reaches
    // answerBoxFocused, and whose Enter reaches answerKeyPress.
    void watchFocus(QLineEdit *box);
    // An answer box on the figure: centred, white, disabled until a problem is made, its focus
    // watched, after `previous` (if any) in the tab order.
    QLineEdit *newAnswerBox(int maxLength, QLineEdit *previous);
    // Plays the panel's reveal of its contents from the start.
    void startReveal();
    void setStatusText(const QString &text);

private:
    void buildMenus();
    void buildPanel();
    void run(Command c);
    void runCommand(Command c);
    void enableGrading();
    void gradeBox(const Graded &g);

    static constexpr int RevealEffect = 34;

    const UnitDesign m_design;
    QList<QLineEdit *> m_focusBoxes;
    ui::FocusColours *m_focusColours = nullptr;
};
