/*
 * Describes a hint screen as data for HintScreen, with five picture buttons, one message button
 * and one that closes.
 */
#include "units/FrmHint34.h"

namespace {

using Kind = HintButton::Kind;

// The standard-state button uses the MmHg message here, while units 32, 33 and 35 use
// StandardState under the same label.
const HintDesign kDesign { "FrmHint34", "ヒント画面（混合気体の全圧と分圧）", 6690, 5805, true,
    {
        { "hint34_0.svg", 0, 0 },
        { "hint34_1.svg", 0, 0 },
        { "hint34_2.svg", 0, 0 },
        { "hint34_3.svg", 0, 0 },
        { "hint34_4.svg", 15, 0 },
        { "hint34_5.svg", 0, 0 },
    },
    {
        { "分圧と全圧", 135, 3900, Kind::Picture, 1 },
        { "モル分率と分圧", 2265, 3900, Kind::Picture, 2 },
        { "状態方程式", 4380, 3900, Kind::Picture, 3 },
        { "見かけの分子量", 135, 4350, Kind::Picture, 4 },
        { "水上捕集", 2265, 4350, Kind::Picture, 5 },
        { "標準状態", 4380, 4335, Kind::Message, 0, HintMessage::StandardStateMmHg },
        { "閉じる", 4380, 4815, Kind::Close },
    },
    { 0, 3780, 6570, 1530 } };

} // namespace

FrmHint34::FrmHint34()
    : HintScreen(kDesign)
{
}
