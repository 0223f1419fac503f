/*
 * Shows the menu screen and starts whatever is picked on it. Buttons and unit menu entries both
 * end in openUnit, which calls the matching factory in ProForm, shows that window and unloads the
 * menu. The constructor builds the widgets and menus, but the unit captions and the shared tables
 * ProName, ProNum and ProForm are filled later, in Form_Load. On closing, Form_QueryUnload notes
 * how the close came about and Form_Unload uses that to decide whether the program ends.
 */
#include "app/FrmMain.h"

#include "app/FrmInit.h"
#include "common/CommonMod.h"
#include "common/FrmVer.h"
#include "results/Clsdata.h"
#include "results/Maintenance.h"
#include "ui/CommonDialog.h"
#include "ui/FXImage.h"
#include "ui/FXLabel.h"
#include "ui/MsgBox.h"
#include "ui/Program.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"
#include "units/FrmPro31.h"
#include "units/FrmPro32.h"
#include "units/FrmPro33.h"
#include "units/FrmPro34.h"
#include "units/FrmPro35.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace CommonMod;

namespace {
// The position in this list is the unit's index everywhere: in the buttons, the unit menu,
// ProName, ProNum and ProForm. A change of order has to be made in all of them.
const std::array<const char *, 5> kUnitTitles = { "物質の三態", "ボイル･シャルルの法則",
    "気体の状態方程式", "混合気体の全圧と分圧", "気体の溶解度" };
constexpr std::array<int, 5> kButtonTops = { 780, 1440, 2100, 2760, 3420 };
} // namespace

FrmMain::FrmMain()
    : ui::Form(QStringLiteral("FrmMain"))
{
    setWindowTitle(QStringLiteral("Nerinミレア(メニュー画面)"));
    Label2 = new QLabel(client());
    ui::place(Label2, 0, 0, 8355, 60);
    ui::setBackColor(Label2, ui::rgb(192, 192, 192));
    Label2->setFrameStyle(QFrame::Box | QFrame::Plain);

    FXImage1 = new ui::FXImage(client());
    ui::place(FXImage1, 0, 60, 8355, 4755);
    FXImage2 = new ui::FXImage(FXImage1);
    ui::place(FXImage2, 120, 180, 4095, 1770);
    // The picture is drawn at the label's current size, so place() has to come before this line.
    FXImage2->setPicture(ui::svgPixmap(QStringLiteral(":/pictures/title.svg"), FXImage2->size()));
    FXLabel1 = new ui::FXLabel(FXImage1);
    ui::place(FXLabel1, 4380, 420, 3735, 3855);
    for (int i = 0; i < 5; ++i) {
        MainCmd[i] = new QPushButton(FXImage1);
        ui::place(MainCmd[i], 4740, kButtonTops[i], 3015, 495);
        MainCmd[i]->setFont(ui::font(QStringLiteral("ＭＳ 明朝"), 11.25, true));
        // The index is captured by value; a reference to the loop variable would dangle by the
        // time of a click.
        connect(MainCmd[i], &QPushButton::clicked, this, [this, i] { MainCmd_Click(i); });
    }
    CommonDialog1 = new ui::CommonDialog(this);
    buildMenus();
}

void FrmMain::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    // The handlers switch on the position in this list, and the separator "-" takes a position
    // too. That is why the last entry is case 4 in mnuFileNo_Click, with 3 falling to the default.
    // In the help menu the separator is 2 and the version entry 3.
    for (const char *caption :
        { "初期設定", "成績データの消去", "成績データの最適化", "-", "終了(&X)" })
        mnuFileNo.push_back(ui::addMenuEntry(file, QString::fromUtf8(caption)));
    QMenu *units = menuBar()->addMenu(QStringLiteral("教材選択(&S)"));
    for (int i = 0; i < 6; ++i)
        mnuProNo.push_back(ui::addMenuEntry(units, QString()));
    QMenu *help = menuBar()->addMenu(QStringLiteral("ヘルプ(&L)"));
    for (const char *caption : { "目次(&D)", "キーワードで検索(&S)", "-", "バージョン情報(&A)" })
        mnuHelpNo.push_back(ui::addMenuEntry(help, QString::fromUtf8(caption)));
    for (int i = 0; i < int(mnuFileNo.size()); ++i)
        connect(mnuFileNo[i], &QAction::triggered, this, [this, i] { mnuFileNo_Click(i); });
    for (int i = 0; i < int(mnuProNo.size()); ++i)
        connect(mnuProNo[i], &QAction::triggered, this, [this, i] { mnuProNo_Click(i); });
    for (int i = 0; i < int(mnuHelpNo.size()); ++i)
        connect(mnuHelpNo[i], &QAction::triggered, this, [this, i] { mnuHelpNo_Click(i); });
}

void FrmMain::Form_Load()
{
    FXImage1->raise();
    FXImage2->raise();
    for (int i = 0; i < 5; ++i) {
        ProName[i] = QString::fromUtf8(kUnitTitles[i]);
        // Unit numbers run from 31 to 35; index 2, for instance, gives 33.
        ProNum[i] = qint16(31 + i);
    }
    // Factories are stored rather than windows, so ui::form is not called for a unit until
    // openUnit asks for it.
    ProForm = { [] { return ui::form<FrmPro31>(); }, [] { return ui::form<FrmPro32>(); },
        [] { return ui::form<FrmPro33>(); }, [] { return ui::form<FrmPro34>(); },
        [] { return ui::form<FrmPro35>(); } };
    for (int i = 0; i < 5; ++i) {
        MainCmd[i]->setText(ProName[i]);
        mnuProNo[i]->setText(ProName[i]);
    }
    setDesignSize(8475, 5610);
    centreOnScreen();
}

void FrmMain::Form_Activate()
{
    try {
        FXImage2->refresh();
        ClearDrawHistory();
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e));
    }
}

void FrmMain::MainCmd_Click(int index)
{
    openUnit(index);
}

void FrmMain::mnuProNo_Click(int index)
{
    openUnit(index);
}

void FrmMain::openUnit(int index)
{
    ui::setPointer(this, ui::Pointer::Hourglass);
    // The unit menu has six entries but ProForm is filled with five factories. The check keeps
    // index 5 from reading past them.
    if (index >= 0 && index < 5) {
        // The unit window is shown before the menu is unloaded, so the menu is not the last window
        // when it goes.
        ProForm[index]()->Show();
        Unload();
    }
    ui::setPointer(this, ui::Pointer::Normal);
}

void FrmMain::mnuFileNo_Click(int index)
{
    switch (index) {
    case 0:
        ui::form<FrmInit>()->Show(ui::Modal::Modal);
        break;
    case 1:
        ui::form<Clsdata>()->Show(ui::Modal::Modal);
        break;
    case 2:
        Seiseki_compact();
        break;
    case 4:
        UnloadForm(QStringLiteral("F_Player"));
        ui::End();
        break;
    default:
        break;
    }
}

void FrmMain::mnuHelpNo_Click(int index)
{
    switch (index) {
    case 0:
        showHelp(3);
        break;
    case 1:
        showHelp(261);
        break;
    case 3:
        ui::form<FrmVer>()->Show(ui::Modal::Modal);
        break;
    default:
        break;
    }
}

void FrmMain::showHelp(int command)
{
    CommonDialog1->setHelpFile(HelpPath);
    CommonDialog1->setHelpCommand(command);
    CommonDialog1->showHelp();
}

void FrmMain::Form_QueryUnload(bool &cancel, ui::UnloadMode mode)
{
    (void)cancel;
    // The mode is passed to this method and not to Form_Unload, so it is kept in a member until
    // then. Leaving cancel untouched lets the close go on.
    m_closedByUser = mode == ui::UnloadMode::CloseBox;
}

void FrmMain::Form_Unload(bool &cancel)
{
    (void)cancel;
    // F_Player is unloaded before the loaded forms are counted below. The limit there is 1 rather
    // than 0 to allow for the menu itself still being listed.
    UnloadForm(QStringLiteral("F_Player"));
    // Closed by the user, the menu screen is the last window: the program ends with it.
    if (m_closedByUser && loadedForms().size() <= 1)
        ui::End();
}
