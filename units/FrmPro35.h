#pragma once
// Unit 35 "気体の溶解度".
#include "WordListUnit.h"

class FrmPro35 : public WordListUnit
{
    Q_OBJECT
public:
    FrmPro35();
};
