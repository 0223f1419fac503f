#pragma once
// Deleting the results of a unit and compacting the results file.
#include <QtGlobal>

#include <functional>

namespace CommonMod {

// Deletes every result of the unit through the temporary stored query "YQ成績記録初期化". Reports
// its own failures and always returns.
void Seiseki_clear(qint16 proNo);
// Asks, then compacts the results file through the copy "s_bak.mdb" in the program folder, and
// reopens SeisekiDB. No saved result is lost at any step: the results file is replaced only by a
// whole, checked copy, and the copy is deleted only once the results file is whole again. It
// refuses at the copy step while another copy of the program has the results file open, and keeps
// every copy out from there until it is reopened. A leftover copy from an interrupted run restores
// a missing or damaged results file; a damaged one stays beside it, named with the date and time.
void Seiseki_compact();

} // namespace CommonMod

namespace results {

// The steps of Seiseki_compact, in order; RemoveLeftover and CopyResults only run when needed.
enum class CompactStep
{
    CloseResults,
    CheckFiles,
    RemoveLeftover,
    CopyResults,
    ReplaceResults,
    RemoveCopy,
    Reopen
};

// Runs before each step. An exception it raises is handled as a failure of that step; tests use
// it to inject faults and to stop the process at a step.
using CompactStepHook = std::function<void(CompactStep)>;
void setCompactStepHook(CompactStepHook hook);

} // namespace results
