// Builds the shipped databases from the readable sources in data/.
//
//   nc_builddb problems OUT SCHEMA.sql SETTINGS.txt TABLE=ROWS.txt ...
//     Writes the problem database anew; when OUT already exists its settings row is carried over,
//     so a rebuild never loses the chosen results-file location.
//   nc_builddb results OUT SCHEMA.sql PLAYER.txt
//     Creates the results database only when no file OUT exists: saved results are never touched.
//
// Record files: "#" comments and blank lines are skipped, "[n]" starts a row (n becomes 問題No
// where the table has that field), "Field = value" sets a field; a missing or empty value is Null
// and the value "" is a zero-length text.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One record as text, in the order of its source. Values stay raw here; insertRows decides what
// becomes Null or a zero-length text.
struct Row
{
    std::vector<std::pair<std::string, std::string>> fields;
};

// Owns one SQLite connection. Copying is barred because two owners would close the same handle.
class Db
{
public:
    explicit Db(const std::string &path)
    {
        if (sqlite3_open_v2(
                path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            != SQLITE_OK)
            throw std::runtime_error("cannot open " + path);
    }
    // Closing with a transaction still open rolls it back, so a build that throws half way commits
    // nothing.
    ~Db() { sqlite3_close(m_db); }
    Db(const Db &) = delete;
    Db &operator=(const Db &) = delete;
    sqlite3 *handle() const { return m_db; }
    void exec(const std::string &sql)
    {
        char *err = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            // The message is copied before SQLite's buffer is freed, as the exception outlives
            // that buffer.
            std::string text = err ? err : "unknown error";
            sqlite3_free(err);
            throw std::runtime_error(text);
        }
    }

private:
    sqlite3 *m_db = nullptr;
};

std::string readFile(const std::string &path)
{
    // Binary mode hands the bytes on unchanged, carriage returns included; readRecords strips
    // those itself.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Names cannot be bound as parameters, so they go into the SQL quoted, with inner quotes doubled:
// a"b becomes "a""b".
std::string quoteId(const std::string &name)
{
    std::string q = "\"";
    for (char c : name)
        q += (c == '"') ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

std::string trim(const std::string &s)
{
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::vector<Row> readRecords(const std::string &path)
{
    std::vector<Row> rows;
    std::istringstream in(readFile(path));
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Skipped lines count too, so the number in an error message matches the source file.
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#')
            continue;
        if (t.front() == '[' && t.back() == ']') {
            rows.push_back({});
            // For "[12]" the length is 4, so two characters from index 1 give "12".
            rows.back().fields.emplace_back("問題No", trim(t.substr(1, t.size() - 2)));
            continue;
        }
        // The first "=" splits the line, so a value may contain more of them. It is sought in the
        // untrimmed line to keep the value's trailing blanks.
        const auto eq = line.find('=');
        if (eq == std::string::npos || rows.empty())
            throw std::runtime_error(
                path + ":" + std::to_string(lineNo) + ": expected [n] or Field = value");
        std::string value = line.substr(eq + 1);
        // Just one blank after "=" belongs to the notation. Any further ones are part of the
        // value.
        if (!value.empty() && value[0] == ' ')
            value.erase(0, 1);
        rows.back().fields.emplace_back(trim(line.substr(0, eq)), value);
    }
    return rows;
}

std::vector<std::string> columnsOf(Db &db, const std::string &table)
{
    std::vector<std::string> cols;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(
        db.handle(), ("PRAGMA table_info(" + quoteId(table) + ")").c_str(), -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
        cols.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    if (cols.empty())
        throw std::runtime_error("no table " + table + " in the schema");
    return cols;
}

// Fields are checked against the real columns before they enter the SQL, so a misspelt name stops
// the build with a message naming it.
void insertRows(Db &db, const std::string &table, const std::vector<Row> &rows)
{
    const auto cols = columnsOf(db, table);
    const bool numbered = std::find(cols.begin(), cols.end(), "問題No") != cols.end();
    int expected = 1;
    for (const Row &row : rows) {
        std::string names, marks;
        std::vector<const std::string *> values;
        for (const auto &[name, value] : row.fields) {
            if (name == "問題No" && !numbered)
                continue;
            if (std::find(cols.begin(), cols.end(), name) == cols.end())
                throw std::runtime_error(table + ": unknown field " + name);
            // Problem numbers must run 1, 2, 3 without gaps or repeats: [1] followed by [3] stops
            // with "expected [2]".
            if (name == "問題No" && value != std::to_string(expected))
                throw std::runtime_error(table + ": row [" + value + "] out of order, expected ["
                    + std::to_string(expected) + "]");
            names += (names.empty() ? "" : ", ") + quoteId(name);
            marks += marks.empty() ? "?" : ", ?";
            // Pointers are enough, because the rows outlive the statement.
            values.push_back(&value);
        }
        ++expected;
        sqlite3_stmt *st = nullptr;
        const std::string sql
            = "INSERT INTO " + quoteId(table) + " (" + names + ") VALUES (" + marks + ")";
        if (sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db.handle()));
        // Parameters count from 1. All values are bound as text; SQLite converts those that look
        // like numbers when the column's declared type asks for it.
        for (size_t i = 0; i < values.size(); ++i) {
            if (values[i]->empty())
                sqlite3_bind_null(st, int(i + 1));
            else if (*values[i] == "\"\"")
                sqlite3_bind_text(st, int(i + 1), "", 0, SQLITE_STATIC);
            else
                sqlite3_bind_text(st, int(i + 1), values[i]->c_str(), -1, SQLITE_TRANSIENT);
        }
        // The result code is saved so that the statement can be released before a throw; an open
        // statement would keep the connection from closing.
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(table + ": " + sqlite3_errmsg(db.handle()));
    }
}

// Any directory entry counts, readable or not: a results file is never replaced.
bool exists(const std::string &path)
{
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link counts as present. When the
    // lookup fails, the type is not not_found either, and the answer is again that something is
    // there.
    return std::filesystem::symlink_status(path, ec).type()
        != std::filesystem::file_type::not_found;
}

// The settings row of an existing problem file, to survive the refresh of the problem tables.
std::vector<Row> keptSettings(const std::string &path)
{
    // An empty list tells buildProblems to take the settings from the source file instead.
    std::vector<Row> rows;
    if (!exists(path))
        return rows;
    sqlite3 *db = nullptr;
    // Opened read-only, so looking at the old file can neither change nor create it.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT * FROM ValTeble ORDER BY rowid", -1, &st, nullptr)
            == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                Row r;
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    // A Null arrives as a null pointer and is kept as an empty value, which
                    // insertRows turns back into Null.
                    const auto *v = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
                    r.fields.emplace_back(sqlite3_column_name(st, c), v ? v : "");
                }
                rows.push_back(r);
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rows;
}

void buildProblems(const std::string &out, const std::string &schema, const std::string &settings,
    const std::vector<std::string> &tables)
{
    const std::string tmp = out + ".new";
    // Removes what an interrupted run may have left, as its tables would clash with those of the
    // schema.
    std::remove(tmp.c_str());
    // Must be read before the rename at the end, which replaces the file holding these rows.
    auto settingsRows = keptSettings(out);
    if (settingsRows.empty())
        settingsRows = readRecords(settings);
    {
        // The inner block closes the database before the file is renamed. Schema and rows share
        // one transaction, so they arrive together or not at all.
        Db db(tmp);
        db.exec("BEGIN");
        db.exec(readFile(schema));
        insertRows(db, "ValTeble", settingsRows);
        for (const std::string &arg : tables) {
            const auto eq = arg.find('=');
            if (eq == std::string::npos)
                throw std::runtime_error("expected TABLE=FILE, got " + arg);
            insertRows(db, arg.substr(0, eq), readRecords(arg.substr(eq + 1)));
        }
        db.exec("COMMIT");
    }
    // OUT is touched only here; an error further up leaves the old file as it was.
    if (std::rename(tmp.c_str(), out.c_str()) != 0)
        throw std::runtime_error("cannot replace " + out);
}

void buildResults(const std::string &out, const std::string &schema, const std::string &player)
{
    // Success without doing anything: the exit code is 0, so a build script can run this command
    // each time.
    if (exists(out))
        return;
    const std::string tmp = out + ".new";
    std::remove(tmp.c_str());
    {
        Db db(tmp);
        db.exec("BEGIN");
        db.exec(readFile(schema));
        insertRows(db, "T_ﾌﾟﾚｲﾔｰ登録", readRecords(player));
        db.exec("COMMIT");
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0)
        throw std::runtime_error("cannot create " + out);
}

} // namespace

int main(int argc, char **argv)
{
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        // The command and three paths are required; any TABLE=FILE arguments follow from index 4.
        if (args.size() >= 4 && args[0] == "problems") {
            buildProblems(args[1], args[2], args[3], { args.begin() + 4, args.end() });
            return 0;
        }
        if (args.size() == 4 && args[0] == "results") {
            buildResults(args[1], args[2], args[3]);
            return 0;
        }
        std::cerr << "usage: nc_builddb problems OUT SCHEMA SETTINGS TABLE=FILE...\n"
                     "       nc_builddb results OUT SCHEMA PLAYER\n";
    } catch (const std::exception &e) {
        std::cerr << "nc_builddb: " << e.what() << "\n";
    }
    // Reached after the usage text and after an error alike, so both report failure to the caller.
    return 1;
}
