#pragma once
// A unit's results listed straight on the toolkit's printer, without the report engine.
#include <QtGlobal>

namespace CommonMod {

// Stores the print query for the unit with no year, class or date condition. Reports its own
// failures.
void Print_DQ1(qint16 proNo);
// The rows of the print query as one list. Reads every row before printing anything; reports its
// own failures.
void Seiseki_print();
// The same rows with their study time on numbered pages sized by the paper, then the closing
// message.
void Seiseki_print2();

} // namespace CommonMod
