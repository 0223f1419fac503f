#pragma once
// Unit 33 "気体の状態方程式".
#include "units/EquationUnit.h"

#include <array>

class FrmPro33 : public EquationUnit
{
    Q_OBJECT
public:
    FrmPro33();

    // The n box is spelt with a lower-case k.
    QLineEdit *Kai1, *Kai2, *Kai3, *Kai4, *Kai5, *Kai6, *kai7, *Kai8;
    std::array<QLabel *, 11> Label {};
    std::array<QLabel *, 5> Unit {};
    QLabel *Label13;
    ui::Line *Line1, *Line2;
};
