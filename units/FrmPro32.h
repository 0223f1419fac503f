/*
 * Declares an EquationUnit form that keeps named pointers to its seven input boxes and to the
 * labels and lines of its equation figure.
 */
#pragma once
// Unit 32 "ボイル･シャルルの法則".
#include "units/EquationUnit.h"

#include <array>

class FrmPro32 : public EquationUnit
{
    Q_OBJECT
public:
    FrmPro32();

    QLineEdit *Kai1, *Kai2, *Kai3, *Kai4, *Kai5, *Kai6, *Kai7;
    std::array<QLabel *, 8> Label {};
    std::array<QLabel *, 5> Unit {};
    QLabel *Label4, *Label10, *Label11, *Label13;
    ui::Line *Line1, *Line2, *Line3, *Line4, *Line5, *Line6, *Line7, *Line8, *Line9, *Line10,
        *Line11, *Line12;
};
