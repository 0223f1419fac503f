#include "units/FrmPro33.h"

#include "ui/Widgets.h"

namespace {

UnitDesign unitDesign()
{
    UnitDesign d;
    d.proNo = 33;
    d.caption = QStringLiteral("ミレア Vol ３ （気体の状態方程式）");
    d.title = QStringLiteral("気体の状態方程式");
    d.hintForm = QStringLiteral("FrmHint33");
    d.window = QSize{ 9210, 6870 };
    d.panelAt = QPoint{ 0, 660 };
    d.panel = QSize{ 9015, 5055 };
    d.label1 = QPoint{ 150, 180 };
    d.qNo = QPoint{ 900, 120 };
    d.label14 = QPoint{ 6540, 180 };
    d.scor = QPoint{ 7500, 120 };
    d.label14Colour = ui::rgb(0, 0, 192);
    d.loadErrorTitle = QString();
    d.table = QStringLiteral("気体の状態方程式");
    d.cycleLength = 45;
    d.foldWidth = 33;
    d.showsAfterCounting = false;
    return d;
}

} // namespace

FrmPro33::FrmPro33()
    : UnitFrame(unitDesign())
{
}
