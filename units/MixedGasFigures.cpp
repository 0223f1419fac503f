/*
 * Holds the equation figures of the mixed-gas unit as constant tables and looks them up by layout
 * code. figureOf() goes through kFigures to find the figure that draws a code; the figure then
 * points at a run of Place rows, and each row picks its own text for that code through
 * Place::textFor(). Codes share one run of rows where the equation has the same shape, so a row
 * carries either one text under code 0 or a text per code. Bar and Frame rows hold just an index
 * into kBars and kFrames, where their places are kept. All of it is read-only, so lookups need no
 * order of calls.
 */
#include "units/MixedGasFigures.h"

#include <algorithm>
#include <iterator>

namespace MixedGas {

namespace {

    // Short names that keep the table rows below readable; each row starts with one of them.
    constexpr Part Box = Part::Box;
    constexpr Part Label = Part::Label;
    constexpr Part Unit = Part::Unit;
    constexpr Part Bar = Part::Bar;
    constexpr Part Frame = Part::Frame;

    // The last box used stands beside "答え．" and takes the result.

    const Place kBoyleCharles[] = {
        { Box, 0, 300, 3480, {} },
        { Box, 1, 2100, 3480, {} },
        { Box, 2, 1560, 4080, {} },
        { Box, 3, 4560, 3480, { { 1, "ＰA" }, { 2, "ＰB" } } },
        { Box, 4, 6480, 3480, {} },
        { Box, 5, 5760, 4080, {} },
        { Box, 6, 7140, 4860, {} },
        { Label, 0, 420, 3240, { { 0, "圧力" } } },
        { Label, 1, 1680, 3540, { { 0, "×" } } },
        { Label, 2, 2220, 3240, { { 0, "体積" } } },
        { Label, 3, 480, 4140, { { 0, "絶対温度" } } },
        { Label, 4, 1320, 4560, { { 0, "初期値" } } },
        { Label, 5, 3780, 3840, { { 0, "＝" } } },
        { Label, 6, 4680, 3240, { { 1, "分圧Ａ" }, { 2, "分圧Ｂ" } } },
        { Label, 7, 6060, 3540, { { 0, "×" } } },
        { Label, 8, 6600, 3240, { { 0, "体積" } } },
        { Label, 9, 4740, 4140, { { 0, "絶対温度" } } },
        { Label, 10, 5640, 4560, { { 0, "混合時" } } },
        { Label, 11, 6360, 4920, { { 0, "答え．" } } },
        { Unit, 0, 1140, 3540, { { 0, "atm" } } },
        { Unit, 1, 2940, 3540, { { 0, "ﾘｯﾄﾙ" } } },
        { Unit, 2, 5400, 3540, { { 0, "atm" } } },
        { Unit, 3, 7320, 3540, { { 0, "ﾘｯﾄﾙ" } } },
        { Bar, 0, 0, 0, {} },
        { Bar, 1, 0, 0, {} },
        { Frame, 0, 0, 0, {} },
        { Frame, 1, 0, 0, {} },
    };

    // Total pressure as the sum of two partial pressures. Code 3 has this figure to itself, so its
    // texts all use code 0, and no box has a text: the pupil fills all three.
    const Place kSum[] = {
        { Box, 0, 1800, 3780, {} },
        { Box, 1, 3000, 3780, {} },
        { Box, 2, 5820, 3780, {} },
        { Label, 0, 300, 3840, { { 0, "  全 圧" } } },
        { Label, 1, 1260, 3840, { { 0, "＝" } } },
        { Label, 2, 1920, 3480, { { 0, "分圧Ａ" } } },
        { Label, 3, 2640, 3840, { { 0, "＋" } } },
        { Label, 4, 3120, 3480, { { 0, "分圧Ｂ" } } },
        { Label, 5, 4860, 3840, { { 0, " 答え．" } } },
        { Unit, 0, 2220, 4200, { { 0, "atm" } } },
        { Unit, 1, 3480, 4200, { { 0, "atm" } } },
    };

    // Pressure times volume on both sides, without the temperatures. Box 2 is the unknown: it
    // reads "ＰA" under code 4 and "ＰB" under code 5, and label 5 above it changes with it. Those
    // two rows must keep the same codes, or the caption would name the other gas.
    const Place kBoyle[] = {
        { Box, 0, 540, 3780, {} },
        { Box, 1, 2220, 3780, {} },
        { Box, 2, 4920, 3780, { { 4, "ＰA" }, { 5, "ＰB" } } },
        { Box, 3, 6540, 3780, {} },
        { Box, 4, 6540, 4920, {} },
        { Label, 0, 660, 3480, { { 0, "圧力" } } },
        { Label, 1, 1560, 3840, { { 0, "×" } } },
        { Label, 2, 2340, 3480, { { 0, "体積" } } },
        { Label, 3, 1440, 4580, { { 0, "初期値" } } },
        { Label, 4, 3900, 3840, { { 0, "＝" } } },
        { Label, 5, 4980, 3480, { { 4, "分圧Ａ" }, { 5, "分圧Ｂ" } } },
        { Label, 6, 5940, 3840, { { 0, "×" } } },
        { Label, 7, 6660, 3480, { { 0, "体積" } } },
        { Label, 8, 5820, 4580, { { 0, "混合時" } } },
        { Label, 9, 5820, 4980, { { 0, "答え．" } } },
        { Unit, 0, 900, 4200, { { 0, "atm" } } },
        { Unit, 1, 2700, 4200, { { 0, "ﾘｯﾄﾙ" } } },
        { Unit, 2, 5460, 4200, { { 0, "atm" } } },
        { Unit, 3, 6960, 4200, { { 0, "ﾘｯﾄﾙ" } } },
        { Frame, 0, 0, 0, {} },
        { Frame, 1, 0, 0, {} },
    };

    // One partial pressure as the total minus the other. Codes 6 and 12 differ only in the unit
    // captions, atm against mmHg. The units stand under boxes 0 and 1; the result in box 2 has
    // none.
    const Place kDifference[] = {
        { Box, 0, 2220, 3480, {} },
        { Box, 1, 3600, 3480, {} },
        { Box, 2, 6420, 3480, {} },
        { Label, 0, 600, 3540, { { 0, "分圧" } } },
        { Label, 1, 1620, 3540, { { 0, "＝" } } },
        { Label, 2, 2220, 3180, { { 0, "全圧" } } },
        { Label, 3, 3060, 3540, { { 0, "－" } } },
        { Label, 4, 3660, 3180, { { 0, "分圧" } } },
        { Label, 5, 5340, 3540, { { 0, "答え．" } } },
        { Unit, 0, 2640, 3840, { { 6, "atm" }, { 12, "mmHg" } } },
        { Unit, 1, 4140, 3840, { { 6, "atm" }, { 12, "mmHg" } } },
    };

    // Pressure times volume equals amount times gas constant times temperature, with the unknown
    // in a different place per code: box 2 for 7 and 8, box 0 for 9, box 1 for 14. Codes 9 and 14
    // concern the whole mixture, so they share the captions for total pressure and total amount.
    // Box 3, the gas constant, has no unit caption.
    const Place kStateEquation[] = {
        { Box, 0, 540, 3720, { { 9, "Ｐ" } } },
        { Box, 1, 1860, 3720, { { 14, "Ｖ" } } },
        { Box, 2, 3360, 3720, { { 7, "ｎA" }, { 8, "ｎB" } } },
        { Box, 3, 4680, 3720, {} },
        { Box, 4, 6000, 3720, {} },
        { Box, 5, 6420, 4620, {} },
        { Label, 0, 660, 3360,
            { { 7, "分圧Ａ" }, { 8, "分圧Ｂ" }, { 9, "全圧" }, { 14, "全圧" } } },
        { Label, 1, 1440, 3780, { { 0, "×" } } },
        { Label, 2, 1800, 3360, { { 0, "体積" } } },
        { Label, 3, 2820, 3780, { { 0, "＝" } } },
        { Label, 4, 3240, 3360,
            { { 7, "物質量Ａ" }, { 8, "物質量Ｂ" }, { 9, "全物質量" }, { 14, "全物質量" } } },
        { Label, 5, 4260, 3780, { { 0, "×" } } },
        { Label, 6, 4560, 3360, { { 0, "気体定数" } } },
        { Label, 7, 5580, 3780, { { 0, "×" } } },
        { Label, 8, 5940, 3360, { { 0, "絶対温度" } } },
        { Label, 9, 5460, 4680, { { 0, "答え．" } } },
        { Unit, 0, 1020, 4140, { { 0, "atm" } } },
        { Unit, 1, 2280, 4140, { { 0, "ﾘｯﾄﾙ" } } },
        { Unit, 2, 3840, 4140, { { 0, "mol" } } },
        { Unit, 3, 6420, 4140, { { 0, "Ｋ" } } },
    };

    // Partial pressure as the total pressure times a fraction. Codes 10 and 11 build the fraction
    // from amounts, 15 and 16 from volumes. The gas asked for changes label 0 and the numerator's
    // label 4, while the denominator stays A plus B: code 11 shows "物質量Ｂ" over "物質量Ａ" ＋ "物質量Ｂ". No
    // box is prefilled, and the result goes into box 4 at the lower left.
    const Place kFraction[] = {
        { Box, 0, 3000, 3780, {} },
        { Box, 1, 5640, 3480, {} },
        { Box, 2, 4920, 4080, {} },
        { Box, 3, 6420, 4080, {} },
        { Box, 4, 960, 4920, {} },
        { Label, 0, 1380, 3840,
            { { 10, "分圧Ａ" }, { 15, "分圧Ａ" }, { 11, "分圧Ｂ" }, { 16, "分圧Ｂ" } } },
        { Label, 1, 2400, 3840, { { 0, "＝" } } },
        { Label, 2, 3120, 3480, { { 0, "全圧" } } },
        { Label, 3, 4020, 3840, { { 0, "×" } } },
        { Label, 4, 5640, 3180,
            { { 10, "物質量Ａ" }, { 11, "物質量Ｂ" }, { 15, "体積Ａ" }, { 16, "体積Ｂ" } } },
        { Label, 5, 4800, 4500,
            { { 10, "物質量Ａ" }, { 11, "物質量Ａ" }, { 15, "体積Ａ" }, { 16, "体積Ａ" } } },
        { Label, 6, 5880, 4140, { { 0, "＋" } } },
        { Label, 7, 6300, 4500,
            { { 10, "物質量Ｂ" }, { 11, "物質量Ｂ" }, { 15, "体積Ｂ" }, { 16, "体積Ｂ" } } },
        { Label, 8, 240, 4980, { { 0, "答え．" } } },
        { Unit, 0, 3240, 4200, { { 0, "atm" } } },
        { Unit, 1, 6540, 3540, { { 10, "mol" }, { 11, "mol" }, { 15, "ﾘｯﾄﾙ" }, { 16, "ﾘｯﾄﾙ" } } },
        { Bar, 1, 0, 0, {} },
    };

    // State equation with the pressure in mmHg over the fixed caption "７６０", which turns it into
    // atm, and the amount written as mass over molecular weight. Code 13 asks for the mass, so box
    // 2 holds "ｗ"; code 20 asks for the molecular weight, so box 3 holds "Ｍ".
    const Place kMmHgStateEquation[] = {
        { Box, 0, 420, 3660, {} }, { Box, 1, 1860, 3960, {} },
        { Box, 2, 3360, 3660, { { 13, "ｗ" } } }, { Box, 3, 3360, 4260, { { 20, "Ｍ" } } },
        { Box, 4, 4800, 3960, {} }, { Box, 5, 6120, 3960, {} }, { Box, 6, 7020, 4860, {} },
        { Label, 0, 480, 3300, { { 0, "圧力" } } }, { Label, 1, 480, 4260, { { 0, "７６０" } } },
        { Label, 2, 1500, 4020, { { 0, "×" } } }, { Label, 3, 1980, 3300, { { 0, "体積" } } },
        { Label, 4, 2820, 4020, { { 0, "＝" } } }, { Label, 5, 3360, 3300, { { 0, "質量" } } },
        { Label, 6, 3360, 4680, { { 0, "分子量" } } }, { Label, 7, 4320, 4020, { { 0, "×" } } },
        { Label, 8, 4620, 3300, { { 0, "気体定数" } } }, { Label, 9, 5640, 4020, { { 0, "×" } } },
        { Label, 10, 6000, 3300, { { 0, "絶対温度" } } },
        { Label, 11, 6120, 4920, { { 0, "答え．" } } }, { Unit, 0, 1260, 3660, { { 0, "mmHg" } } },
        { Unit, 1, 2340, 4380, { { 0, "ﾘｯﾄﾙ" } } }, { Unit, 2, 4200, 3660, { { 0, "g" } } },
        { Bar, 2, 0, 0, {} }, // under box 0, over "７６０"
        { Bar, 3, 0, 0, {} }, // between boxes 2 and 3
    };

    // Total amount as the sum of two mass over molecular weight fractions, used by code 17 alone.
    // The bars are numbered by their places in kBars, not from left to right: the left fraction
    // uses bar 4 and the right one bar 3.
    const Place kTotalAmount[] = {
        { Box, 0, 1980, 3660, {} }, { Box, 1, 1980, 4260, {} }, { Box, 2, 3360, 3660, {} },
        { Box, 3, 3360, 4260, {} }, { Box, 4, 5820, 4380, {} },
        { Label, 0, 420, 4020, { { 0, "全物質量" } } }, { Label, 1, 1500, 4020, { { 0, "＝" } } },
        { Label, 2, 1980, 3300, { { 0, "質量Ａ" } } },
        { Label, 3, 1920, 4680, { { 0, "分子量Ａ" } } }, { Label, 4, 2940, 4020, { { 0, "＋" } } },
        { Label, 5, 3360, 3300, { { 0, "質量Ｂ" } } },
        { Label, 6, 3300, 4680, { { 0, "分子量Ｂ" } } },
        { Label, 7, 5040, 4440, { { 0, "答え．" } } }, { Unit, 0, 2820, 3660, { { 0, "g" } } },
        { Unit, 1, 4200, 3660, { { 0, "g" } } }, { Bar, 4, 0, 0, {} }, // between boxes 0 and 1
        { Bar, 3, 0, 0, {} }, // between boxes 2 and 3
    };

    // State equation for one gas of the mixture, its amount again written as mass over molecular
    // weight. The partial pressure in box 0 is the unknown, "ＰA" for code 18 and "ＰB" for code 19,
    // and the captions for pressure, mass and molecular weight follow the same gas.
    const Place kMassStateEquation[] = {
        { Box, 0, 420, 3960, { { 18, "ＰA" }, { 19, "ＰB" } } }, { Box, 1, 1860, 3960, {} },
        { Box, 2, 3360, 3660, {} }, { Box, 3, 3360, 4260, {} }, { Box, 4, 4800, 3960, {} },
        { Box, 5, 6120, 3960, {} }, { Box, 6, 7020, 4860, {} },
        { Label, 0, 480, 3300, { { 18, "分圧Ａ" }, { 19, "分圧Ｂ" } } },
        { Label, 1, 1500, 4020, { { 0, "×" } } }, { Label, 2, 1980, 3300, { { 0, "体積" } } },
        { Label, 3, 2820, 4020, { { 0, "＝" } } },
        { Label, 4, 3360, 3300, { { 18, "質量Ａ" }, { 19, "質量Ｂ" } } },
        { Label, 5, 3360, 4680, { { 18, "分子量Ａ" }, { 19, "分子量Ｂ" } } },
        { Label, 6, 4320, 4020, { { 0, "×" } } }, { Label, 7, 4620, 3300, { { 0, "気体定数" } } },
        { Label, 8, 5640, 4020, { { 0, "×" } } }, { Label, 9, 6000, 3300, { { 0, "絶対温度" } } },
        { Label, 10, 6120, 4920, { { 0, "答え．" } } }, { Unit, 0, 1260, 4380, { { 0, "atm" } } },
        { Unit, 1, 2340, 4380, { { 0, "ﾘｯﾄﾙ" } } }, { Unit, 2, 4200, 3660, { { 0, "g" } } },
        { Bar, 3, 0, 0, {} }, // between boxes 2 and 3
    };

    // Mean molecular weight: each gas's molecular weight times its share of the mixture, added up.
    // Code 21 takes the shares from amounts and code 22 from volumes, so only the four captions
    // around the fractions differ. There are no unit captions and no prefilled box.
    const Place kApparentMolecularWeight[] = {
        { Box, 0, 600, 3960, {} }, { Box, 1, 1980, 3660, {} }, { Box, 2, 1980, 4260, {} },
        { Box, 3, 3480, 3960, {} }, { Box, 4, 4800, 3660, {} }, { Box, 5, 4800, 4260, {} },
        { Box, 6, 6540, 4680, {} }, { Label, 0, 480, 3600, { { 0, "分子量Ａ" } } },
        { Label, 1, 1500, 4020, { { 0, "×" } } },
        { Label, 2, 1920, 3300, { { 21, "物質量Ａ" }, { 22, "体積Ａ" } } },
        { Label, 3, 1920, 4680, { { 21, "全物質量" }, { 22, "全体積" } } },
        { Label, 4, 2940, 4020, { { 0, "＋" } } }, { Label, 5, 3420, 3660, { { 0, "分子量Ｂ" } } },
        { Label, 6, 4320, 4020, { { 0, "×" } } },
        { Label, 7, 4740, 3300, { { 21, "物質量Ｂ" }, { 22, "体積Ｂ" } } },
        { Label, 8, 4740, 4680, { { 21, "全物質量" }, { 22, "全体積" } } },
        { Label, 9, 5820, 4740, { { 0, "答え．" } } },
        { Bar, 4, 0, 0, {} }, // between boxes 1 and 2
        { Bar, 5, 0, 0, {} }, // between boxes 4 and 5
    };

    // Each code from 1 to 22 stands in exactly one row, so the order of the rows doesn't affect
    // the lookup. A code listed twice would get the first figure found. Unused places in a code
    // list are filled with 0, and a figure takes at most four codes. A new code needs its texts in
    // the rows as well as its number here.
    const Figure kFigures[] = {
        { { 1, 2 }, std::begin(kBoyleCharles), std::end(kBoyleCharles) },
        { { 3 }, std::begin(kSum), std::end(kSum) },
        { { 4, 5 }, std::begin(kBoyle), std::end(kBoyle) },
        { { 6, 12 }, std::begin(kDifference), std::end(kDifference) },
        { { 7, 8, 9, 14 }, std::begin(kStateEquation), std::end(kStateEquation) },
        { { 10, 11, 15, 16 }, std::begin(kFraction), std::end(kFraction) },
        { { 13, 20 }, std::begin(kMmHgStateEquation), std::end(kMmHgStateEquation) },
        { { 17 }, std::begin(kTotalAmount), std::end(kTotalAmount) },
        { { 18, 19 }, std::begin(kMassStateEquation), std::end(kMassStateEquation) },
        { { 21, 22 }, std::begin(kApparentMolecularWeight), std::end(kApparentMolecularWeight) },
    };

} // namespace

// The index of a Bar row selects the entry here, so reordering these moves bars in several figures
// at once: bar 3, for example, serves three of them. The header's extern declaration gives the
// array external linkage, which a namespace-scope const would otherwise lack.
const BarPlace kBars[6] = {
    { 420, 3960, 3600, 3960 },
    { 4680, 3960, 7860, 3960 },
    { 360, 4140, 1260, 4140 },
    { 3360, 4140, 4200, 4140 },
    { 1920, 4140, 2820, 4140 },
    { 4740, 4140, 5640, 4140 },
};

// Used by the two figures that compare an initial with a mixed state. Both boxes of sums end at
// 3120 + 1455 = 4575 twips, so the captions "初期値" and "混合時" at about 4560 sit on the lower edge
// and the result box lies below it.
const FramePlace kFrames[2] = {
    { 120, 3120, 3630, 1455 }, // around the initial state
    { 4380, 3120, 3630, 1455 }, // around the mixed state
};

// Takes the first text that fits, so an entry with code 0 placed before others would hide them.
const char *Place::textFor(qint16 t) const
{
    // Unfilled entries also have code 0, but their text is null; without the test for text they
    // would match every code. Box 2 of kStateEquation gives "ｎA" for code 7, while for code 9 its
    // two texts and two empty entries all fail and the result is nullptr.
    for (const Text &x : texts) {
        if (x.text && (x.code == 0 || x.code == t))
            return x.text;
    }
    return nullptr;
}

// Tests whether the code is in the figure's list.
bool Figure::draws(qint16 t) const
{
    // The test for 0 keeps the padding from matching: the list of kSum is really 3, 0, 0, 0 and
    // would otherwise claim code 0.
    return t != 0 && std::find(std::begin(codes), std::end(codes), t) != std::end(codes);
}

// Box indexes in each table run from 0 without gaps, so the result box is boxesUsed() - 1:
// kBoyleCharles has 7 Box rows and its result goes into box 6.
int Figure::boxesUsed() const
{
    return int(std::count_if(begin, end, [](const Place &p) { return p.part == Part::Box; }));
}

// A box counts as prefilled when it has a text for the code. The tables give a code at most one
// such box, and a second one would not be found.
int Figure::prefilledBox(qint16 t) const
{
    for (const Place *p = begin; p != end; ++p) {
        // Returns the box's own index rather than the row's position: kMmHgStateEquation gives 2
        // for code 13 and 3 for code 20, kSum gives -1 for code 3.
        if (p->part == Part::Box && p->textFor(t))
            return p->index;
    }
    return -1;
}

// The result points into the constant table, so it stays valid for the whole run and must not be
// deleted. Code 12 leads to kDifference; 0 and 23 lead to nullptr, which the caller has to check.
const Figure *figureOf(qint16 t)
{
    for (const Figure &f : kFigures) {
        if (f.draws(t))
            return &f;
    }
    return nullptr;
}

} // namespace MixedGas
