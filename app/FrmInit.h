/*
 * The settings dialog for that choice: Form_Load fills the controls from the stored row,
 * Cmd1_Click saves them, Command2_Click leaves without saving.
 */
#pragma once
// Where the results file lies: the program folder or another folder.
#include "ui/Form.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FrmInit : public ui::Form
{
    Q_OBJECT
public:
    FrmInit();

    void Cmd1_Click();
    void Command2_Click();

    QLabel *Label1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    // Index 0 is the program folder, index 1 the other one; the stored pathflag has the same
    // numbering.
    std::array<QRadioButton *, 2> Option1 {};
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Text1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Cmd1 = nullptr;

protected:
    void Form_Load() override;
};
