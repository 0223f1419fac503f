/*
 * Declares a form that takes its behaviour from WordListUnit.
 */
#pragma once
// Unit 35 "気体の溶解度".
#include "units/WordListUnit.h"

class FrmPro35 : public WordListUnit
{
    Q_OBJECT
public:
    FrmPro35();
};
