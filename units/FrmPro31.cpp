#include "units/FrmPro31.h"

FrmPro31::FrmPro31()
    : WordListUnit(31)
{
}
