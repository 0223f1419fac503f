#include "FrmPro34.h"

FrmPro34::FrmPro34()
    : UnitFrame(34)
{
}
