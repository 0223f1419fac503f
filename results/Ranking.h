#pragma once
// The best 20 of a unit, read from the query that Rank_DQ stored.
#include "ui/Form.h"

class QLabel;
class QPushButton;

namespace ui {
class DataControl;
class DataGrid;
}

class Ranking : public ui::Form
{
    Q_OBJECT
public:
    Ranking();

    void Cmd1_Click();

    QLabel *Title2 = nullptr;
    QLabel *Title1 = nullptr;
    ui::DataGrid *DBGrid1 = nullptr;
    ui::DataControl *Data1 = nullptr;
    QPushButton *Cmd1 = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
};
