/*
 * Describes a hint screen as data for HintScreen, with three picture buttons, four message buttons
 * and one that closes.
 */
#include "units/FrmHint32.h"

namespace {

using Kind = HintButton::Kind;

// The picture buttons carry 1, 2 and 3, matching the file suffixes. The third stands last in the
// list, so the order of the buttons does not follow the picture numbers.
const HintDesign kDesign { "FrmHint32", "ヒント画面（ボイル･シャルルの法則）", 6690, 5625, false,
    {
        { "hint32_0.svg", 0, -75 },
        { "hint32_1.svg", 0, -60 },
        { "hint32_2.svg", 0, -60 },
        { "hint32_3.svg", 0, 0 },
    },
    {
        { "ボイルの法則", 135, 3780, Kind::Picture, 1 },
        { "シャルルの法則", 2280, 3780, Kind::Picture, 2 },
        { "絶対温度（Ｔ）", 4380, 3780, Kind::Message, 0, HintMessage::AbsoluteTemperature },
        { "圧力（Ｐ）の単位", 135, 4230, Kind::Message, 0, HintMessage::PressureUnits },
        { "体積（Ｖ）の単位", 2265, 4230, Kind::Message, 0, HintMessage::VolumeUnits },
        { "標準状態", 4380, 4230, Kind::Message, 0, HintMessage::StandardState },
        { "閉じる", 4365, 4695, Kind::Close },
        { "式の展開", 120, 4680, Kind::Picture, 3 },
    },
    { 15, 3720, 6570, 1470 } };

} // namespace

FrmHint32::FrmHint32()
    : HintScreen(kDesign)
{
}
