#pragma once
// Unit 32 "ボイル･シャルルの法則".
#include "units/UnitFrame.h"

class FrmPro32 : public UnitFrame
{
    Q_OBJECT
public:
    FrmPro32();
};
