// The mixed-gas unit 34: sub-questions, their equation figures and the Enter ring.
#include "UnitTest.h"
#include "ui/FXImage.h"
#include "ui/Line.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"
#include "units/FrmPro34.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <optional>

using namespace CommonMod;
using ui::testing::MsgBoxScript;
using namespace unittest;

namespace {

// One row for the mixed-gas table. The answers are laid out in groups of seven, one group for each
// sub-question: indexes 0 to 6, 7 to 13 and 14 to 20. Place p of sub-question n is therefore index
// 7 * (n - 1) + p.
struct Problem
{
    int no;
    // The figure code of each sub-question. kOne gives 0, together with a null text, to the
    // sub-questions it lacks.
    int types[3];
    QString texts[3]; // a null text leaves the field Null
    // A shorter list leaves the remaining fields unset: kThree holds 20 values, so its Ans20 is
    // not written.
    QList<std::optional<double>> answers; // Ans0 upward; nullopt: Null
};

// Keeps the place of a box without an answer, since the position in the list decides the field
// name. In kThree the five in a row cover indexes 10 to 14: the four unused places of group 2 and
// the prefilled box 0 of group 3.
const std::nullopt_t X = std::nullopt;

// Three sub-questions: a Boyle figure (code 4, box 2 prefilled), a sum (code 3) and a state
// equation asking for the pressure (code 9, box 0 prefilled).
const Problem kThree = { 1, { 4, 3, 9 },
    { QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三") },
    { 3.0, 2.0, X, 4.0, 1.5, X, X, 1.5, 1.2, 2.7, X, X, X, X, X, 4.1, 0.15, 0.082, 300, 0.9 } };
// Only the first sub-question exists.
const Problem kOne
    = { 2, { 10, 0, 0 }, { QStringLiteral("ひとつ"), {}, {} }, { 2.0, 0.3, 0.3, 0.2, 1.2 } };

// Replaces the mixed-gas table of the folder's problem file by these rows.
void writeProblems(ProgramFolder &folder, const QList<Problem> &rows)
{
    // The tests call this before openUnit, so the rows are in the file by the time the window is
    // opened.
    auto pro = db::Database::open(folder.path(QStringLiteral("nerinchem.pro")));
    pro->executeSql(QStringLiteral("DELETE FROM \"混合気体\""));
    auto rs = pro->openRecordset(QStringLiteral("混合気体"));
    for (const Problem &p : rows) {
        // Each row goes through addNew, its fields and then update. The fields set in between
        // belong to the new record.
        rs->addNew();
        rs->setField(QStringLiteral("問題No"), db::Variant::integer(qint16(p.no)));
        rs->setField(QStringLiteral("問題文"), QStringLiteral("問題%1").arg(p.no));
        for (int k = 0; k < 3; ++k) {
            rs->setField(
                QStringLiteral("Type%1").arg(k + 1), db::Variant::integer(qint16(p.types[k])));
            // isNull and not isEmpty: a default-built QString leaves the field out, while an empty
            // but non-null text would still be written.
            if (!p.texts[k].isNull())
                rs->setField(QStringLiteral("問%1").arg(k + 1), p.texts[k]);
        }
        // The index k becomes part of the field name, so skipping a nullopt must not shift the
        // later answers. Answer 3 of kThree goes to Ans3 although Ans2 is left out.
        for (int k = 0; k < p.answers.size(); ++k) {
            if (p.answers[k])
                rs->setField(QStringLiteral("Ans%1").arg(k), *p.answers[k]);
        }
        rs->update();
    }
}

// Puts a text into the selector and returns the message boxes shown meanwhile. Many tests expect
// an empty list.
QList<ui::testing::ShownBox> select(FrmPro34 *w, const QString &text)
{
    // Has to be built before the text is set, because the handlers run inside setEditText.
    MsgBoxScript boxes;
    // Qt signals a text change only when the text differs, so setting the text already there
    // triggers nothing. A test that wants to see the handling has to start from another text.
    w->Combo->setEditText(text);
    return boxes.shown();
}

// Types texts into the boxes from `first` on; a null text leaves a box as it is.
void type(FrmPro34 *w, int first, const QStringList &texts)
{
    // The position in the list counts from `first`, null entries included: with first 14, { {},
    // "4.1" } leaves box 14 alone and fills box 15.
    for (int k = 0; k < texts.size(); ++k) {
        if (!texts[k].isNull())
            w->Anser[first + k]->setText(texts[k]);
    }
}

// Returns the indexes in ascending order, so a test can compare them with a plain list.
QList<int> shownBoxes(FrmPro34 *w)
{
    QList<int> shown;
    for (int k = 0; k <= FrmPro34::AnsMax; ++k) {
        // isHidden asks for the box's own hidden state. isVisible would also depend on whether the
        // parents are on screen.
        if (!w->Anser[k]->isHidden())
            shown << k;
    }
    return shown;
}

// What a switch or a grading could change in a box to the eye. The scored flag is not part of it,
// so tests look at AnsDone separately.
struct BoxState
{
    QString text;
    QColor colour;
    // Also lets whole lists of states be compared with ==.
    bool operator==(const BoxState &o) const { return text == o.text && colour == o.colour; }
};

// Takes a copy, so a state saved before an action can be held against the one after it. With first
// 14 and count 7 it covers the group of sub-question 3.
QList<BoxState> boxStates(FrmPro34 *w, int first, int count)
{
    QList<BoxState> states;
    for (int k = first; k < first + count; ++k)
        states.append({ w->Anser[k]->text(), ui::foreColor(w->Anser[k]) });
    return states;
}

// Where a part stands, against a place in twips (15 to a pixel).
QPoint at(int left, int top)
{
    // For example, the place 300, 3480 becomes pixel 20, 232.
    return { ui::tw(left), ui::tw(top) };
}

// The figures as drawn: for each layout code the places of the boxes used, the prefilled box with
// its symbol, the captions and unit captions from index 0 upward, and the bars and frames shown.
struct Place
{
    int left, top;
};
// The text is a UTF-8 literal and is turned into a QString only when it is compared.
struct Caption
{
    int left, top;
    const char *text;
};
// One expected figure, in places relative to a group, so that the same case can be checked in any
// of the three sub-questions.
struct FigureCase
{
    int code;
    QList<Place> boxes;
    // The place within the group, or -1 when the user fills in every box. The symbol is then
    // nullptr and is not read, because no place equals -1.
    int prefilled;
    const char *symbol;
    QList<Caption> labels;
    QList<Caption> units;
    // Unlike captions, bars and frames are named by index and need not start at 0: code 13 shows
    // bars 2 and 3 alone.
    QList<int> bars;
    QList<int> frames;
};

// Two pressure-volume pairs over their temperatures, with the answer last. Place 3 is the partial
// pressure sought, so it holds the symbol and the value goes into place 6.
const QList<Place> kBoyleCharlesBoxes = { { 300, 3480 }, { 2100, 3480 }, { 1560, 4080 },
    { 4560, 3480 }, { 6480, 3480 }, { 5760, 4080 }, { 7140, 4860 } };
// Codes 1 and 2 differ in one caption, the one over the prefilled box. The order matters
// throughout these lists, since the entry at index k is compared with PB1Label[k].
QList<Caption> boyleCharlesLabels(const char *partial)
{
    return { { 420, 3240, "圧力" }, { 1680, 3540, "×" }, { 2220, 3240, "体積" },
        { 480, 4140, "絶対温度" }, { 1320, 4560, "初期値" }, { 3780, 3840, "＝" },
        { 4680, 3240, partial }, { 6060, 3540, "×" }, { 6600, 3240, "体積" },
        { 4740, 4140, "絶対温度" }, { 5640, 4560, "混合時" }, { 6360, 4920, "答え．" } };
}
const QList<Caption> kBoyleCharlesUnits = { { 1140, 3540, "atm" }, { 2940, 3540, "ﾘｯﾄﾙ" },
    { 5400, 3540, "atm" }, { 7320, 3540, "ﾘｯﾄﾙ" } };

// The same equation without temperatures: pressure times volume before and after mixing. With the
// first group of kThree, 3.0 * 2.0 = Ｐ * 4.0 gives 1.5, which belongs in place 4, next to the
// answer caption.
const QList<Place> kBoyleBoxes
    = { { 540, 3780 }, { 2220, 3780 }, { 4920, 3780 }, { 6540, 3780 }, { 6540, 4920 } };
QList<Caption> boyleLabels(const char *partial)
{
    return { { 660, 3480, "圧力" }, { 1560, 3840, "×" }, { 2340, 3480, "体積" },
        { 1440, 4580, "初期値" }, { 3900, 3840, "＝" }, { 4980, 3480, partial },
        { 5940, 3840, "×" }, { 6660, 3480, "体積" }, { 5820, 4580, "混合時" },
        { 5820, 4980, "答え．" } };
}
const QList<Caption> kBoyleUnits = { { 900, 4200, "atm" }, { 2700, 4200, "ﾘｯﾄﾙ" },
    { 5460, 4200, "atm" }, { 6960, 4200, "ﾘｯﾄﾙ" } };

// Shared by codes 6 and 12, which take a partial pressure from the total and differ only in the
// unit.
const QList<Place> kDifferenceBoxes = { { 2220, 3480 }, { 3600, 3480 }, { 6420, 3480 } };
const QList<Caption> kDifferenceLabels
    = { { 600, 3540, "分圧" }, { 1620, 3540, "＝" }, { 2220, 3180, "全圧" }, { 3060, 3540, "－" },
          { 3660, 3180, "分圧" }, { 5340, 3540, "答え．" } };
QList<Caption> differenceUnits(const char *unit)
{
    return { { 2640, 3840, unit }, { 4140, 3840, unit } };
}

// Pressure, volume, amount, gas constant, temperature and answer. The third group of kThree leaves
// out the pressure: 0.15 * 0.082 * 300 / 4.1 = 0.9. Codes 7, 8, 9 and 14 use the same places and
// only move the prefilled box.
const QList<Place> kStateBoxes = { { 540, 3720 }, { 1860, 3720 }, { 3360, 3720 }, { 4680, 3720 },
    { 6000, 3720 }, { 6420, 4620 } };
// The two parameters separate one gas of the mixture (codes 7 and 8) from the mixture as a whole
// (codes 9 and 14).
QList<Caption> stateLabels(const char *pressure, const char *amount)
{
    return { { 660, 3360, pressure }, { 1440, 3780, "×" }, { 1800, 3360, "体積" },
        { 2820, 3780, "＝" }, { 3240, 3360, amount }, { 4260, 3780, "×" },
        { 4560, 3360, "気体定数" }, { 5580, 3780, "×" }, { 5940, 3360, "絶対温度" },
        { 5460, 4680, "答え．" } };
}
// Four units for five factors, as the gas constant carries none.
const QList<Caption> kStateUnits = { { 1020, 4140, "atm" }, { 2280, 4140, "ﾘｯﾄﾙ" },
    { 3840, 4140, "mol" }, { 6420, 4140, "Ｋ" } };

// Total pressure times a share, with the numerator in place 1, the two parts of the denominator in
// places 2 and 3 and the answer in place 4. The values of kOne follow it: 2.0 * 0.3 / (0.3 + 0.2)
// = 1.2.
const QList<Place> kFractionBoxes
    = { { 3000, 3780 }, { 5640, 3480 }, { 4920, 4080 }, { 6420, 4080 }, { 960, 4920 } };
// `over` is the caption above the bar and repeats `a` or `b`, depending on the gas asked for. Code
// 11 passes the amount of gas Ｂ for both `over` and `b`.
QList<Caption> fractionLabels(const char *partial, const char *over, const char *a, const char *b)
{
    return { { 1380, 3840, partial }, { 2400, 3840, "＝" }, { 3120, 3480, "全圧" },
        { 4020, 3840, "×" }, { 5640, 3180, over }, { 4800, 4500, a }, { 5880, 4140, "＋" },
        { 6300, 4500, b }, { 240, 4980, "答え．" } };
}
// Of the fraction, only the numerator has its unit written beside it.
QList<Caption> fractionUnits(const char *unit)
{
    return { { 3240, 4200, "atm" }, { 6540, 3540, unit } };
}

// The pressure box sits higher than the volume box because the caption 760 stands below it as a
// divisor, under a bar of its own. Codes 13 and 20 share the places and ask for the mass (place 2)
// or the molecular weight (place 3).
const QList<Place> kMmHgBoxes = { { 420, 3660 }, { 1860, 3960 }, { 3360, 3660 }, { 3360, 4260 },
    { 4800, 3960 }, { 6120, 3960 }, { 7020, 4860 } };
const QList<Caption> kMmHgLabels = { { 480, 3300, "圧力" }, { 480, 4260, "７６０" },
    { 1500, 4020, "×" }, { 1980, 3300, "体積" }, { 2820, 4020, "＝" }, { 3360, 3300, "質量" },
    { 3360, 4680, "分子量" }, { 4320, 4020, "×" }, { 4620, 3300, "気体定数" }, { 5640, 4020, "×" },
    { 6000, 3300, "絶対温度" }, { 6120, 4920, "答え．" } };
const QList<Caption> kMmHgUnits
    = { { 1260, 3660, "mmHg" }, { 2340, 4380, "ﾘｯﾄﾙ" }, { 4200, 3660, "g" } };

// Differs from kMmHgBoxes only in place 0, which stands level with the volume at 3960 instead of
// 3660. The pressure is in atm here and has no divisor, so one bar is enough.
const QList<Place> kMassBoxes = { { 420, 3960 }, { 1860, 3960 }, { 3360, 3660 }, { 3360, 4260 },
    { 4800, 3960 }, { 6120, 3960 }, { 7020, 4860 } };
// Both uses prefill place 0, the partial pressure, so the first box open to the user is place 1.
QList<Caption> massLabels(const char *partial, const char *mass, const char *weight)
{
    return { { 480, 3300, partial }, { 1500, 4020, "×" }, { 1980, 3300, "体積" },
        { 2820, 4020, "＝" }, { 3360, 3300, mass }, { 3360, 4680, weight }, { 4320, 4020, "×" },
        { 4620, 3300, "気体定数" }, { 5640, 4020, "×" }, { 6000, 3300, "絶対温度" },
        { 6120, 4920, "答え．" } };
}
const QList<Caption> kMassUnits
    = { { 1260, 4380, "atm" }, { 2340, 4380, "ﾘｯﾄﾙ" }, { 4200, 3660, "g" } };

// Two products of a molecular weight and a share, added up, with the answer in place 6. No box is
// prefilled, and the figure shows no units.
const QList<Place> kApparentBoxes = { { 600, 3960 }, { 1980, 3660 }, { 1980, 4260 }, { 3480, 3960 },
    { 4800, 3660 }, { 4800, 4260 }, { 6540, 4680 } };
// `all` appears twice, as the denominator of both shares.
QList<Caption> apparentLabels(const char *a, const char *all, const char *b)
{
    return { { 480, 3600, "分子量Ａ" }, { 1500, 4020, "×" }, { 1920, 3300, a }, { 1920, 4680, all },
        { 2940, 4020, "＋" }, { 3420, 3660, "分子量Ｂ" }, { 4320, 4020, "×" }, { 4740, 3300, b },
        { 4740, 4680, all }, { 5820, 4740, "答え．" } };
}

// The expected figures for codes 1 to 22.
QList<FigureCase> figureCases()
{
    // Keep the rows in code order without gaps: figures_data picks codes 1 and 18 by position, as
    // at(0) and at(17).
    return {
        { 1, kBoyleCharlesBoxes, 3, "ＰA", boyleCharlesLabels("分圧Ａ"), kBoyleCharlesUnits,
            { 0, 1 }, { 0, 1 } },
        { 2, kBoyleCharlesBoxes, 3, "ＰB", boyleCharlesLabels("分圧Ｂ"), kBoyleCharlesUnits,
            { 0, 1 }, { 0, 1 } },
        { 3, { { 1800, 3780 }, { 3000, 3780 }, { 5820, 3780 } }, -1, nullptr,
            { { 300, 3840, "  全 圧" }, { 1260, 3840, "＝" }, { 1920, 3480, "分圧Ａ" },
                { 2640, 3840, "＋" }, { 3120, 3480, "分圧Ｂ" }, { 4860, 3840, " 答え．" } },
            { { 2220, 4200, "atm" }, { 3480, 4200, "atm" } }, {}, {} },
        { 4, kBoyleBoxes, 2, "ＰA", boyleLabels("分圧Ａ"), kBoyleUnits, {}, { 0, 1 } },
        { 5, kBoyleBoxes, 2, "ＰB", boyleLabels("分圧Ｂ"), kBoyleUnits, {}, { 0, 1 } },
        { 6, kDifferenceBoxes, -1, nullptr, kDifferenceLabels, differenceUnits("atm"), {}, {} },
        { 7, kStateBoxes, 2, "ｎA", stateLabels("分圧Ａ", "物質量Ａ"), kStateUnits, {}, {} },
        { 8, kStateBoxes, 2, "ｎB", stateLabels("分圧Ｂ", "物質量Ｂ"), kStateUnits, {}, {} },
        { 9, kStateBoxes, 0, "Ｐ", stateLabels("全圧", "全物質量"), kStateUnits, {}, {} },
        { 10, kFractionBoxes, -1, nullptr,
            fractionLabels("分圧Ａ", "物質量Ａ", "物質量Ａ", "物質量Ｂ"), fractionUnits("mol"),
            { 1 }, {} },
        { 11, kFractionBoxes, -1, nullptr,
            fractionLabels("分圧Ｂ", "物質量Ｂ", "物質量Ａ", "物質量Ｂ"), fractionUnits("mol"),
            { 1 }, {} },
        { 12, kDifferenceBoxes, -1, nullptr, kDifferenceLabels, differenceUnits("mmHg"), {}, {} },
        { 13, kMmHgBoxes, 2, "ｗ", kMmHgLabels, kMmHgUnits, { 2, 3 }, {} },
        { 14, kStateBoxes, 1, "Ｖ", stateLabels("全圧", "全物質量"), kStateUnits, {}, {} },
        { 15, kFractionBoxes, -1, nullptr, fractionLabels("分圧Ａ", "体積Ａ", "体積Ａ", "体積Ｂ"),
            fractionUnits("ﾘｯﾄﾙ"), { 1 }, {} },
        { 16, kFractionBoxes, -1, nullptr, fractionLabels("分圧Ｂ", "体積Ｂ", "体積Ａ", "体積Ｂ"),
            fractionUnits("ﾘｯﾄﾙ"), { 1 }, {} },
        { 17, { { 1980, 3660 }, { 1980, 4260 }, { 3360, 3660 }, { 3360, 4260 }, { 5820, 4380 } },
            -1, nullptr,
            { { 420, 4020, "全物質量" }, { 1500, 4020, "＝" }, { 1980, 3300, "質量Ａ" },
                { 1920, 4680, "分子量Ａ" }, { 2940, 4020, "＋" }, { 3360, 3300, "質量Ｂ" },
                { 3300, 4680, "分子量Ｂ" }, { 5040, 4440, "答え．" } },
            { { 2820, 3660, "g" }, { 4200, 3660, "g" } }, { 3, 4 }, {} },
        { 18, kMassBoxes, 0, "ＰA", massLabels("分圧Ａ", "質量Ａ", "分子量Ａ"), kMassUnits, { 3 },
            {} },
        { 19, kMassBoxes, 0, "ＰB", massLabels("分圧Ｂ", "質量Ｂ", "分子量Ｂ"), kMassUnits, { 3 },
            {} },
        { 20, kMmHgBoxes, 3, "Ｍ", kMmHgLabels, kMmHgUnits, { 2, 3 }, {} },
        { 21, kApparentBoxes, -1, nullptr, apparentLabels("物質量Ａ", "全物質量", "物質量Ｂ"), {},
            { 4, 5 }, {} },
        { 22, kApparentBoxes, -1, nullptr, apparentLabels("体積Ａ", "全体積", "体積Ｂ"), {},
            { 4, 5 }, {} },
    };
}

} // namespace

// The macro has to stand outside the anonymous namespace and ahead of figures_data, which stores a
// FigureCase in a test table column.
Q_DECLARE_METATYPE(FigureCase)

class TestMixedGas : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this after each test function and each data row, also after a failed one, so no
    // clock setting reaches the next test.
    void cleanup() { ui::Clock::reset(); }

    void loadedWindowWaitsForAProblem();
    void answerBoxesTakeFiveFiguresInIndexOrder();
    void makingShowsTheFirstSubQuestion();
    // QtTest finds a table by its name: the slot with the suffix _data fills the rows, and the
    // slot without it runs once for each.
    void selectorTexts_data();
    void selectorTexts();
    void otherSelectorTextsKeepTheState_data();
    void otherSelectorTextsKeepTheState();
    void typingIntoTheSelector();
    void valuesAndColoursSurviveSwitching();
    void gradingLeavesOtherGroupsAlone();
    void pointsOncePerBoxAcrossSwitches();
    void emptyGroupGradesNothing();
    void scoredBoxTurnedWrongIsNotMissing();
    void focusAfterGrading();
    void missingSubQuestionShowsAndGradesNothing();
    void unknownCodeIsReported();
    void figures_data();
    void figures();
    void enterRing_data();
    void enterRing();
};

// The state before any problem is made: the selector is filled but disabled, no sub-question is
// current, and neither boxes nor captions show.
void TestMixedGas::loadedWindowWaitsForAProblem()
{
    ProgramFolder folder;
    auto *w = openUnit<FrmPro34>();
    QVERIFY(!w->Combo->isEnabled());
    QCOMPARE(w->Combo->count(), 3);
    // The list holds full-width digits. The selector's text after a problem is made is the
    // half-width "1", so both spellings occur in normal use.
    QCOMPARE(w->Combo->itemText(0), QStringLiteral("１"));
    QCOMPARE(w->Combo->itemText(2), QStringLiteral("３"));
    QCOMPARE(w->Combo->currentText(), QString());
    // QCOMPARE wants the same type on both sides, hence the qint16 around the number.
    QCOMPARE(w->CurSubQ, qint16(0));
    QCOMPARE(w->Sname->text(), QStringLiteral("各問いに答えよ。"));
    QCOMPARE(w->Aname->text(),
        QStringLiteral(
            "混合気体についての問題です。解答欄に表示される気体Ａは、問題文中の始めに書かれ"
            "ている気体を表し、気体Ｂは２番目に書かれている気体を表すものとする。尚、物質"
            "量比や体積比は整数値にすることなく、文中の数値をそのまま入力しなさい。"));
    QVERIFY(shownBoxes(w).isEmpty());
    for (const QLabel *l : w->PB1Label)
        QVERIFY(l->isHidden());
    QCOMPARE(w->Label3->text(), QStringLiteral("問．"));
}

// Every box alike: five centred figures in bold 12-point Mincho, white, waiting for a problem,
// and Tab running by box index.
void TestMixedGas::answerBoxesTakeFiveFiguresInIndexOrder()
{
    ProgramFolder folder;
    auto *w = openUnit<FrmPro34>();
    const QFont font = ui::font(QStringLiteral("ＭＳ 明朝"), 12, true);
    for (int k = 0; k <= FrmPro34::AnsMax; ++k) {
        QLineEdit *box = w->Anser[k];
        QCOMPARE(box->maxLength(), 5);
        QCOMPARE(box->alignment(), Qt::AlignCenter);
        QCOMPARE(box->font(), font);
        QCOMPARE(box->size(), QSize(ui::tw(795), ui::tw(360)));
        QCOMPARE(ui::backColor(box), QColor(255, 255, 255));
        QVERIFY(box->isHidden());
        // Hidden boxes are disabled as well.
        QVERIFY(!box->isEnabled());
        if (k > 0)
            QCOMPARE(w->Anser[k - 1]->nextInFocusChain(), box);
    }
}

// Follows two problems in a row: what the first one shows, and that the second starts without
// anything typed or scored in the first.
void TestMixedGas::makingShowsTheFirstSubQuestion()
{
    ProgramFolder folder;
    writeProblems(folder, { kThree, kOne });
    auto *w = openUnit<FrmPro34>();
    QVERIFY(make(w, 1, 2).size() == 1);
    QVERIFY(w->Combo->isEnabled());
    QCOMPARE(w->Combo->currentText(), QStringLiteral("1"));
    QCOMPARE(w->Combo->count(), 3);
    QCOMPARE(w->CurSubQ, qint16(1));
    QCOMPARE(w->Aname->text(), QStringLiteral("問題1"));
    QCOMPARE(w->Sname->text(), QStringLiteral("一"));
    // Code 4 uses five places, and the group of sub-question 1 starts at box 0.
    QCOMPARE(shownBoxes(w), (QList<int> { 0, 1, 2, 3, 4 }));
    QCOMPARE(w->Anser[2]->text(), QStringLiteral("ＰA"));
    QCOMPARE(w->Q_No->text(), QStringLiteral("1"));
    QCOMPARE(status(w), kTyping);
    QCOMPARE(QApplication::focusWidget(), w->Anser[0]);
    // The box with the focus is yellow, the others stay white.
    QCOMPARE(ui::backColor(w->Anser[0]), QColor(255, 255, 0));
    QCOMPARE(ui::backColor(w->Anser[1]), QColor(255, 255, 255));

    // Typed values, colours and flags go with the problem.
    type(w, 0, { QStringLiteral("3.0"), QStringLiteral("9") });
    // One box is right (3.0) and one wrong (9 for 2.0), so there is a point, a colour and a flag
    // to look for after the next problem is made.
    grade(w);
    // Leaves the selector on sub-question 3, so the return to 1 below has to come from making the
    // new problem.
    select(w, QStringLiteral("３"));
    type(w, 14, { {}, QStringLiteral("4.1") });
    make(w, 2, 2);
    QCOMPARE(w->Combo->currentText(), QStringLiteral("1"));
    QCOMPARE(w->CurSubQ, qint16(1));
    QCOMPARE(w->Sname->text(), QStringLiteral("ひとつ"));
    // Sub-questions without a text are not offered in the list.
    QCOMPARE(w->Combo->count(), 1);
    QCOMPARE(w->Combo->itemText(0), QStringLiteral("１"));
    // Runs over all groups, since box 15 was filled in sub-question 3. Every text can be expected
    // empty because code 10 prefills no box.
    for (int k = 0; k <= FrmPro34::AnsMax; ++k) {
        QCOMPARE(w->Anser[k]->text(), QString());
        QCOMPARE(ui::foreColor(w->Anser[k]), kBlack);
        QCOMPARE(w->AnsDone[std::size_t(k)], qint16(0));
    }
    QCOMPARE(shownBoxes(w), (QList<int> { 0, 1, 2, 3, 4 }));
    // The score belongs to the session and not to the problem: the point for 3.0 is still there.
    QCOMPARE(w->Scor->text(), QStringLiteral("1"));
}

void TestMixedGas::selectorTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("subQ");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QList<int>>("boxes");
    // Code 3 has three places and the second group starts at 7.
    const QList<int> second = { 7, 8, 9 };
    QTest::newRow("１ from the list") << "１" << 1 << "一" << QList<int> { 0, 1, 2, 3, 4 };
    QTest::newRow("1 typed") << "1" << 1 << "一" << QList<int> { 0, 1, 2, 3, 4 };
    QTest::newRow("２ from the list") << "２" << 2 << "二" << second;
    QTest::newRow("2 typed") << "2" << 2 << "二" << second;
    QTest::newRow("３ from the list") << "３" << 3 << "三" << QList<int> { 14, 15, 16, 17, 18, 19 };
    QTest::newRow("3 typed") << "3" << 3 << "三" << QList<int> { 14, 15, 16, 17, 18, 19 };
}

// Either spelling of a digit must lead to the same sub-question, text and boxes.
void TestMixedGas::selectorTexts()
{
    QFETCH(QString, text);
    QFETCH(int, subQ);
    QFETCH(QString, shown);
    QFETCH(QList<int>, boxes);
    ProgramFolder folder;
    writeProblems(folder, { kThree });
    auto *w = openUnit<FrmPro34>();
    make(w, 1, 1);
    // Moves away first, so that the text under test is a real change. For "２" the step before is
    // "2": the same sub-question is then chosen again in the other spelling and must still be
    // drawn.
    select(w, QStringLiteral("2") == text ? QStringLiteral("３") : QStringLiteral("2"));
    QVERIFY(select(w, text).isEmpty());
    QCOMPARE(w->CurSubQ, qint16(subQ));
    QCOMPARE(w->Sname->text(), shown);
    QCOMPARE(shownBoxes(w), boxes);
    QCOMPARE(status(w), kTyping);
}

// The text has to match as a whole: "12" does not count as 1 or 2, and a blank after the digit is
// not trimmed.
void TestMixedGas::otherSelectorTextsKeepTheState_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("12") << "12";
    QTest::newRow("4") << "4";
    QTest::newRow("empty") << "";
    QTest::newRow("2 with a blank") << "2 ";
}

void TestMixedGas::otherSelectorTextsKeepTheState()
{
    QFETCH(QString, text);
    ProgramFolder folder;
    writeProblems(folder, { kThree });
    auto *w = openUnit<FrmPro34>();
    make(w, 1, 1);
    select(w, QStringLiteral("２"));
    // One right and one wrong value, so the saved states hold green, red and black boxes.
    type(w, 7, { QStringLiteral("1.5"), QStringLiteral("9") });
    grade(w);
    const QList<BoxState> before = boxStates(w, 0, 21);
    QVERIFY(select(w, text).isEmpty());
    // Only the question text goes blank. The current sub-question, its figure, the values and the
    // flags stay, so the user can correct the text without losing anything.
    QCOMPARE(w->Sname->text(), QString());
    QCOMPARE(w->CurSubQ, qint16(2));
    QCOMPARE(shownBoxes(w), (QList<int> { 7, 8, 9 }));
    QVERIFY(boxStates(w, 0, 21) == before);
    QCOMPARE(w->AnsDone[7], qint16(1));
    QCOMPARE(w->SubQText[1], QStringLiteral("二"));
}

// Each text on the way is handled as it comes: "3" shows sub-question 3, "32" then shows none.
void TestMixedGas::typingIntoTheSelector()
{
    ProgramFolder folder;
    writeProblems(folder, { kThree });
    auto *w = openUnit<FrmPro34>();
    make(w, 1, 1);
    QLineEdit *edit = w->Combo->lineEdit();
    // With the "1" selected, the first key replaces it instead of making "13".
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_3);
    QCOMPARE(w->CurSubQ, qint16(3));
    QCOMPARE(w->Sname->text(), QStringLiteral("三"));
    QTest::keyClick(edit, Qt::Key_2);
    QCOMPARE(w->Combo->currentText(), QStringLiteral("32"));
    // "32" names no sub-question, so 3 stays current while its text is gone. Deleting the 2 brings
    // the text back.
    QCOMPARE(w->CurSubQ, qint16(3));
    QCOMPARE(w->Sname->text(), QString());
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(w->Sname->text(), QStringLiteral("三"));
    // Picks from the list instead of typing, and index 1 is the entry "２".
    w->Combo->setCurrentIndex(1);
    QCOMPARE(w->CurSubQ, qint16(2));
    QCOMPARE(w->Combo->count(), 3);
}

// Box 2 is prefilled, and the text "typed" put there from code must give way to the symbol on
// return.
void TestMixedGas::valuesAndColoursSurviveSwitching()
{
    ProgramFolder folder;
    writeProblems(folder, { kThree });
    auto *w = openUnit<FrmPro34>();
    make(w, 1, 1);
    type(w, 0,
        { QStringLiteral("3.0"), QStringLiteral("5"), QStringLiteral("typed"),
            QStringLiteral("4") });
    grade(w);
    QCOMPARE(ui::foreColor(w->Anser[1]), kRed);
    // Taken after grading, so the colours are part of what has to survive.
    const QList<BoxState> before = boxStates(w, 0, 7);
    select(w, QStringLiteral("2"));
    select(w, QStringLiteral("１"));
    // The prefilled box gets its symbol back; the others are as they were.
    QCOMPARE(w->Anser[2]->text(), QStringLiteral("ＰA"));
    for (int k : { 0, 1, 3, 4, 5, 6 })
        QVERIFY(boxStates(w, k, 1) == before.mid(k, 1));
    QCOMPARE(ui::foreColor(w->Anser[0]), kGreen);
}

// Grading covers the current group alone, even when other groups hold values not yet graded.
void TestMixedGas::gradingLeavesOtherGroupsAlone()
{
    ProgramFolder folder;
    writeProblems(folder, { kThree });
    auto *w = openUnit<FrmPro34>();
    make(w, 1, 1);
    type(w, 0, { QStringLiteral("3.0"), QStringLiteral("7") });
    select(w, QStringLiteral("3"));
    type(w, 14, { {}, QStringLiteral("4.1"), QStringLiteral("1") });
    select(w, QStringLiteral("2"));
    type(w, 7, { QStringLiteral("1.5"), QStringLiteral("1.3") });
    // Saved once all typing is done, so any later difference would come from grading.
    const QList<BoxState> first = boxStates(w, 0, 7);
    const QList<BoxState> third = boxStates(w, 14, 7);
    grade(w);
    QCOMPARE(ui::foreColor(w->Anser[7]), kGreen);
    QCOMPARE(ui::foreColor(w->Anser[8]), kRed);
    QVERIFY(boxStates(w, 0, 7) == first);
    QVERIFY(boxStates(w, 14, 7) == third);
    QCOMPARE(w->Scor->text(), QStringLiteral("1"));
    // Boxes 0 and 15 hold right values (3.0 and 4.1) but have not been graded, so they are not
    // scored yet.
    QCOMPARE(w->AnsDone[0], qint16(0));
    QCOMPARE(w->AnsDone[15], qint16(0));
}

void TestMixedGas::pointsOncePerBoxAcrossSwitches()
{
    ProgramFolder folder;
    writeProblems(folder, { kThree });
    auto *w = openUnit<FrmPro34>();
    make(w, 1, 1);
    // "3" and "2" are accepted for the stored 3.0 and 2.0, so the answer need not be written with
    // its decimals.
    type(w, 0, { QStringLiteral("3"), QStringLiteral("2") });
    grade(w);
    QCOMPARE(w->Scor->text(), QStringLiteral("2"));
    grade(w);
    // Grades the empty group 2 in between and then comes back, so the flags of group 1 must
    // outlast the switch as well as a repeated grading.
    select(w, QStringLiteral("２"));
    grade(w);
    select(w, QStringLiteral("1"));
    grade(w);
    QCOMPARE(w->Scor->text(), QStringLiteral("2"));
    // The three nulls skip boxes 0 to 2. Boxes 3 and 4 add two points to the earlier two, and with
    // the prefilled box 2 not counting, the sub-question is complete at four.
    type(w, 0, { {}, {}, {}, QStringLiteral("4"), QStringLiteral("1.5") });
    grade(w);
    QCOMPARE(w->Scor->text(), QStringLiteral("4"));
    QCOMPARE(status(w), kAllRight);
}

// Empty boxes are neither right nor wrong: they keep their colour and score nothing, and the focus
// goes to the first box of the group.
void TestMixedGas::emptyGroupGradesNothing()
{
    ProgramFolder folder;
    writeProblems(folder, { kThree });
    auto *w = openUnit<FrmPro34>();
    make(w, 1, 1);
    select(w, QStringLiteral("２"));
    QVERIFY(grade(w).isEmpty());
    QCOMPARE(status(w), kCorrect);
    for (int k = 0; k <= FrmPro34::AnsMax; ++k)
        QCOMPARE(ui::foreColor(w->Anser[k]), kBlack);
    QCOMPARE(w->Scor->text(), QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget(), w->Anser[7]);
}

void TestMixedGas::scoredBoxTurnedWrongIsNotMissing()
{
    ProgramFolder folder;
    writeProblems(folder, { kThree });
    auto *w = openUnit<FrmPro34>();
    make(w, 1, 1);
    select(w, QStringLiteral("2"));
    type(w, 7, { QStringLiteral("1.5"), QStringLiteral("1.2"), QStringLiteral("2.7") });
    grade(w);
    QCOMPARE(status(w), kAllRight);
    // The box already has its point. Making it wrong turns it red, but the score of 3 and the
    // finished status rest on what was scored before.
    w->Anser[8]->setText(QStringLiteral("1.3"));
    grade(w);
    QCOMPARE(ui::foreColor(w->Anser[8]), kRed);
    QCOMPARE(w->Scor->text(), QStringLiteral("3"));
    QCOMPARE(status(w), kAllRight);
}

// The lowest red box of the group, by its place in the group; with none red, the first box still
// to score.
void TestMixedGas::focusAfterGrading()
{
    ProgramFolder folder;
    writeProblems(folder, { kThree });
    auto *w = openUnit<FrmPro34>();
    make(w, 1, 1);
    select(w, QStringLiteral("3"));
    // Box 14 is prefilled and skipped. Boxes 15 and 17 are right, 16 and 18 wrong, and 19 stays
    // empty.
    type(w, 14,
        { {}, QStringLiteral("4.1"), QStringLiteral("1"), QStringLiteral("0.082"),
            QStringLiteral("1") });
    grade(w);
    // LastBox counts within the group: box 16 is 14 + 2.
    QCOMPARE(w->LastBox, 2);
    QCOMPARE(QApplication::focusWidget(), w->Anser[16]);
    QCOMPARE(status(w), kCorrect);
    type(w, 14, { {}, {}, QStringLiteral("0.15"), {}, QStringLiteral("300") });
    grade(w);
    QCOMPARE(QApplication::focusWidget(), w->Anser[19]);
    // With no red box left, the focus goes to the empty box 19 while LastBox keeps its earlier
    // value.
    QCOMPARE(w->LastBox, 2);
}

void TestMixedGas::missingSubQuestionShowsAndGradesNothing()
{
    ProgramFolder folder;
    writeProblems(folder, { kOne });
    auto *w = openUnit<FrmPro34>();
    make(w, 1, 1);
    type(w, 0, { QStringLiteral("2.0"), QStringLiteral("1") });
    // Called directly to end the reveal started by make, so the check of effect() below can tell
    // whether the selection began a new one.
    w->FXImage1_EffectEnded();
    QWidget *focus = QApplication::focusWidget();
    // A marker text of the test's own: if selecting or grading wrote to this panel, the text would
    // be gone.
    w->StatusBar1->setPanelText(3, QStringLiteral(" 前の状態"));
    QVERIFY(select(w, QStringLiteral("２")).isEmpty());
    // The selection itself takes effect, although this sub-question has nothing to draw.
    QCOMPARE(w->CurSubQ, qint16(2));
    QCOMPARE(w->Sname->text(), QString());
    QVERIFY(shownBoxes(w).isEmpty());
    for (const QLabel *l : w->PB1Label)
        QVERIFY(l->isHidden());
    for (const QLabel *l : w->PB1Unit)
        QVERIFY(l->isHidden());
    for (const ui::Line *l : w->PB1Line)
        QVERIFY(l->isHidden());
    for (const QFrame *f : w->PB1Shape)
        QVERIFY(f->isHidden());
    QCOMPARE(QApplication::focusWidget(), focus);
    QCOMPARE(status(w), QStringLiteral(" 前の状態"));
    QCOMPARE(w->FXImage1->effect(), 0);

    QVERIFY(grade(w).isEmpty());
    QCOMPARE(status(w), QStringLiteral(" 前の状態"));
    QCOMPARE(w->Scor->text(), QStringLiteral("0"));
    // Box 0 holds the right value 2.0, yet it is neither coloured nor scored, because sub-question
    // 1 is not the current one.
    QCOMPARE(ui::foreColor(w->Anser[0]), kBlack);
    select(w, QStringLiteral("1"));
    QCOMPARE(w->Anser[0]->text(), QStringLiteral("2.0"));
}

// Here sub-question 2 has a text but the code 23, one above the highest in figureCases. Unlike a
// sub-question without a text, this brings up a message box.
void TestMixedGas::unknownCodeIsReported()
{
    ProgramFolder folder;
    writeProblems(folder,
        { { 1, { 4, 23, 0 }, { QStringLiteral("一"), QStringLiteral("二"), {} },
            { 3.0, 2.0, X, 4.0, 1.5 } } });
    auto *w = openUnit<FrmPro34>();
    make(w, 1, 1);
    const auto boxes = select(w, QStringLiteral("2"));
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].style, 0);
    QCOMPARE(w->CurSubQ, qint16(2));
    QVERIFY(shownBoxes(w).isEmpty());
    for (const QLabel *l : w->PB1Label)
        QVERIFY(l->isHidden());
    // Grading a figure that was never drawn claims nothing.
    QVERIFY(grade(w).isEmpty());
    QCOMPARE(w->Scor->text(), QStringLiteral("0"));
    QCOMPARE(status(w), kTyping);
}

void TestMixedGas::figures_data()
{
    QTest::addColumn<int>("subQ");
    QTest::addColumn<FigureCase>("figure");
    // Each code is drawn in sub-question 1. The two extra rows draw in the other groups, to check
    // that the boxes move by group while captions, bars and frames keep their places.
    for (const FigureCase &f : figureCases())
        QTest::addRow("code %d", f.code) << 1 << f;
    QTest::addRow("code 1 in sub-question 3") << 3 << figureCases().at(0);
    QTest::addRow("code 18 in sub-question 2") << 2 << figureCases().at(17);
}

void TestMixedGas::figures()
{
    QFETCH(int, subQ);
    QFETCH(FigureCase, figure);
    ProgramFolder folder;
    auto *w = openUnit<FrmPro34>();
    // The first box of the group: 0, 7 or 14.
    const int base = 7 * (subQ - 1);
    // Every part hidden and the panel at rest, to see what the figure shows.
    w->PicBox_make(2, 21);
    w->FXImage1_EffectEnded();
    // With the panel emptied, the typing status checked at the end must come from the call under
    // test.
    w->StatusBar1->setPanelText(3, QString());
    MsgBoxScript boxes;
    // Takes the sub-question first and the code second. It is called directly, with no problem
    // made, so the figure depends on these two numbers alone.
    w->PicBox_make(qint16(subQ), qint16(figure.code));
    QVERIFY(boxes.shown().isEmpty());

    QList<int> expectedBoxes;
    for (int p = 0; p < figure.boxes.size(); ++p)
        expectedBoxes << base + p;
    QCOMPARE(shownBoxes(w), expectedBoxes);
    // The boxes left out, in every group, take neither input nor the tab.
    for (int k = 0; k <= FrmPro34::AnsMax; ++k) {
        if (expectedBoxes.contains(k))
            continue;
        // Disabling and taking away the tab stop are checked separately, since a box could lose
        // one and keep the other.
        QVERIFY(!w->Anser[k]->isEnabled());
        QVERIFY(!(w->Anser[k]->focusPolicy() & Qt::TabFocus));
    }
    for (int p = 0; p < figure.boxes.size(); ++p) {
        const QLineEdit *box = w->Anser[base + p];
        QCOMPARE(box->pos(), at(figure.boxes[p].left, figure.boxes[p].top));
        QVERIFY(box->isEnabled());
        // The prefilled box is enabled like its neighbours but is left out of the tab order.
        QCOMPARE(bool(box->focusPolicy() & Qt::TabFocus), p != figure.prefilled);
        if (p == figure.prefilled)
            QCOMPARE(box->text(), QString::fromUtf8(figure.symbol));
        else
            QCOMPARE(box->text(), QString());
    }
    // There is one set of captions for all sub-questions. They are used from index 0 without gaps,
    // so those past the end of the expected list must be hidden.
    for (int k = 0; k < int(w->PB1Label.size()); ++k) {
        const QLabel *l = w->PB1Label[k];
        QCOMPARE(!l->isHidden(), k < figure.labels.size());
        if (k < figure.labels.size()) {
            QCOMPARE(l->pos(), at(figure.labels[k].left, figure.labels[k].top));
            QCOMPARE(l->text(), QString::fromUtf8(figure.labels[k].text));
        }
    }
    for (int k = 0; k < int(w->PB1Unit.size()); ++k) {
        const QLabel *l = w->PB1Unit[k];
        QCOMPARE(!l->isHidden(), k < figure.units.size());
        if (k < figure.units.size()) {
            QCOMPARE(l->pos(), at(figure.units[k].left, figure.units[k].top));
            QCOMPARE(l->text(), QString::fromUtf8(figure.units[k].text));
        }
    }
    // Bars and frames are looked up by index, because a figure may skip the lower ones.
    for (int k = 0; k < int(w->PB1Line.size()); ++k)
        QCOMPARE(!w->PB1Line[k]->isHidden(), figure.bars.contains(k));
    for (int k = 0; k < int(w->PB1Shape.size()); ++k)
        QCOMPARE(!w->PB1Shape[k]->isHidden(), figure.frames.contains(k));
    // The focus starts at the first box the user can fill. Code 18 in sub-question 2 prefills
    // place 0, so it starts at box 7 + 1 = 8.
    QCOMPARE(QApplication::focusWidget(), w->Anser[base + (figure.prefilled == 0 ? 1 : 0)]);
    QCOMPARE(status(w), kTyping);
    QVERIFY(w->FXImage1->isRevealing());
}

// `from` and `to` are box indexes over all groups. The last row goes from 14 + 6 = 20 to 15, since
// code 19 prefills box 14.
void TestMixedGas::enterRing_data()
{
    QTest::addColumn<int>("subQ");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("five boxes: on to the next") << 1 << 10 << 0 << 1;
    QTest::newRow("five boxes: last back to 0") << 1 << 10 << 4 << 0;
    QTest::newRow("over the prefilled box") << 1 << 4 << 1 << 3;
    QTest::newRow("box 0 prefilled: last back to 1") << 1 << 9 << 5 << 1;
    QTest::newRow("seven boxes: 5 on to 6") << 1 << 21 << 5 << 6;
    QTest::newRow("seven boxes: last back to 0") << 1 << 21 << 6 << 0;
    QTest::newRow("seven, box 0 prefilled: last back to 1") << 1 << 18 << 6 << 1;
    QTest::newRow("three boxes: last back to 0") << 1 << 3 << 2 << 0;
    QTest::newRow("second group: last back to its box 0") << 2 << 10 << 11 << 7;
    QTest::newRow("third group, box 0 prefilled") << 3 << 19 << 20 << 15;
}

void TestMixedGas::enterRing()
{
    QFETCH(int, subQ);
    QFETCH(int, code);
    QFETCH(int, from);
    QFETCH(int, to);
    ProgramFolder folder;
    // No answers are needed, as nothing is graded here.
    Problem p = { 1, { 0, 0, 0 },
        { QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三") }, {} };
    // All three sub-questions get the same code, so the figure is the wanted one whichever is
    // selected.
    for (int k = 0; k < 3; ++k)
        p.types[k] = code;
    writeProblems(folder, { p });
    auto *w = openUnit<FrmPro34>();
    make(w, 1, 1);
    // For sub-question 1 the text is "1" already, so nothing changes and the figure drawn by make
    // is the one tested.
    select(w, QString::number(subQ));
    ui::setFocusTo(w->Anser[from]);
    QTest::keyClick(w->Anser[from], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->Anser[to]);
    // Other keys reach the box and move nothing.
    QTest::keyClick(w->Anser[to], Qt::Key_5);
    QCOMPARE(QApplication::focusWidget(), w->Anser[to]);
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestMixedGas)
#include "tst_mixedgas.moc"
