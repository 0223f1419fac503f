#include "units/FrmPro35.h"

FrmPro35::FrmPro35()
    : WordListUnit(35)
{
}
