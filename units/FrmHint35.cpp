/*
 * Describes a hint screen as data for HintScreen, with five picture buttons, one message button
 * and one that closes.
 */
#include "units/FrmHint35.h"

namespace {

using Kind = HintButton::Kind;

// The entries are positional: {} fills the message slot so that 11.25 reaches the field after it.
// The third button's second text differs from its label in one character, の for と.
const HintDesign kDesign { "FrmHint35", "ヒント画面（気体の溶解度）", 6690, 5805, true,
    {
        { "hint35_0.svg", 0, 0 },
        { "hint35_1.svg", 0, 0 },
        { "hint35_2.svg", 0, 0 },
        { "hint35_3.svg", 0, 0 },
        { "hint35_4.svg", 15, 0 },
        { "hint35_5.svg", 0, 0 },
    },
    {
        { "ヘンリーの法則１", 135, 3900, Kind::Picture, 1, {}, 11.25 },
        { "ヘンリーの法則２", 2265, 3900, Kind::Picture, 2, {}, 11.25 },
        { "混合気体と溶解度", 4395, 3915, Kind::Picture, 3, {}, 11.25, "混合気体の溶解度" },
        { "質量への換算", 135, 4350, Kind::Picture, 4 },
        { "溶解度の計算", 2265, 4365, Kind::Picture, 5 },
        { "標準状態", 4380, 4350, Kind::Message, 0, HintMessage::StandardState },
        { "閉じる", 4380, 4815, Kind::Close },
    },
    { 0, 3780, 6570, 1530 } };

} // namespace

FrmHint35::FrmHint35()
    : HintScreen(kDesign)
{
}
