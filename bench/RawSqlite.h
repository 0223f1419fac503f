/*
 * Wraps the SQLite C calls so that errors become exceptions.
 */
#pragma once
// The raw SQLite side of the comparisons, and the filling of benchmark files.
#include <QString>

#include <sqlite3.h>

#include <stdexcept>
#include <string>

inline void run(sqlite3 *handle, const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(handle, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "sqlite error";
        // SQLite allocated the message, so it is freed here, after its text has been copied for
        // the exception.
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

// Owns one connection; copying is disabled because two owners would close the same handle twice.
class Raw
{
public:
    explicit Raw(const QString &path)
    {
        if (sqlite3_open(path.toUtf8().constData(), &m_handle) != SQLITE_OK)
            throw std::runtime_error("cannot open");
    }
    ~Raw() { sqlite3_close_v2(m_handle); }
    Raw(const Raw &) = delete;
    Raw &operator=(const Raw &) = delete;
    sqlite3 *get() const { return m_handle; }

private:
    sqlite3 *m_handle = nullptr;
};
