#pragma once
// The version box: the volume title and subtitle of the settings row.
#include "ui/Form.h"

#include <array>

class QLabel;
class QPushButton;

class FrmVer : public ui::Form
{
    Q_OBJECT
public:
    FrmVer();

    void Command1_Click();

    QLabel *Image2 = nullptr;
    std::array<QLabel *, 2> Label1 {};
    std::array<QLabel *, 2> Label2 {};
    QLabel *ValName = nullptr;
    QLabel *ValSname = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QPushButton *Command1 = nullptr;

protected:
    void Form_Load() override;
};
