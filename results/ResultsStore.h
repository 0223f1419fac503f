#pragma once
// Saving a result and the best-20 ranking of a unit.
#include <QString>
#include <QtGlobal>

namespace db {
class Database;
}
namespace ui {
class Form;
}

namespace CommonMod {

// Appends one result of the current player: the unit's score (the caption of its QLabel
// "Scor"), the study time since StartTime and today's date. Reports success and failure itself.
void Seiseki_save(ui::Form *unit, qint16 proNo, const QString &proTitle);
// Writes the competition rank of every result of the unit. Reports its own failures; ranks
// written before a failure stay.
void Rank_set(qint16 proNo);
// Stores the unit's best-20 query under a free name, left in RankQuery. Reports its own failures.
void Rank_DQ(qint16 proNo);

} // namespace CommonMod

namespace results {

// The open results database; Error 91 when no results file is open. A file moved or replaced
// under it since it was opened is left for the one now at SeisekiPath.
db::Database &seisekiDB();
// True when the database holds a query of this name.
bool hasQueryDef(db::Database &database, const QString &name);

} // namespace results
