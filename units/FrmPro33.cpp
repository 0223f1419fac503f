/*
 * Describes the unit on the ideal gas equation as tables for EquationUnit, which the constructor
 * passes on before picking up the controls. ﾀｲﾌﾟA chooses how the equation is written: 1 with the
 * amount of substance, 2 with mass over molecular weight, 3 like 2 but with the pressure in mmHg
 * over 760. ﾀｲﾌﾟB names the asked quantity, and 8 means that the problem asks for none of those in
 * the equation. The layout, Enter order, grading and counts have to agree on both codes.
 */
#include "units/FrmPro33.h"

#include "ui/Widgets.h"
#include "units/FrmHint33.h"

namespace {

using E = EquationDesign;
using S = EquationDesign::Source;

using equation::boxElement;
using equation::Kai;
using equation::kGothic;
using equation::kMincho;
using equation::kPGothic;
using equation::kPMincho;
using equation::labelElement;
using equation::lineElement;
// The zero-based index 6 of the n box, spelt like its control. Within FrmPro33 the member of the
// same name, a pointer, hides it, so the constant serves the tables.
constexpr int kai7 = Kai(7);

UnitDesign unitDesign()
{
    UnitDesign d;
    d.proNo = 33;
    d.caption = QStringLiteral("ミレア Vol ３ （気体の状態方程式）");
    d.title = QStringLiteral("気体の状態方程式");
    d.hintForm = QStringLiteral("FrmHint33");
    d.hintScreen = [] { return ui::form<FrmHint33>(); };
    d.window = QSize { 9210, 6870 };
    d.panelAt = QPoint { 0, 660 };
    d.panel = QSize { 9015, 5055 };
    d.label1 = QPoint { 150, 180 };
    d.qNo = QPoint { 900, 120 };
    d.label14 = QPoint { 6540, 180 };
    d.scor = QPoint { 7500, 120 };
    d.label14Colour = ui::rgb(0, 0, 192);
    d.table = QStringLiteral("気体の状態方程式");
    d.cycleLength = 45;
    d.foldWidth = 33;
    d.showsAfterCounting = false;
    // The first part fills one row of 33 characters and the 33 wide spaces make an empty second
    // row, so at this foldWidth the sentence goes on in the third.
    d.intro = { QStringLiteral("気体の状態方程式についての問題です。それぞれの値に適する数値を入力")
        + QString(33, QChar(0x3000))
        + QStringLiteral("して答えを導きなさい。ただし、気体定数Ｒは０.０８２を用いること。") };
    return d;
}

EquationDesign equationDesign()
{
    // The pressure unit is wide enough for "mmHg".
    const QSize times(375, 375), unit(735, 315), pressureUnit(840, 315);
    E d;
    // kai7 lies where the fraction would be: at 3345, between Kai4 at 3045 and Kai3 at 3690, with
    // Line1 crossing at 3540. The two must therefore not be shown together.
    d.figure = {
        boxElement("Kai1", 225, 3360, 795, 5, kMincho),
        boxElement("Kai2", 2295, 3360, 800, 5),
        boxElement("Kai3", 4215, 3690, 795, 7),
        boxElement("Kai4", 4215, 3045, 800, 5),
        boxElement("Kai5", 5970, 3360, 960, 5),
        boxElement("Kai6", 7455, 3390, 1335, 7),
        boxElement("kai7", 4320, 3345, 1185, 7),
        boxElement("Kai8", 6555, 4470, 1335, 7, kGothic, true),
        labelElement("Label(0)", 345, 3075, "圧力"),
        labelElement("Label(1)", 2505, 3060, "体積"),
        labelElement("Label(2)", 4230, 4140, "分子量"),
        labelElement("Label(3)", 4275, 2745, "質量"),
        labelElement("Label(4)", 5955, 3060, "気体定数"),
        labelElement("Label(5)", 7620, 3045, "絶対温度"),
        // This "×" and the volume after it stand clear of "mmHg" before it.
        labelElement("Label(6)", 1905, 3360, "×", kGothic, 15.75, times),
        labelElement("Label(7)", 5610, 3360, "×", kGothic, 15.75, times),
        labelElement("Label(8)", 7050, 3360, "×", kGothic, 15.75, times),
        labelElement("Label(9)", 225, 3915, "７６０ mmHg", nullptr, 0, QSize(1470, 255)),
        labelElement("Label(10)", 3720, 3330, "＝", kGothic, 18, times),
        labelElement("Unit(0)", 1065, 3420, "atm", kPMincho, 12, pressureUnit),
        labelElement("Unit(1)", 3120, 3420, "ﾘｯﾄﾙ", kPMincho, 12, unit),
        labelElement("Unit(2)", 5040, 3090, "ｇ", kPMincho, 12, QSize(555, 315)),
        labelElement("Unit(3)", 4125, 3810, "物質量　　mol", kPMincho, 12, QSize(1680, 315)),
        // "atm・L" needs 58 px.
        labelElement("Unit(4)", 7935, 4485, "", kPMincho, 12, QSize(870, 315), true),
        labelElement("Label13", 6090, 4530, "答え", kPGothic, 12, {}, true),
        lineElement("Line1", 4140, 3540, 5295, 3540, 2, {}, false),
        lineElement("Line2", 120, 3825, 1515, 3825, 2, {}, false),
    };
    d.problemText = QRect(150, 600, 8700, 2100);
    // The second and third rows are exact opposites, which keeps kai7 and the mass fraction apart.
    // The last row adds the division by 760 mmHg for ﾀｲﾌﾟA 3.
    d.layout = {
        { { "Kai1", "Kai2", "Kai5", "Kai6", "Label(0)", "Label(1)", "Label(4)", "Label(5)",
              "Label(6)", "Label(7)", "Label(8)", "Label(10)", "Unit(0)", "Unit(1)" },
            { true, true, true } },
        { { "kai7", "Unit(3)" }, { true, false, false } },
        { { "Kai3", "Kai4", "Label(2)", "Label(3)", "Unit(2)", "Line1" }, { false, true, true } },
        { { "Line2", "Label(9)" }, { false, false, true } },
    };
    d.captions = {
        { "Unit(0)", { { S::Text, "atm" }, { S::Text, "atm" }, { S::Text, "mmHg" } } },
    };
    // Kai1 itself can be the asked box here, so the focus cannot follow from ﾀｲﾌﾟA alone. Each
    // prefill names it instead: Kai2 when pressure is asked, otherwise Kai1.
    d.focusByTypeA[0] = d.focusByTypeA[1] = d.focusByTypeA[2] = nullptr;
    // With nothing asked, the answer's unit is the one the problem text names.
    d.prefills = {
        { 1, "Kai1", "Ｐ", { S::Text, "atm" }, "Kai2" },
        { 2, "Kai2", "Ｖ", { S::Text, "ﾘｯﾄﾙ" }, "Kai1" },
        { 3, "kai7", "ｎ", { S::Text, "mol" }, "Kai1" },
        { 4, "Kai5", "Ｒ", { S::Text, "" }, "Kai1" },
        { 5, "Kai6", "Ｔ", { S::Text, "℃" }, "Kai1" },
        { 6, "Kai4", "ｗ", { S::Text, "ｇ" }, "Kai1" },
        { 7, "Kai3", "Ｍ", { S::Text, "" }, "Kai1" },
        { 8, nullptr, nullptr, { S::TextNote, "" }, "Kai1" },
    };
    // Mass (6) and molecular weight (7) cannot be asked under ﾀｲﾌﾟA 1, nor the amount of substance
    // (3) under 2 and 3, because their boxes are hidden there.
    d.combinations = { { 1, 1 }, { 1, 2 }, { 1, 3 }, { 1, 4 }, { 1, 5 }, { 1, 8 }, { 2, 1 },
        { 2, 2 }, { 2, 4 }, { 2, 5 }, { 2, 6 }, { 2, 7 }, { 2, 8 }, { 3, 1 }, { 3, 2 }, { 3, 4 },
        { 3, 5 }, { 3, 6 }, { 3, 7 }, { 3, 8 } };
    // Order matters where conditions overlap: for Kai2 the row for the pair 1,3 must precede the
    // one for ﾀｲﾌﾟA 1 in general, or Enter would lead into the prefilled kai7. The pair 1,3 runs
    // 1, 2, 5, 6, 8 and back to 1; the pair 2,7 runs 1, 2, 4, 5, 6, 8 and back to 1.
    d.routing = {
        { Kai(1), kai7, [](qint16 a, qint16 b) { return a == 1 && b == 2; } },
        { Kai(1), Kai(3), [](qint16 a, qint16 b) { return (a == 2 || a == 3) && b == 2; } },
        { Kai(1), Kai(2), nullptr },
        { Kai(2), Kai(5), [](qint16 a, qint16 b) { return a == 1 && b == 3; } },
        { Kai(2), kai7, [](qint16 a, qint16) { return a == 1; } },
        { Kai(2), Kai(4), [](qint16 a, qint16 b) { return (a == 2 || a == 3) && b == 7; } },
        { Kai(2), Kai(3), nullptr },
        { Kai(3), Kai(5), [](qint16, qint16 b) { return b == 6; } },
        { Kai(3), Kai(4), nullptr },
        { Kai(4), Kai(6), [](qint16, qint16 b) { return b == 4; } },
        { Kai(4), Kai(5), nullptr },
        { kai7, Kai(6), [](qint16, qint16 b) { return b == 4; } },
        { kai7, Kai(5), nullptr },
        { Kai(5), Kai(8), [](qint16, qint16 b) { return b == 5; } },
        { Kai(5), Kai(6), nullptr },
        { Kai(6), Kai(8), nullptr },
        { Kai(8), Kai(2), [](qint16, qint16 b) { return b == 1; } },
        { Kai(8), Kai(1), nullptr },
    };
    // Every expected value is the stored field; nothing is computed.
    d.grading = {
        { Kai(1), [](qint16, qint16 b) { return b != 1; }, "圧力", 0 },
        { Kai(2), [](qint16, qint16 b) { return b != 2; }, "体積", 0 },
        { Kai(3), [](qint16 a, qint16 b) { return a != 1 && b != 7; }, "分子量", 0 },
        { Kai(4), [](qint16 a, qint16 b) { return a != 1 && b != 6; }, "質量", 0 },
        { Kai(5), [](qint16, qint16 b) { return b != 4; }, "気体定数", 0 },
        { Kai(6), [](qint16, qint16 b) { return b != 5; }, "絶対温度", 0 },
        { kai7, [](qint16 a, qint16 b) { return a == 1 && b != 3; }, "物質量", 0 },
        { Kai(8), nullptr, "解答", 0 },
    };
    // One grading row drops out when a quantity is asked. For the pair 1,1 Kai2, Kai5, Kai6, kai7
    // and Kai8 remain, so 5; for the pair 1,8 Kai1 counts too, so 6.
    d.required = { { 1, 5, 6 }, { 2, 6, 7 }, { 3, 6, 7 } };
    d.focusOnFailure = E::FocusOnFailure::BoxUnderGrading;
    // These are the names the grading rows use, so a new row needs its field added here.
    d.fields = { "圧力", "体積", "物質量", "気体定数", "絶対温度", "質量", "分子量", "解答" };
    return d;
}

} // namespace

// The arrays are filled in the body because labels() builds the names from the array size:
// Label(0) to Label(10) and Unit(0) to Unit(4).
FrmPro33::FrmPro33()
    : EquationUnit(unitDesign(), equationDesign())
    , Kai1(box(1))
    , Kai2(box(2))
    , Kai3(box(3))
    , Kai4(box(4))
    , Kai5(box(5))
    , Kai6(box(6))
    , kai7(box(7))
    , Kai8(box(8))
    , Label13(label(QStringLiteral("Label13")))
    , Line1(line(QStringLiteral("Line1")))
    , Line2(line(QStringLiteral("Line2")))
{
    labels(Label, "Label");
    labels(Unit, "Unit");
}
