#pragma once
// Results files for the benchmarks: copies of the shipped file filled by the raw engine.
#include "RawSqlite.h"

#include <QFile>
#include <QString>

#include <stdexcept>

namespace bench {

// Every column a saved result fills.
inline const QString kResultColumns
    = QStringLiteral("ProNo, \"年\", \"組\", \"番\", \"氏名\", \"得点\", \"順位\", \"時間\", "
                     "\"日付\", \"ﾃｰﾌﾞﾙ名\"");

// Copies the shipped results file to path, writable by its owner, and adds `rows` results: for
// i = 1 to rows, the values `select` gives, into `columns` of T_成績記録.
inline void copyShippedResults(
    const QString &path, int rows, const QString &columns, const QString &select)
{
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(NC_PROGRAM_DIR "/seiseki.dat"), path))
        throw std::runtime_error("no shipped seiseki.dat");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    Raw raw(path);
    const QByteArray sql
        = QStringLiteral("INSERT INTO \"T_成績記録\" (%1) "
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                         "WHERE i < %2) SELECT %3 FROM n")
              .arg(columns, QString::number(rows), select)
              .toUtf8();
    run(raw.get(), sql.constData());
}

} // namespace bench
