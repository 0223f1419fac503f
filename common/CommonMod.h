#pragma once
// State shared by every window, and the helpers several windows call.
#include "db/Database.h"

#include <QString>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace ui {
class Form;
}

namespace CommonMod {

inline QString CrLf;
inline QString ProFile;
inline QString SeisekiFile;
inline QString ProPath;
inline QString HelpPath;
inline QString SeisekiPath;
inline std::unique_ptr<db::Database> ProDB;
// Unset while no results file has been found.
inline std::unique_ptr<db::Database> SeisekiDB;

// The unit list: how to get each unit window, its title and its number, indexes 0..4 for 31..35.
using FormFactory = std::function<ui::Form *()>;
inline std::array<FormFactory, 5> ProForm;
inline std::array<QString, 5> ProName;
inline std::array<qint16, 5> ProNum {};
// The menu screen, shown again when a unit is left; main() fills it, as the menu lives above the
// units.
inline FormFactory MenuForm;

inline qint16 PrintNo = 0;
inline qint32 StartTime = 0;
inline qint32 EndTime = 0;
inline QString RankQuery;

// The player registered in this copy of the program during this run, as stored: year, class,
// number and name. Copies sharing one results file share its player row; each saves under its own
// pupil.
struct PlayerValues
{
    db::Variant nen;
    db::Variant kumi;
    db::Variant ban;
    db::Variant shimei;
};
inline std::optional<PlayerValues> RunPlayer;

// Draw history of RndProNo: slots 1..50 (index 0 unused), RndCount is the slot the next draw fills.
inline qint16 RndCount = 0;
inline std::array<qint16, 51> RndList {};

// The program folder with exactly one trailing "/".
QString AppDir();
// True when a loaded window has exactly this name.
bool FormLoaded(const QString &name);
// Unloads the loaded window of this name, if there is one.
void UnloadForm(const QString &name);
// A problem number 1..rowCount not drawn yet in the current cycle of cycleLength draws; 0 after an
// error, which it reports itself.
qint16 RndProNo(qint16 rowCount, qint16 cycleLength);
// Starts a new draw cycle.
void ClearDrawHistory();
// Full-width ASCII letters, half-width digits and parentheses, outer blanks removed.
QString Anser_Conv(const QString &text);
// Removes leading and trailing half-width blanks only, as the stored texts expect.
QString TrimBlanks(const QString &text);
// The text a trapped run-time error shows in its message box.
QString ErrorText(const std::exception &e);
// Tells that there is no results file at SeisekiPath and that the set-up must be done.
void MissingResultsFile();
// Closes both databases; the program's shutdown path calls it before ending.
void CloseDatabases();
// Closes the databases and puts every value above back as the program starts with it; each test
// starts from here.
void ResetState();
// The number a value holds; a text is read with the user's locale (its decimal separator, an
// exponent allowed). Raises 13 for Null or a text that holds no number, 6 for a number beyond
// double range.
double NumberOf(const db::Variant &value);
// Rounds to `places` decimal places (to tens, hundreds, … for 0, -1, -2, …), halves towards plus
// infinity; Null gives Null, anything else a Double. Raises as NumberOf, and 6 when the scaled
// value leaves double range.
db::Variant RoundNum(const db::Variant &value, qint16 places);

} // namespace CommonMod
