/*
 * Declares a word-list unit that adds only its own constructor.
 */
#pragma once
// Unit 31 "物質の三態".
#include "units/WordListUnit.h"

class FrmPro31 : public WordListUnit
{
    Q_OBJECT
public:
    FrmPro31();
};
