#pragma once
// The hint screen of unit 34 "混合気体の全圧と分圧".
#include "units/HintScreen.h"

class FrmHint34 : public HintScreen
{
    Q_OBJECT
public:
    FrmHint34();
};
