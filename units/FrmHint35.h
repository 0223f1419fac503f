#pragma once
// The hint screen of unit 35 "気体の溶解度".
#include "units/HintScreen.h"

class FrmHint35 : public HintScreen
{
    Q_OBJECT
public:
    FrmHint35();
};
