#include "results/F_Player.h"

#include "common/CommonMod.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "results/ResultsStore.h"
#include "ui/FocusColours.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace CommonMod;

namespace {
constexpr int kWidth = 6480;
constexpr int kHeight = 2685;
constexpr int kEnter = 13;

QLabel *makeLabel(const QString &caption, QWidget *parent, int left, int top, int width, int height)
{
    auto *label = new QLabel(caption, parent);
    ui::place(label, left, top, width, height);
    return label;
}

QLineEdit *makeBox(QWidget *parent, int left, int width, Qt::Alignment alignment)
{
    // The row's top and height are fixed here, so callers give just left and width. Text1, for
    // example, ends at 480 + 495 = 975, and its label follows at 1020.
    auto *box = new QLineEdit(parent);
    ui::place(box, left, 720, width, 375);
    box->setAlignment(alignment | Qt::AlignVCenter);
    ui::setBackColor(box, ui::rgb(255, 255, 255));
    return box;
}

QPushButton *makeButton(const QString &caption, QWidget *parent, int left)
{
    auto *button = new QPushButton(caption, parent);
    ui::place(button, left, 1440, 1455, 495);
    // With autoDefault and default off, a dialog does not press this button for an Enter typed in
    // a text box, where Enter means "next box".
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}
} // namespace

F_Player::F_Player()
    : ui::Form(QStringLiteral("F_Player"))
{
    setWindowTitle(QStringLiteral("プレイヤーの登録"));
    // CustomizeWindowHint drops the usual title bar buttons, and no close button is asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::MSWindowsFixedSizeDialogHint);
    QWidget *c = client();
    // Set on the parent, the font is inherited by the widgets made below; Label1 then gets an
    // italic one of its own.
    c->setFont(ui::font(QStringLiteral("ＭＳ Ｐゴシック"), 12, true));

    Label1 = makeLabel(QStringLiteral("プレイヤー名を入力して下さい！"), c, 420, 300, 3885, 315);
    Label1->setFont(ui::font(QStringLiteral("ＭＳ Ｐゴシック"), 12, true, true));
    Text1 = makeBox(c, 480, 495, Qt::AlignHCenter);
    Label2 = makeLabel(QStringLiteral("年"), c, 1020, 780, 375, 375);
    Text2 = makeBox(c, 1320, 495, Qt::AlignHCenter);
    Label3 = makeLabel(QStringLiteral("組"), c, 1860, 780, 375, 375);
    Text3 = makeBox(c, 2160, 495, Qt::AlignHCenter);
    Label4 = makeLabel(QStringLiteral("番"), c, 2700, 780, 375, 375);
    Text4 = makeBox(c, 3120, 2835, Qt::AlignLeft);
    // The name starts as one blank, not as an empty string.
    Text4->setText(QStringLiteral(" "));
    Cmd1 = makeButton(QStringLiteral("キャンセル"), c, 2880);
    Cmd2 = makeButton(QStringLiteral("ＯＫ"), c, 4500);

    // Year, class and number are typed as half-width digits; the name may be typed in kana.
    for (QLineEdit *box : { Text1, Text2, Text3 })
        box->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhLatinOnly);
    Text4->setInputMethodHints(Qt::ImhNone);

    QWidget::setTabOrder(Text1, Text2);
    QWidget::setTabOrder(Text2, Text3);
    QWidget::setTabOrder(Text3, Text4);
    QWidget::setTabOrder(Text4, Cmd1);
    QWidget::setTabOrder(Cmd1, Cmd2);
    auto *colours = new ui::FocusColours(this);
    for (QLineEdit *box : texts()) {
        colours->watch(box);
        // Without this filter the key presses in the boxes would not reach eventFilter().
        box->installEventFilter(this);
    }

    connect(Cmd1, &QPushButton::clicked, this, &F_Player::Cmd1_Click);
    connect(Cmd2, &QPushButton::clicked, this, &F_Player::Cmd2_Click);
}

void F_Player::Form_Load()
{
    setFixedDesignSize(kWidth, kHeight);
    centreOnScreen();
    Text1->setFocus();
}

// The dialog has no close box; a close the window manager still sends (Alt+F4) hides it like
// "キャンセル", so that what was typed stays for the next showing.
void F_Player::Form_QueryUnload(bool &cancel, ui::UnloadMode mode)
{
    if (mode != ui::UnloadMode::CloseBox)
        return;
    cancel = true;
    Hide();
}

bool F_Player::eventFilter(QObject *watched, QEvent *event)
{
    const auto boxes = texts();
    for (int i = 0; i < int(boxes.size()); ++i) {
        if (watched != boxes[size_t(i)] || event->type() != QEvent::KeyPress)
            continue;
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Text_KeyPress() counts from 1, the array from 0. Enter in Text2 is found at i = 1 and
        // passed on as 2.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            Text_KeyPress(i + 1, kEnter);
    }
    // The key is not swallowed: the base class decides, and the box may still get the Enter.
    return ui::Form::eventFilter(watched, event);
}

void F_Player::Text_KeyPress(int index, int key)
{
    if (key != kEnter || index < 1 || index > 4)
        return;
    // The 1-based index is also the 0-based place of the following box: 2 gives texts()[2], which
    // is Text3. After Text4 the focus goes to Cmd2, passing over Cmd1. The cast gives both
    // branches one pointer type.
    QWidget *next = index < 4 ? static_cast<QWidget *>(texts()[size_t(index)]) : Cmd2;
    ui::setFocusTo(next);
}

void F_Player::Cmd1_Click()
{
    Hide();
}

void F_Player::Cmd2_Click()
{
    std::unique_ptr<db::Recordset> rs;
    try {
        rs = results::seisekiDB().openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"));
        rs->moveFirst();
        rs->edit();
        rs->setField(QStringLiteral("年"), Text1->text());
        rs->setField(QStringLiteral("組"), Text2->text());
        rs->setField(QStringLiteral("番"), Text3->text());
        rs->setField(QStringLiteral("氏名"), Text4->text());
        // The values as the engine converted them, before another copy can store its own.
        const PlayerValues player { rs->field(QStringLiteral("年")),
            rs->field(QStringLiteral("組")), rs->field(QStringLiteral("番")),
            rs->field(QStringLiteral("氏名")) };
        rs->update();
        rs->close();
        RunPlayer = player;
    } catch (const std::exception &e) {
        // Closing drops an unfinished edit, so the player row keeps its old values.
        rs.reset();
        const int number = platform::handledErrorNumber();
        if (number == db::err::ConversionError) {
            ui::MsgBox(QStringLiteral("年･組･番は半角の数値を入力して下さい！"), ui::vbExclamation,
                QStringLiteral("エラーメッセージ"));
            ui::setFocusTo(Text1);
        } else if (number == db::err::ZeroLengthText) {
            ui::MsgBox(QStringLiteral("氏名を入力して下さい！"), ui::vbExclamation,
                QStringLiteral("エラーメッセージ"));
            ui::setFocusTo(Text4);
        } else {
            ui::MsgBox(ErrorText(e));
        }
        return;
    }
    ui::MsgBox(QStringLiteral("プレイヤーの登録完了！"), ui::vbInformation,
        QStringLiteral("確認メッセージ"));
    Hide();
}
