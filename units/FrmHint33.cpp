/*
 * Describes a hint screen as data for HintScreen, with two picture buttons, four message buttons
 * and one that closes.
 */
#include "units/FrmHint33.h"

namespace {

using Kind = HintButton::Kind;

// The pressure and volume buttons use the ForR messages, although their labels read the same as
// those of unit 32, which has messages of its own.
const HintDesign kDesign { "FrmHint33", "ヒント画面（気体の状態方程式）", 6690, 5625, false,
    {
        { "hint33_0.svg", 0, -75 },
        { "hint33_1.svg", 0, -60 },
        { "hint33_2.svg", 0, -60 },
    },
    {
        { "気体の分子量", 135, 3780, Kind::Picture, 1 },
        { "密　度", 2265, 3780, Kind::Picture, 2 },
        { "絶対温度（Ｔ）", 4380, 3780, Kind::Message, 0, HintMessage::AbsoluteTemperature },
        { "圧力（Ｐ）の単位", 135, 4230, Kind::Message, 0, HintMessage::PressureUnitsForR },
        { "体積（Ｖ）の単位", 2265, 4230, Kind::Message, 0, HintMessage::VolumeUnitsForR },
        { "標準状態", 4380, 4230, Kind::Message, 0, HintMessage::StandardState },
        { "閉じる", 4365, 4695, Kind::Close },
    },
    { 15, 3690, 6570, 1470 } };

} // namespace

FrmHint33::FrmHint33()
    : HintScreen(kDesign)
{
}
