/*
 * Declares the menu window and its controls; the click handlers take the position of the button or
 * menu entry as index, and the private helpers do the shared work behind them.
 */
#pragma once
// The menu screen: the five units as buttons and as a menu, the file and help menus.
#include "ui/Form.h"

#include <array>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
namespace ui {
class CommonDialog;
class FXImage;
class FXLabel;
}

class FrmMain : public ui::Form
{
    Q_OBJECT
public:
    FrmMain();

    void MainCmd_Click(int index);
    void mnuFileNo_Click(int index);
    void mnuProNo_Click(int index);
    void mnuHelpNo_Click(int index);

    QLabel *Label2 = nullptr;
    ui::FXImage *FXImage1 = nullptr;
    ui::FXImage *FXImage2 = nullptr;
    ui::FXLabel *FXLabel1 = nullptr;
    std::array<QPushButton *, 5> MainCmd {};
    ui::CommonDialog *CommonDialog1 = nullptr;
    // In each of these vectors an action's position is the index given to its handler, separators
    // included.
    std::vector<QAction *> mnuFileNo;
    std::vector<QAction *> mnuProNo;
    std::vector<QAction *> mnuHelpNo;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool &cancel, ui::UnloadMode mode) override;
    void Form_Unload(bool &cancel) override;

private:
    void buildMenus();
    void openUnit(int index);
    void showHelp(int command);

    // Set in Form_QueryUnload and read in Form_Unload.
    bool m_closedByUser = false;
};
