/*
 * Supplies the settings of a word-list unit and leaves all behaviour to WordListUnit, which
 * receives both designs by way of the constructor.
 */
#include "units/FrmPro31.h"

#include "ui/Widgets.h"
#include "units/FrmHint31.h"

namespace {

UnitDesign unitDesign()
{
    UnitDesign d;
    d.proNo = 31;
    d.caption = QStringLiteral("ミレア Vol ３ （ 物質の三態 ）");
    d.title = QStringLiteral("物質の三態");
    d.hintForm = QStringLiteral("FrmHint31");
    // A function rather than a form, so the hint screen is asked for only when this is called.
    d.hintScreen = [] { return ui::form<FrmHint31>(); };
    d.window = QSize { 9480, 7440 };
    d.panelAt = QPoint { 0, 660 };
    d.panel = QSize { 9315, 5655 };
    d.label1 = QPoint { 120, 180 };
    d.qNo = QPoint { 840, 120 };
    d.label14 = QPoint { 7080, 240 };
    d.scor = QPoint { 7980, 180 };
    d.label14Colour = ui::rgb(128, 0, 0);
    d.loadErrorTitle = QString();
    d.table = QStringLiteral("物質の三態");
    d.cycleLength = 30;
    d.foldWidth = 0;
    d.showsAfterCounting = true;
    // One sentence in two entries, broken inside 選択する, so they must stay adjacent and in order.
    d.intro = { QStringLiteral("物質の三態についての問題です。解答は語群から記号で選択"),
        QStringLiteral("するか、適する数値を入力しなさい。") };
    return d;
}

WordListDesign wordListDesign()
{
    // Positional values: their order must follow the members of WordListDesign.
    return { 795, 5, 1680, QStringLiteral(":/pictures/figures.svg"), 3, 2, QSize(600, 400) };
}

} // namespace

FrmPro31::FrmPro31()
    : WordListUnit(unitDesign(), wordListDesign())
{
}
