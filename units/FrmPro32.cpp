#include "units/FrmPro32.h"

#include "ui/Widgets.h"

namespace {

UnitDesign unitDesign()
{
    UnitDesign d;
    d.proNo = 32;
    d.caption = QStringLiteral("ミレア Vol ３ （ボイル･シャルルの法則）");
    d.title = QStringLiteral("ボイル･シャルルの法則");
    d.hintForm = QStringLiteral("FrmHint32");
    d.window = QSize{ 8490, 7275 };
    d.panelAt = QPoint{ 0, 660 };
    d.panel = QSize{ 8370, 5490 };
    d.label1 = QPoint{ 180, 180 };
    d.qNo = QPoint{ 900, 120 };
    d.label14 = QPoint{ 6150, 180 };
    d.scor = QPoint{ 6990, 120 };
    d.label14Colour = ui::rgb(0, 0, 192);
    d.loadErrorTitle = QString();
    d.table = QStringLiteral("ﾎﾞｲﾙｼｬﾙﾙ");
    d.cycleLength = 30;
    d.foldWidth = 30;
    d.showsAfterCounting = false;
    return d;
}

} // namespace

FrmPro32::FrmPro32()
    : UnitFrame(unitDesign())
{
}
