#include "units/FrmPro34.h"

#include "ui/Widgets.h"

namespace {

UnitDesign unitDesign()
{
    UnitDesign d;
    d.proNo = 34;
    d.caption = QStringLiteral("ミレア Vol ３ （混合気体の全圧と分圧）");
    d.title = QStringLiteral("混合気体の全圧と分圧");
    d.hintForm = QStringLiteral("FrmHint34");
    d.window = QSize{ 8490, 7245 };
    d.panelAt = QPoint{ 60, 660 };
    d.panel = QSize{ 8235, 5475 };
    d.label1 = QPoint{ 120, 180 };
    d.qNo = QPoint{ 840, 120 };
    d.label14 = QPoint{ 6090, 180 };
    d.scor = QPoint{ 6930, 120 };
    d.label14Colour = ui::rgb(0, 0, 192);
    d.loadErrorTitle = QString();
    d.table = QStringLiteral("混合気体");
    d.cycleLength = 29;
    d.foldWidth = 30;
    d.showsAfterCounting = false;
    return d;
}

} // namespace

FrmPro34::FrmPro34()
    : UnitFrame(unitDesign())
{
}
