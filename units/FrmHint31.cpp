/*
 * Describes a hint screen as data and hands it to HintScreen, adding no behaviour of its own. Of
 * the nine buttons two are for pictures, six for messages and one closes.
 */
#include "units/FrmHint31.h"

namespace {

using Kind = HintButton::Kind;

// The number after Kind::Picture matches the suffix of a picture file, as 1 does hint31_1.svg;
// keep them in step.
const HintDesign kDesign { "FrmHint31", "ヒント画面（物質の三態）", 6690, 5625, false,
    {
        { "hint31_0.svg", 0, -75 },
        { "hint31_1.svg", 0, -60 },
        { "hint31_2.svg", 0, -60 },
    },
    {
        { "温度と三態変化", 120, 3780, Kind::Picture, 1 },
        { "蒸気圧曲線", 2265, 3780, Kind::Picture, 2 },
        { "沸騰と沸点", 4380, 3780, Kind::Message, 0, HintMessage::Boiling },
        { "融解熱", 120, 4230, Kind::Message, 0, HintMessage::MeltingHeat },
        { "蒸発熱", 2265, 4230, Kind::Message, 0, HintMessage::EvaporationHeat },
        { "昇華", 4380, 4230, Kind::Message, 0, HintMessage::Sublimation },
        { "閉じる", 4380, 4710, Kind::Close },
        { "拡散", 120, 4680, Kind::Message, 0, HintMessage::Diffusion },
        { "比熱", 2250, 4695, Kind::Message, 0, HintMessage::SpecificHeat },
    },
    { 15, 3720, 6570, 1455 } };

} // namespace

FrmHint31::FrmHint31()
    : HintScreen(kDesign)
{
}
