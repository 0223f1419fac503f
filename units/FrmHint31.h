#pragma once
// The hint screen of unit 31 "物質の三態".
#include "units/HintScreen.h"

class FrmHint31 : public HintScreen
{
    Q_OBJECT
public:
    FrmHint31();
};
