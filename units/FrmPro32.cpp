/*
 * Describes the Boyle-Charles unit as data: two builder functions fill the design structures and
 * the constructor hands them to EquationUnit. ﾀｲﾌﾟA picks the form of the equation (1 pressure and
 * volume, 2 volume and temperature, 3 all of them), ﾀｲﾌﾟB the asked quantity of the changed state
 * (1 pressure, 2 volume, 3 temperature). Layout, prefill, Enter order, grading and required counts
 * rest on these codes, so a change in one table usually has to be matched in the others.
 */
#include "units/FrmPro32.h"

#include "ui/Widgets.h"
#include "units/FrmHint32.h"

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

UnitDesign unitDesign()
{
    UnitDesign d;
    d.proNo = 32;
    d.caption = QStringLiteral("ミレア Vol ３ （ボイル･シャルルの法則）");
    d.title = QStringLiteral("ボイル･シャルルの法則");
    d.hintForm = QStringLiteral("FrmHint32");
    d.hintScreen = [] { return ui::form<FrmHint32>(); };
    d.window = QSize { 8490, 7275 };
    d.panelAt = QPoint { 0, 660 };
    d.panel = QSize { 8370, 5490 };
    d.label1 = QPoint { 180, 180 };
    d.qNo = QPoint { 900, 120 };
    d.label14 = QPoint { 6150, 180 };
    d.scor = QPoint { 6990, 120 };
    d.label14Colour = ui::rgb(0, 0, 192);
    d.table = QStringLiteral("ﾎﾞｲﾙｼｬﾙﾙ");
    d.cycleLength = 30;
    d.foldWidth = 30;
    d.showsAfterCounting = false;
    // The first sentence has 21 characters and the 39 wide spaces bring it to 60, two rows at a
    // foldWidth of 30. The second sentence then starts on the third row, after an empty one; new
    // wording means recounting the spaces.
    d.intro = { QStringLiteral("ボイル・シャルルの法則についての問題です。")
        + QString(39, QChar(0x3000))
        + QStringLiteral("答えが割り切れないときは、小数第２位を四捨五入しなさい。") };
    return d;
}

const QColor kFrame = ui::rgb(0, 128, 128);

EquationDesign equationDesign()
{
    // The pressure units are wide enough for "mmHg".
    const QSize times(375, 375), unit(735, 315), pressureUnit(840, 315);
    E d;
    // The names are the keys of the tables below and of the constructor, so renaming an element
    // means renaming it there too. Elements marked as shown stand in no layout row; the hidden
    // ones each stand in one.
    d.figure = {
        boxElement("Kai1", 420, 3000, 795, 5, kMincho),
        boxElement("Kai2", 2460, 3000, 800, 5),
        boxElement("Kai3", 1620, 3600, 1335, 7),
        boxElement("Kai4", 4560, 3000, 800, 5),
        boxElement("Kai5", 6600, 3000, 800, 5),
        boxElement("Kai6", 5640, 3600, 1335, 7),
        boxElement("Kai7", 5820, 4680, 1335, 7, kGothic, true),
        labelElement("Label(0)", 540, 2700, "圧力"),
        labelElement("Label(3)", 4620, 2700, "圧力"),
        labelElement("Label(1)", 2700, 2700, "体積"),
        labelElement("Label(4)", 6720, 2700, "体積"),
        labelElement("Label(2)", 480, 3660, "絶対温度"),
        labelElement("Label(5)", 4560, 3660, "絶対温度"),
        // Each "×" and the volume after it stand clear of "mmHg" before it.
        labelElement("Label(6)", 2100, 3000, "×", kGothic, 15.75, times),
        labelElement("Label(7)", 6240, 3000, "×", kGothic, 15.75, times),
        labelElement("Label4", 3960, 3300, "＝", kGothic, 18, times, true),
        labelElement("Unit(0)", 1260, 3060, "atm", kPMincho, 12, pressureUnit),
        labelElement("Unit(2)", 5400, 3060, "atm", kPMincho, 12, pressureUnit),
        labelElement("Unit(1)", 3300, 3060, "atm", kPMincho, 12, unit),
        labelElement("Unit(3)", 7440, 3060, "atm", kPMincho, 12, unit),
        labelElement("Unit(4)", 7200, 4740, "atm", kPMincho, 12, QSize(855, 315), true),
        labelElement("Label13", 5340, 4740, "答え", kPGothic, 12, {}, true),
        lineElement("Line1", 360, 3480, 3720, 3480, 2, {}, false),
        lineElement("Line2", 4500, 3480, 7860, 3480, 2, {}, false),
        // The state frames, their bottom edge open for the caption.
        lineElement("Line3", 180, 2520, 3840, 2520, 1, kFrame, true),
        lineElement("Line4", 180, 2520, 180, 4320, 1, kFrame, true),
        lineElement("Line5", 3840, 2520, 3840, 4320, 1, kFrame, true),
        lineElement("Line6", 180, 4320, 1140, 4320, 1, kFrame, true),
        lineElement("Line7", 2700, 4320, 3840, 4320, 1, kFrame, true),
        labelElement("Label10", 1320, 4200, "最初の状態", nullptr, 0, {}, true, kFrame),
        lineElement("Line8", 4380, 2520, 8040, 2520, 1, kFrame, true),
        lineElement("Line9", 4380, 2520, 4380, 4320, 1, kFrame, true),
        lineElement("Line10", 8040, 2520, 8040, 4320, 1, kFrame, true),
        lineElement("Line11", 4380, 4320, 5340, 4320, 1, kFrame, true),
        lineElement("Line12", 6900, 4320, 8040, 4320, 1, kFrame, true),
        labelElement("Label11", 5400, 4200, "変更後の状態", nullptr, 0, {}, true, kFrame),
    };
    d.problemText = QRect(180, 600, 7980, 1860);
    // Without temperature (1) the fraction bars go as well, leaving P×V on both sides; without
    // pressure (2) its "×" goes, leaving V over T.
    d.layout = {
        { { "Kai1", "Kai4", "Label(0)", "Label(3)", "Label(6)", "Label(7)", "Unit(0)", "Unit(2)" },
            { true, false, true } },
        { { "Kai3", "Kai6", "Label(2)", "Label(5)", "Line1", "Line2" }, { false, true, true } },
        { { "Kai2", "Kai5", "Label(1)", "Label(4)", "Unit(1)", "Unit(3)" }, { true, true, true } },
    };
    const E::Caption p { S::Field, "P_Unit" }, v { S::Field, "V_Unit" }, same { S::Text, nullptr };
    // Under ﾀｲﾌﾟA 2 the pressure units are hidden, so their captions may stay as they were.
    d.captions = {
        { "Unit(0)", { p, same, p } },
        { "Unit(2)", { p, same, p } },
        { "Unit(1)", { v, v, v } },
        { "Unit(3)", { v, v, v } },
    };
    // The focus starts on the first box shown: Kai1, or Kai2 when pressure is left out. The asked
    // box is on the right-hand side and so is never this one, which is why the prefills name no
    // focus.
    d.focusByTypeA[0] = "Kai1";
    d.focusByTypeA[1] = "Kai2";
    d.focusByTypeA[2] = "Kai1";
    // The symbol fills the asked box of the equation and the number goes into Kai7. A temperature
    // is answered in ℃, so for a t2 of 27 Kai7 is graded against 27, where Kai6 would be graded
    // against 300.
    d.prefills = {
        { 1, "Kai4", "Ｐ", p, nullptr },
        { 2, "Kai5", "Ｖ", v, nullptr },
        { 3, "Kai6", "ｔ＋273", { S::Text, "℃" }, nullptr },
    };
    // ﾀｲﾌﾟA 1 has no temperature to ask for and ﾀｲﾌﾟA 2 no pressure, hence no pairs 1,3 and 2,1.
    d.combinations = { { 1, 1 }, { 1, 2 }, { 2, 2 }, { 2, 3 }, { 3, 1 }, { 3, 2 }, { 3, 3 } };
    // A box's conditional rows stand before its unconditional one, which is the fallback when read
    // from the top. The conditions step over hidden and prefilled boxes: the pair 1,1 runs 1, 2,
    // 5, 7 and back to 1; the pair 2,3 runs 2, 3, 5, 7 and back to 2.
    d.routing = {
        { Kai(1), Kai(2), nullptr },
        { Kai(2), Kai(4), [](qint16 a, qint16 b) { return a == 1 && b == 2; } },
        { Kai(2), Kai(5), [](qint16 a, qint16 b) { return a == 1 && b == 1; } },
        { Kai(2), Kai(3), nullptr },
        { Kai(3), Kai(6), [](qint16 a, qint16 b) { return a == 2 && b == 2; } },
        { Kai(3), Kai(5),
            [](qint16 a, qint16 b) { return (a == 2 && b == 3) || (a == 3 && b == 1); } },
        { Kai(3), Kai(4), nullptr },
        { Kai(4), Kai(7), [](qint16 a, qint16 b) { return a == 1 && b == 2; } },
        { Kai(4), Kai(6), [](qint16, qint16 b) { return b == 2; } },
        { Kai(4), Kai(5), nullptr },
        { Kai(5), Kai(7), [](qint16 a, qint16 b) { return a == 1 || b == 3; } },
        { Kai(5), Kai(6), nullptr },
        { Kai(6), Kai(7), nullptr },
        { Kai(7), Kai(2), [](qint16 a, qint16) { return a == 2; } },
        { Kai(7), Kai(1), nullptr },
    };
    // The absolute temperatures are the Celsius values plus 273.
    d.grading = {
        { Kai(1), [](qint16 a, qint16) { return a != 2; }, "P1", 0 },
        { Kai(2), nullptr, "V1", 0 },
        { Kai(3), [](qint16 a, qint16) { return a != 1; }, "t1", 273 },
        { Kai(4), [](qint16 a, qint16 b) { return a != 2 && b != 1; }, "P2", 0 },
        { Kai(5), [](qint16, qint16 b) { return b != 2; }, "V2", 0 },
        { Kai(6), [](qint16 a, qint16 b) { return a != 1 && b != 3; }, "t2", 273 },
        { Kai(7), [](qint16, qint16 b) { return b == 1; }, "P2", 0 },
        { Kai(7), [](qint16, qint16 b) { return b == 2; }, "V2", 0 },
        { Kai(7), [](qint16, qint16 b) { return b == 3; }, "t2", 0 },
    };
    // The counts equal the grading rows that apply: for the pair 1,1 Kai1, Kai2, Kai5 and Kai7, so
    // 4. Each listed pair asks for a quantity, so the second count just repeats the first.
    d.required = { { 1, 4, 4 }, { 2, 4, 4 }, { 3, 6, 6 } };
    d.focusOnFailure = E::FocusOnFailure::Stays;
    // Grading rows and field captions name their values by these keys, so a field used there has
    // to be listed here.
    d.fields = { "P1", "V1", "t1", "P2", "V2", "t2", "P_Unit", "V_Unit" };
    return d;
}

} // namespace

// The base class is constructed first, so the initialisers can already fetch its controls by
// number and name.
FrmPro32::FrmPro32()
    : EquationUnit(unitDesign(), equationDesign())
    , Kai1(box(1))
    , Kai2(box(2))
    , Kai3(box(3))
    , Kai4(box(4))
    , Kai5(box(5))
    , Kai6(box(6))
    , Kai7(box(7))
    , Label4(label(QStringLiteral("Label4")))
    , Label10(label(QStringLiteral("Label10")))
    , Label11(label(QStringLiteral("Label11")))
    , Label13(label(QStringLiteral("Label13")))
    , Line1(line(QStringLiteral("Line1")))
    , Line2(line(QStringLiteral("Line2")))
    , Line3(line(QStringLiteral("Line3")))
    , Line4(line(QStringLiteral("Line4")))
    , Line5(line(QStringLiteral("Line5")))
    , Line6(line(QStringLiteral("Line6")))
    , Line7(line(QStringLiteral("Line7")))
    , Line8(line(QStringLiteral("Line8")))
    , Line9(line(QStringLiteral("Line9")))
    , Line10(line(QStringLiteral("Line10")))
    , Line11(line(QStringLiteral("Line11")))
    , Line12(line(QStringLiteral("Line12")))
{
    labels(Label, "Label");
    labels(Unit, "Unit");
}
