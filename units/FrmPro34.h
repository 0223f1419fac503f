#pragma once
// Unit 34 "混合気体の全圧と分圧".
#include "units/UnitFrame.h"

class FrmPro34 : public UnitFrame
{
    Q_OBJECT
public:
    FrmPro34();
};
