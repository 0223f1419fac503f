#pragma once
// Unit 33 "気体の状態方程式".
#include "units/UnitFrame.h"

class FrmPro33 : public UnitFrame
{
    Q_OBJECT
public:
    FrmPro33();
};
