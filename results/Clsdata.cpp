/*
 * Lets the user tick up to five units and, after a Yes/No question, deletes the saved results of
 * the ticked ones. Index i ties together a check box, its label, the name ProName[i] and the
 * number ProNum[i], so these lists must keep one order. The constructor builds and connects the
 * widgets, Form_Load() fills in the names, and Cmd1_Click() calls Seiseki_clear() for each ticked
 * box before the form unloads.
 */
#include "results/Clsdata.h"

#include "common/CommonMod.h"
#include "results/Maintenance.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace CommonMod;

namespace {
// Tops inside Frame1. Each label starts 60 below its box, as in 300 and 360, and the last box ends
// at 1920 + 375 = 2295, within the frame's 2415.
constexpr std::array<int, 5> kBoxTops = { 300, 660, 1080, 1500, 1920 };
constexpr std::array<int, 5> kLabelTops = { 360, 720, 1140, 1560, 1980 };

QPushButton *makeButton(const QString &caption, QWidget *parent, int left, int height)
{
    auto *button = new QPushButton(caption, parent);
    // Frame1 ends at 240 + 2415 = 2655, so a top of 2760 leaves a gap of 105 above the buttons.
    ui::place(button, left, 2760, 1395, height);
    button->setFont(ui::font(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    button->setAutoDefault(false);
    return button;
}
} // namespace

Clsdata::Clsdata()
    : ui::Form(QStringLiteral("Clsdata"))
{
    setWindowTitle(QStringLiteral("成績データの初期化"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint);
    QWidget *c = client();
    Frame1 = new QGroupBox(QStringLiteral("初期化する成績データ"), c);
    ui::place(Frame1, 360, 240, 3345, 2415);
    for (size_t i = 0; i < Checkdata.size(); ++i) {
        // As wide as the box alone: the label beside it carries the caption.
        Checkdata[i] = new QCheckBox(QStringLiteral("Check1"), Frame1);
        ui::place(Checkdata[i], 240, kBoxTops[i], 300, 375);
        Label1[i] = new QLabel(Frame1);
        ui::place(Label1[i], 540, kLabelTops[i], 2535, 315);
        Label1[i]->setFont(ui::font(QStringLiteral("ＭＳ Ｐゴシック"), 11.25));
    }
    Cmd1 = makeButton(QStringLiteral("初期化"), c, 2280, 450);
    Command1 = makeButton(QStringLiteral("ｷｬﾝｾﾙ"), c, 540, 435);

    // The chain starts at Cmd1, and Command1 comes between the third and fourth check boxes. Each
    // call builds on the one before, so their order matters.
    QWidget::setTabOrder(Cmd1, Checkdata[0]);
    QWidget::setTabOrder(Checkdata[0], Checkdata[1]);
    QWidget::setTabOrder(Checkdata[1], Checkdata[2]);
    QWidget::setTabOrder(Checkdata[2], Command1);
    QWidget::setTabOrder(Command1, Checkdata[3]);
    QWidget::setTabOrder(Checkdata[3], Checkdata[4]);

    connect(Cmd1, &QPushButton::clicked, this, &Clsdata::Cmd1_Click);
    connect(Command1, &QPushButton::clicked, this, &Clsdata::Command1_Click);

    // The dialog keeps its designed inner size and place on the screen.
    resize(ui::tw(4065), ui::tw(3390));
    // size() is what resize() has just set, so the two calls cannot change places.
    setFixedSize(size());
    move(ui::tw(3525), ui::tw(2145));
}

void Clsdata::Form_Load()
{
    for (size_t i = 0; i < Label1.size(); ++i)
        Label1[i]->setText(ProName[i]);
    Cmd1->setFocus();
}

void Clsdata::Cmd1_Click()
{
    if (ui::MsgBox(QStringLiteral("全成績データを消去します。") + QStringLiteral("\r\n")
                + QStringLiteral("よろしいですか？"),
            ui::vbYesNo + ui::vbQuestion, QStringLiteral("確認ウィンドウ"))
        != ui::vbYes)
        return;
    for (size_t i = 0; i < Checkdata.size(); ++i) {
        // Seiseki_clear() shows its own database errors, so a failure on one unit does not stop
        // the loop.
        if (Checkdata[i]->isChecked())
            Seiseki_clear(ProNum[i]);
    }
    ui::MsgBox(QStringLiteral("終了しました。"), ui::vbInformation, QStringLiteral("確認ウィンド"));
    Unload();
}

void Clsdata::Command1_Click()
{
    Unload();
}
