#pragma once
// Deleting the saved results of chosen units.
#include "ui/Form.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

class Clsdata : public ui::Form
{
    Q_OBJECT
public:
    Clsdata();

    void Cmd1_Click();
    void Command1_Click();

    QGroupBox *Frame1 = nullptr;
    // Entry i stands for entry i of the unit list.
    std::array<QCheckBox *, 5> Checkdata {};
    std::array<QLabel *, 5> Label1 {};
    QPushButton *Cmd1 = nullptr;
    QPushButton *Command1 = nullptr;

protected:
    void Form_Load() override;
};
