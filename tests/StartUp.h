#pragma once
// Start-up for the tests of the whole program: the real opening window fills the shared state and
// the menu screen is wired in as main() does.
#include "ProgramFolder.h"
#include "app/FrmMain.h"
#include "app/FrmOpen.h"

// Fills the shared state as start-up does, without the opening animation; its messages are
// swallowed.
inline bool runSetUp()
{
    CommonMod::MenuForm = [] { return ui::form<FrmMain>(); };
    ui::testing::MsgBoxScript quiet;
    return ui::form<FrmOpen>()->OpenInitial();
}
