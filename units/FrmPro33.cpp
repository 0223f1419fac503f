#include "units/FrmPro33.h"

FrmPro33::FrmPro33()
    : UnitFrame(33)
{
}
