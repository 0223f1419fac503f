/*
 * Builds the window a unit runs in and turns its input into actions. The toolbar and the three
 * menus look up a Command in their tables and hand it to run, which reports exceptions and leaves
 * the work to runCommand; making and grading go on from there into the inherited ProblemCycle. The
 * cycle in turn reaches the window through setStatusText, enableGrading and startReveal. Answer
 * boxes made here are watched by an event filter that passes Enter and focus changes to the unit
 * by box index.
 */
#include "units/UnitFrame.h"

#include "common/CommonMod.h"
#include "common/FrmVer.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "results/F_Player.h"
#include "results/FrmPrint.h"
#include "results/Ranking.h"
#include "results/ResultsStore.h"
#include "ui/Clock.h"
#include "ui/CommonDialog.h"
#include "ui/Error.h"
#include "ui/FXImage.h"
#include "ui/FocusColours.h"
#include "ui/MsgBox.h"
#include "ui/Program.h"
#include "ui/StatusBar.h"
#include "ui/Toolbar.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"
#include "units/Calculator.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <cmath>
#include <optional>

using namespace CommonMod;
using Command = UnitFrame::Command;

namespace {

struct ToolButton
{
    int picture; // 0: a gap
    const char *tooltip;
    Command command;
};

// A button's number is its position here counted from 1, gaps included. Adding or removing a row
// shifts the later numbers, and GradeButton must follow.
const ToolButton kToolbar[] = {
    { 0, "", Command::None },
    { 1, "ﾌﾟﾚｲﾔｰの登録", Command::Player },
    { 2, "成績の保存", Command::Save },
    { 3, "ﾍﾞｽﾄﾗﾝｷﾝｸﾞ表示", Command::Ranking },
    { 4, "ﾒｲﾝ画面へ戻る", Command::Back },
    { 0, "", Command::None },
    { 5, "成績の印刷", Command::Print },
    { 0, "", Command::None },
    { 0, "", Command::None },
    { 0, "", Command::None },
    { 6, "問題作成", Command::MakeProblem },
    { 7, "採点", Command::Grade },
    { 8, "説明の表示", Command::Hint },
    { 9, "マウス電卓", Command::Calculator },
    { 0, "", Command::None },
    { 0, "", Command::None },
    { 0, "", Command::None },
    { 10, "ヘルプ", Command::HelpContents },
    { 11, "バージョン情報", Command::Version },
};
// Counted from 1 as the toolbar does, while GradeEntry below counts from 0 as the menu actions do.
constexpr int GradeButton = 12;

struct MenuEntry
{
    const char *caption; // "-": a separator
    Command command;
};

// Separators take up an index too, so the position of a row equals the index its click handler
// receives.
const MenuEntry kFileMenu[] = {
    { "プレイヤーの登録(&Q)", Command::Player },
    { "成績の保存(&M)", Command::Save },
    { "ベストランキング(&B)", Command::Ranking },
    { "戻る(&C)", Command::Back },
    { "-", Command::None },
    { "プリンタの設定(&R)", Command::PrinterSetup },
    { "成績の印刷(&P)", Command::Print },
    { "-", Command::None },
    { "終了(&X)", Command::Exit },
};
const MenuEntry kStudyMenu[] = {
    { "問題作成(&E)", Command::MakeProblem },
    { "採点(&O)", Command::Grade },
    { "ヒント(&H)", Command::Hint },
    { "電卓(&C)", Command::Calculator },
};
constexpr int GradeEntry = 1;
const MenuEntry kHelpMenu[] = {
    { "目次(&D)", Command::HelpContents },
    { "キーワードで検索(&S)", Command::HelpSearch },
    { "-", Command::None },
    { "バージョン情報", Command::Version },
};

// The array size is deduced from the table, so the range check follows when rows are added; an
// index outside it gives None, which does nothing.
template <std::size_t N> Command commandAt(const MenuEntry (&menu)[N], int index)
{
    return index >= 0 && index < int(N) ? menu[index].command : Command::None;
}

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Qt reports the main Enter key and the one on the numeric keypad as different keys, and pupils
// are told to answer on the keypad.
bool isEnterKey(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

QLabel *panelLabel(QWidget *panel, const QString &text, QPoint at, const QFont &font)
{
    auto *l = new QLabel(text, panel);
    l->setFont(font);
    l->move(ui::tw(at.x()), ui::tw(at.y()));
    // The size is fitted after the font is set, because the text's extent depends on it.
    l->adjustSize();
    return l;
}

// The text starts as "0" because the label itself is the counter: ProblemCycle reads it back as a
// number and writes it raised by one.
QLabel *counterLabel(QWidget *panel, const QString &name, QPoint at)
{
    auto *l = new QLabel(QStringLiteral("0"), panel);
    l->setObjectName(name);
    ui::place(l, at.x(), at.y(), 915, 375);
    l->setFont(ui::font(QStringLiteral("ＭＳ ゴシック"), 15.75, true));
    l->setAlignment(Qt::AlignCenter);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    ui::setBackColor(l, ui::rgb(255, 255, 255));
    return l;
}

// The hourglass for the length of a command, also when the command fails.
class Hourglass
{
public:
    explicit Hourglass(QWidget *window)
        : m_window(window)
    {
        ui::setPointer(window, ui::Pointer::Hourglass);
    }
    ~Hourglass() { ui::setPointer(m_window, ui::Pointer::Normal); }
    // A copy would set the pointer back to normal when it is destroyed, while the first object's
    // command may still be running.
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;

private:
    QWidget *m_window;
};

} // namespace

// The bases are initialised before the members, so they take their values from the parameter and
// not from m_design. The toolbar comes before buildPanel and buildMenus, and grading starts
// disabled in both places until enableGrading is called.
UnitFrame::UnitFrame(const UnitDesign &design)
    : ui::Form(QStringLiteral("FrmPro%1").arg(design.proNo))
    , ProblemCycle({ design.table, design.cycleLength, design.showsAfterCounting })
    , m_design(design)
{
    setWindowTitle(m_design.caption);
    // The maximise hint is left out on purpose of the list, which goes together with the fixed
    // size set in Form_Load.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(ui::svgIcon(QStringLiteral(":/pictures/unit.svg")));
    ui::setBackColor(this, ui::rgb(192, 192, 192));
    setFont(ui::font(QStringLiteral("ＭＳ Ｐゴシック"), 11.25, true));

    QList<QIcon> images;
    // Picture numbers in kToolbar start at 1 and follow this order, 0 being kept for a gap.
    for (int i = 1; i <= 11; ++i)
        images << ui::svgIcon(QStringLiteral(":/pictures/toolbar%1.svg").arg(i));
    Toolbar1 = new ui::Toolbar(client(), images, 630);
    for (const ToolButton &b : kToolbar)
        Toolbar1->addButton(b.picture, u8(b.tooltip));
    Toolbar1->setButtonEnabled(GradeButton, false);
    connect(Toolbar1, &ui::Toolbar::buttonClick, this, &UnitFrame::Toolbar1_ButtonClick);

    StatusBar1 = new ui::StatusBar(client(), 360);
    m_focusColours = new ui::FocusColours(this);
    CommonDialog1 = new ui::CommonDialog(this);
    buildPanel();
    buildMenus();
    // The window's bold default font is for its own controls; the bars keep the standard one.
    menuBar()->setFont(QFont());
    StatusBar1->setFont(QFont());
}

void UnitFrame::buildPanel()
{
    FXImage1 = new ui::FXImage(client());
    ui::place(FXImage1, m_design.panelAt.x(), m_design.panelAt.y(), m_design.panel.width(),
        m_design.panel.height());
    connect(FXImage1, &ui::FXImage::effectEnded, this, &UnitFrame::FXImage1_EffectEnded);

    const QFont mincho = ui::font(QStringLiteral("ＭＳ 明朝"), 12, true);
    Label1 = panelLabel(FXImage1, QStringLiteral("問 題"), m_design.label1, mincho);
    Q_No = counterLabel(FXImage1, QStringLiteral("Q_No"), m_design.qNo);
    Label14 = panelLabel(FXImage1, QStringLiteral("得　点"), m_design.label14, mincho);
    ui::setForeColor(Label14, m_design.label14Colour);
    // The results store reads the score through this name.
    Scor = counterLabel(FXImage1, QStringLiteral("Scor"), m_design.scor);
    ui::setForeColor(Scor, ui::rgb(128, 0, 0));
}

void UnitFrame::buildMenus()
{
    // Shared by the three menus. The index is taken before the action is appended, and the lambda
    // captures it by value, so each action keeps the position of its own table row.
    const auto add = [this](const QString &title, const auto &entries,
                         std::vector<QAction *> &actions, void (UnitFrame::*handler)(int)) {
        QMenu *menu = menuBar()->addMenu(title);
        for (const MenuEntry &e : entries) {
            const int index = int(actions.size());
            actions.push_back(ui::addMenuEntry(menu, u8(e.caption)));
            connect(actions.back(), &QAction::triggered, this,
                [this, handler, index] { (this->*handler)(index); });
        }
    };
    add(QStringLiteral("ファイル(&F)"), kFileMenu, mnuFileNo, &UnitFrame::mnuFileNo_Click);
    add(QStringLiteral("学習スタート(&S)"), kStudyMenu, mnuStadyNo, &UnitFrame::mnuStadyNo_Click);
    add(QStringLiteral("ヘルプ(&L)"), kHelpMenu, mnuHelpNo, &UnitFrame::mnuHelpNo_Click);
    mnuStadyNo[GradeEntry]->setEnabled(false);
}

// Publishes the unit's number, title and hint form for code outside the class, then fills the
// window. The unit's finishLoad runs before the reveal starts, so what it builds is in place by
// then. An exception skips the remaining steps and is shown under the unit's own title.
void UnitFrame::Form_Load()
{
    try {
        PrintNo = ProNo = m_design.proNo;
        HintForm = m_design.hintForm;
        ProTitle = m_design.title;
        // These two panels must be added before the status text is set, since that goes to panel
        // 3.
        StatusBar1->addPanel();
        StatusBar1->addPanel();
        StatusBar1->setPanelStyle(1, ui::StatusBar::PanelStyle::Date);
        StatusBar1->setPanelStyle(2, ui::StatusBar::PanelStyle::Time);
        setStatusText(QStringLiteral(" 問題作成ﾎﾞﾀﾝを押して下さい！"));
        StatusBar1->setPanelAutoSize(3, true);
        showIntro();
        // Rounded to whole seconds, halves to the even one: 3660.5 becomes 3660 and 3661.5 becomes
        // 3662.
        StartTime = qint32(std::nearbyint(ui::Clock::secondsSinceMidnight()));
        finishLoad();
        startReveal();
        // Not maximisable: a fixed size, or a window manager would still offer to maximise it.
        setFixedDesignSize(m_design.window.width(), m_design.window.height());
        centreOnScreen();
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e), ui::vbOKOnly, m_design.loadErrorTitle);
    }
}

// The hint screen and the calculator are unloaded before the question, so they are gone even if
// the pupil stays. A yes shows the menu and leaves cancel as it came in; any other answer sets it.
void UnitFrame::Form_QueryUnload(bool &cancel, ui::UnloadMode mode)
{
    (void)mode;
    try {
        if (FormLoaded(HintForm))
            UnloadForm(HintForm);
        if (FormLoaded(QStringLiteral("Calculator")))
            UnloadForm(QStringLiteral("Calculator"));
        if (ui::MsgBox(QStringLiteral("メニュー画面に戻ります。よろしいですか？"),
                ui::vbYesNo + ui::vbQuestion, QStringLiteral("確認メッセージ"))
            == ui::vbYes)
            MenuForm()->Show();
        else
            cancel = true;
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e));
        // Some window must stay on the screen: the unit, unless the menu screen made it.
        cancel = !FormLoaded(QStringLiteral("FrmMain"));
    }
}

// The design's foldWidth must not be 0, as ProText_Conv throws on it.
QString UnitFrame::problemText(const db::Recordset &row) const
{
    return ProText_Conv(row.field(QStringLiteral("問題文")).toString(), m_design.foldWidth);
}

void UnitFrame::startReveal()
{
    FXImage1->setEffect(RevealEffect);
}

// Puts the effect back to 0 once it has run; startReveal sets it anew for the next problem.
void UnitFrame::FXImage1_EffectEnded()
{
    FXImage1->setEffect(0);
}

void UnitFrame::Toolbar1_ButtonClick(int index)
{
    // The toolbar counts from 1 and the table from 0; numbers outside the table are ignored.
    if (index >= 1 && index <= int(std::size(kToolbar)))
        run(kToolbar[index - 1].command);
}

void UnitFrame::mnuFileNo_Click(int index)
{
    run(commandAt(kFileMenu, index));
}

void UnitFrame::mnuStadyNo_Click(int index)
{
    run(commandAt(kStudyMenu, index));
}

void UnitFrame::mnuHelpNo_Click(int index)
{
    run(commandAt(kHelpMenu, index));
}

// The common exit for errors of toolbar and menu commands, so that an exception ends in a message
// box instead of passing into Qt's event handling.
void UnitFrame::run(Command c)
{
    try {
        runCommand(c);
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e));
    }
}

void UnitFrame::runCommand(Command c)
{
    switch (c) {
    case Command::None:
        break;
    case Command::Player:
        ui::form<F_Player>()->Show(ui::Modal::Modal);
        break;
    case Command::Save:
        if (ui::MsgBox(QStringLiteral("今回の成績を保存します。よろしいですか？"),
                ui::vbYesNo + ui::vbQuestion, QStringLiteral("確認メッセージ"))
            == ui::vbYes)
            Seiseki_save(this, ProNo, ProTitle);
        break;
    case Command::Ranking: {
        // The braces of the case bound its lifetime: the pointer returns to normal when the block
        // is left, by the break or by an exception.
        const Hourglass wait(this);
        Rank_set(ProNo);
        Rank_DQ(ProNo);
        ui::form<Ranking>()->Show(ui::Modal::Modal);
        break;
    }
    case Command::Back:
        Unload();
        break;
    case Command::PrinterSetup:
        CommonDialog1->showPrinter();
        break;
    case Command::Print: {
        const Hourglass wait(this);
        ui::form<FrmPrint>()->Show(ui::Modal::Modal);
        break;
    }
    case Command::Exit:
        UnloadForm(QStringLiteral("F_Player"));
        ui::End();
        break;
    case Command::MakeProblem:
        make_prob();
        break;
    case Command::Grade:
        marking();
        break;
    case Command::Hint:
        // Shown without the modal flag, like the calculator, so the pupil can go on typing answers
        // beside it.
        m_design.hintScreen()->Show();
        break;
    case Command::Calculator:
        ui::form<Calculator>()->Show();
        break;
    case Command::HelpContents:
    case Command::HelpSearch:
        // Both help entries use the same file and differ only in the command number; file and
        // command are set before the help is shown.
        CommonDialog1->setHelpFile(HelpPath);
        CommonDialog1->setHelpCommand(c == Command::HelpContents ? 3 : 261);
        CommonDialog1->showHelp();
        break;
    case Command::Version:
        ui::form<FrmVer>()->Show(ui::Modal::Modal);
        break;
    }
}

void UnitFrame::setStatusText(const QString &text)
{
    StatusBar1->setPanelText(3, text);
}

// Toolbar button and menu entry lead to the same command, so they have to be switched together.
void UnitFrame::enableGrading()
{
    Toolbar1->setButtonEnabled(GradeButton, true);
    mnuStadyNo[GradeEntry]->setEnabled(true);
}

// Registers the box in three places: the list that eventFilter checks, the focus colours, and the
// filter itself. Without the list entry the filter would let its events pass unhandled.
void UnitFrame::watchFocus(QLineEdit *box)
{
    m_focusBoxes.append(box);
    m_focusColours->watch(box);
    box->installEventFilter(this);
}

// The box is created disabled and has to be enabled before the pupil can type in it. Passing the
// box made before it chains the tab order; the first box of a chain gets nullptr.
QLineEdit *UnitFrame::newAnswerBox(int maxLength, QLineEdit *previous)
{
    auto *box = new QLineEdit(FXImage1);
    box->setAlignment(Qt::AlignCenter);
    box->setMaxLength(maxLength);
    ui::setBackColor(box, ui::rgb(255, 255, 255));
    box->setEnabled(false);
    watchFocus(box);
    if (previous)
        setTabOrder(previous, box);
    return box;
}

bool UnitFrame::eventFilter(QObject *watched, QEvent *e)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    // The type is tested first, because the cast to QKeyEvent is valid only for key events.
    const bool enter = e->type() == QEvent::KeyPress && isEnterKey(*static_cast<QKeyEvent *>(e));
    // Every event of a box passes here: look the box up only for the two that need its index.
    if (box && (e->type() == QEvent::FocusIn || enter) && m_focusBoxes.contains(box)) {
        const int index = int(answerBoxes().indexOf(box));
        // A watched box that is not among answerBoxes has index -1 and is ignored. The event
        // itself still goes on to the base filter, so handling Enter here does not swallow it.
        if (index >= 0 && enter)
            answerKeyPress(index, 13);
        else if (index >= 0)
            answerBoxFocused(index);
    }
    return ui::Form::eventFilter(watched, e);
}

// Keys other than 13 and indexes outside answerBoxes do nothing. A negative target from the unit
// leaves the focus where it is; any other must be a valid index into answerBoxes.
void UnitFrame::answerKeyPress(int box, int key)
{
    if (key != 13 || box < 0 || box >= answerBoxes().size())
        return;
    try {
        const int target = enterTarget(box);
        if (target >= 0)
            ui::setFocusTo(answerBoxes().at(target));
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e));
    }
}

// Cuts the text into pieces of textCount characters with an empty line between them. With a width
// of 3, "abcdefg" gives 7 / 3 = 2.33, so k is 2 and the pieces are "abc", "def" and "g".
QString UnitFrame::ProText_Conv(const QString &proText, qint16 textCount)
{
    if (textCount == 0)
        throw ui::Error(ui::err::DivisionByZero);
    const int n = textCount;
    // Counted in characters, so that one outside the Basic Multilingual Plane (two UTF-16 units)
    // counts once and is never split.
    QStringList chars;
    for (qsizetype i = 0; i < proText.size(); ++i) {
        // Tests that a next unit exists before reading it, so a lone high surrogate at the end
        // counts as one character by itself.
        const bool pair = proText.at(i).isHighSurrogate() && i + 1 < proText.size()
            && proText.at(i + 1).isLowSurrogate();
        chars << proText.mid(i, pair ? 2 : 1);
        if (pair)
            ++i;
    }
    const auto piece = [&](qsizetype from) { return chars.mid(from, n).join(QString()); };
    // Rounded half to even: a text of 1.5 pieces gets 2, one of 2.5 pieces also 2.
    const int k = int(std::nearbyint(double(chars.size()) / n));
    QString result = piece(0);
    // k counts the pieces after the first, so k + 1 are joined and rounding down loses nothing. A
    // piece that starts past the end is empty: 30 characters at width 20 give k = 2, the third
    // piece would start at 40, and the text ends in line breaks.
    for (int i = 1; i <= k; ++i)
        result += CrLf + CrLf + piece(qsizetype(i) * n);
    return result;
}
