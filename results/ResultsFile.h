#pragma once
// The results file as the copies of the program sharing it hold it: each copy keeps its use lock
// while it has the file open, so that no other copy compacts it meanwhile.
#include "db/Database.h"

#include <QString>

#include <memory>

namespace results {

// Opens the results file at path under its use lock, waiting while another copy compacts it. When
// no other copy has it open, the work files that a killed compaction left are removed first.
std::unique_ptr<db::Database> openResultsFile(const QString &path, db::Access access);

// Removes the work files of a killed compaction: beside the results file and beside the copy
// "s_bak.mdb". Only while the results file's exclusive use lock is held.
void removeCompactionWorkFiles(const QString &resultsPath);

// When the open SeisekiDB is no longer the file at SeisekiPath (moved, removed or replaced by
// something other than a compaction), opens the file found there as SeisekiDB and returns true.
// Raises as openResultsFile when none can be opened there.
bool reopenIfMoved();

} // namespace results
