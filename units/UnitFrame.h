#pragma once
// The frame every unit window shares: toolbar, menus, status bar, score and counter, leaving and
// focus colours. It is the problem cycle (making and grading, ProblemCycle) that each unit fills
// in, and shows what the cycle does.
#include "ui/Form.h"
#include "units/ProblemCycle.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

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

class UnitFrame : public ui::Form, public ProblemCycle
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

protected:
    explicit UnitFrame(const UnitDesign &design);

    void Form_Load() override;
    void Form_QueryUnload(bool &cancel, ui::UnloadMode mode) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

    // The unit's own steps. Loading: after the status bar is set up, and last before the reveal.
    virtual void showIntro() { }
    virtual void finishLoad() { }
    // A box's focus moves: after the frame's colours (unit 32 and 33 remember the box).
    virtual void answerBoxFocused(int box) { (void)box; }
    // The box Enter in this box moves the focus to, -1 to stay.
    virtual int enterTarget(int box) const { return (void)box, -1; }
    // A key typed in an answer box (13 = Enter); the key is left to the box unchanged.
    void answerKeyPress(int box, int key);

    // The problem text of a row, folded at the unit's fold width.
    QString problemText(const db::Recordset &row) const;

    // Boxes whose background follows the focus (ui::FocusColours), whose focus reaches
    // answerBoxFocused, and whose Enter reaches answerKeyPress.
    void watchFocus(QLineEdit *box);
    // An answer box on the figure: centred, white, disabled until a problem is made, its focus
    // watched, after `previous` (if any) in the tab order.
    QLineEdit *newAnswerBox(int maxLength, QLineEdit *previous);
    // Plays the panel's reveal of its contents from the start.
    void startReveal() override;
    void setStatusText(const QString &text) override;

private:
    void buildMenus();
    void buildPanel();
    void run(Command c);
    void runCommand(Command c);
    QLabel *problemCounter() const override { return Q_No; }
    QLabel *score() const override { return Scor; }
    void enableGrading() override;

    static constexpr int RevealEffect = 34;

    const UnitDesign m_design;
    QList<QLineEdit *> m_focusBoxes;
    ui::FocusColours *m_focusColours = nullptr;
};
