/*
 * Supplies the settings for a gas-solubility exercise and passes them to WordListUnit, which does
 * the rest. One function describes the window and the problem table, the other the word list.
 */
#include "units/FrmPro35.h"

#include "ui/Widgets.h"
#include "units/FrmHint35.h"

namespace {

UnitDesign unitDesign()
{
    UnitDesign d;
    d.proNo = 35;
    d.caption = QStringLiteral("ミレア Vol ３ （ 気体の溶解度 ）");
    d.title = QStringLiteral("気体の溶解度");
    d.hintForm = QStringLiteral("FrmHint35");
    d.hintScreen = [] { return ui::form<FrmHint35>(); };
    d.window = QSize { 9660, 7440 };
    d.panelAt = QPoint { 0, 660 };
    d.panel = QSize { 9510, 5655 };
    d.label1 = QPoint { 120, 180 };
    d.qNo = QPoint { 840, 120 };
    d.label14 = QPoint { 7080, 240 };
    d.scor = QPoint { 7980, 180 };
    d.label14Colour = ui::rgb(128, 0, 0);
    d.loadErrorTitle = QStringLiteral("Nerinﾐﾚｱ");
    d.table = QStringLiteral("気体の溶解度");
    d.cycleLength = 15;
    // Zero here, and the intro below comes as two separate strings, not one long text to be
    // folded.
    d.foldWidth = 0;
    d.showsAfterCounting = true;
    d.intro = { QStringLiteral("気体の溶解度についての問題です。解答は語群から記号で"),
        QStringLiteral("選択するか、適する数値を入力しなさい。") };
    return d;
}

WordListDesign wordListDesign()
{
    // The values are matched by position, so their order must follow WordListDesign.
    return { 1000, 7, 1695, QStringLiteral(":/pictures/figures.svg"), 3, 2, QSize(600, 400) };
}

} // namespace

FrmPro35::FrmPro35()
    : WordListUnit(unitDesign(), wordListDesign())
{
}
