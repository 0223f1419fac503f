#pragma once
// The hint screen of unit 32 "ボイル･シャルルの法則".
#include "units/HintScreen.h"

class FrmHint32 : public HintScreen
{
    Q_OBJECT
public:
    FrmHint32();
};
