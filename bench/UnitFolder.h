#pragma once
// Windows for the benchmarks: a program folder with copies of the shipped databases.
#include "RawSqlite.h"
#include "common/CommonMod.h"
#include "db/Database.h"
#include "ui/Program.h"
#include "ui/Testing.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace bench {

inline QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Repeats the shipped rows of a table, numbered on, until it holds rows rows.
inline void fill(const QString &path, const QString &table, int rows)
{
    const Raw db(path);
    sqlite3_stmt *st = nullptr;
    QStringList columns;
    sqlite3_prepare_v2(db.get(), ("PRAGMA table_info(" + quoted(table) + ")").toUtf8().constData(),
        -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString c
            = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        if (c != QStringLiteral("問題No"))
            columns << quoted(c);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(
        db.get(), ("SELECT COUNT(*) FROM " + quoted(table)).toUtf8().constData(), -1, &st, nullptr);
    sqlite3_step(st);
    const int shipped = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    const QString list = columns.join(QStringLiteral(", "));
    const QString sql
        = QStringLiteral(
            "WITH RECURSIVE n(k) AS (SELECT %1 UNION ALL SELECT k + 1 FROM n WHERE k < %2) "
            "INSERT INTO %3 (\"問題No\", %4) SELECT n.k, %5 FROM n JOIN %3 AS s "
            "ON s.\"問題No\" = (n.k - 1) % %6 + 1")
              .arg(shipped + 1)
              .arg(rows)
              .arg(quoted(table), list, QStringLiteral("s.") + columns.join(QStringLiteral(", s.")))
              .arg(shipped);
    run(db.get(), sql.toUtf8().constData());
}

// Every window destroyed and the databases closed.
inline void closeEverything()
{
    ui::testing::destroyAllForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CommonMod::CloseDatabases();
    CommonMod::ProDB.reset();
    CommonMod::SeisekiDB.reset();
}

// A temporary program folder holding copies of the shipped databases.
struct ProgramCopy
{
    QTemporaryDir dir;
    ProgramCopy()
    {
        for (const char *name : { "nerinchem.pro", "seiseki.dat" })
            QFile::copy(QStringLiteral(NC_PROGRAM_DIR "/") + QLatin1String(name),
                dir.filePath(QLatin1String(name)));
        ui::setProgramDir(dir.path());
    }
};

// The copies opened as start-up leaves them, and closed at the end.
struct UnitFolder : ProgramCopy
{
    // With rows > 0 the table is first filled to that many rows.
    explicit UnitFolder(const QString &table = {}, int rows = 0)
    {
        using namespace CommonMod;
        if (rows > 0)
            fill(dir.filePath(QStringLiteral("nerinchem.pro")), table, rows);
        CrLf = QStringLiteral("\r\n");
        ProPath = AppDir() + QStringLiteral("nerinchem.pro");
        SeisekiPath = AppDir() + QStringLiteral("seiseki.dat");
        ProDB = db::Database::open(ProPath);
        SeisekiDB = db::Database::open(SeisekiPath);
    }
    ~UnitFolder() { closeEverything(); }
    UnitFolder(const UnitFolder &) = delete;
    UnitFolder &operator=(const UnitFolder &) = delete;
};

// The unit window shown, its first events handled.
template <class Unit> Unit *showUnit()
{
    auto *w = ui::form<Unit>();
    w->Show();
    QCoreApplication::processEvents();
    return w;
}

} // namespace bench
