#pragma once
// The frame every unit window shares: toolbar, menus, status bar, score and counter, leaving,
// focus colours, and the problem cycle (making and grading) that each unit fills in.
#include "db/Variant.h"
#include "ui/Form.h"

#include <QList>
#include <QString>

#include <array>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
namespace db {
class Recordset;
}
namespace ui {
class CommonDialog;
class FXImage;
class StatusBar;
class Toolbar;
}

struct UnitDesign;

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
    explicit UnitFrame(qint16 proNo);

    void Form_Load() override;
    void Form_QueryUnload(bool &cancel, ui::UnloadMode mode) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

    // The unit's own steps. Loading: after the status bar is set up.
    virtual void showIntro() { }
    // Making: empty the answer area and the problem text; read the problem row; show it.
    virtual void clearProblemArea() { }
    virtual void readProblem(const db::Recordset &row) { (void)row; }
    virtual void showProblem() { }
    // Grading: the boxes by number, which of them a problem requires and which are graded.
    virtual QList<QLineEdit *> answerBoxes() const { return {}; }
    virtual bool isRequired(int box) const;
    virtual bool isGraded(int box) const;

    // Boxes whose background follows the focus (yellow in, white out).
    void watchFocus(QLineEdit *box);
    void setStatusText(const QString &text);

private:
    void buildMenus();
    void buildPanel();
    void run(Command c);
    void runCommand(Command c);
    void enableGrading();
    void gradeBox(int box);

    const UnitDesign &m_design;
    QList<QLineEdit *> m_focusBoxes;
};
