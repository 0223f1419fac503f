#include "units/FrmPro32.h"

FrmPro32::FrmPro32()
    : UnitFrame(32)
{
}
