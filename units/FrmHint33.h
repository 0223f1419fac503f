#pragma once
// The hint screen of unit 33 "気体の状態方程式".
#include "units/HintScreen.h"

class FrmHint33 : public HintScreen
{
    Q_OBJECT
public:
    FrmHint33();
};
