#include "units/FrmPro34.h"

FrmPro34::FrmPro34()
    : UnitFrame(34)
{
}
