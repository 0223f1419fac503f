// The engine's routines: jobs on report definitions, their tables' locations and their previews.
#include "Crpe32Api.h"
#include "PreviewWindow.h"
#include "Report.h"
#include "db/Database.h"
#include "db/Recordset.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>

#include <cstring>
#include <exception>
#include <map>

namespace {

struct Output
{
    QString title;
    QRect place;
};

// The output stays empty until PEOutputToWindow() sets it, and PEStartPrintJob() refuses a job
// without one.
struct Job
{
    QString reportPath;
    report::Definition def;
    std::optional<Output> output;
};

// opened counts the PEOpenEngine() calls not yet matched by a close. lastJob starts at 0, so the
// first job gets 1 and 0 is free to mean failure.
struct Engine
{
    int opened = 0;
    std::map<int16_t, Job> jobs;
    int16_t lastJob = 0;
};

Engine &engine()
{
    static Engine e;
    return e;
}

// The pointer stays valid while other jobs come and go, since std::map does not move its entries;
// closing this job or the engine ends it.
Job *jobOf(int16_t number)
{
    const auto it = engine().jobs.find(number);
    return it == engine().jobs.end() ? nullptr : &it->second;
}

// Tables count from 0. The pointer leads into the job's own definition, so a location set through
// it holds for that job alone.
report::Table *tableOf(int16_t job, int16_t n)
{
    Job *j = jobOf(job);
    if (!j || n < 0 || n >= j->def.tables.size())
        return nullptr;
    return &j->def.tables[n];
}

// Clearing the whole field first and copying at most width - 1 bytes keeps a NUL at the end: a
// 64-byte field takes 63 bytes of text, and the rest is cut off.
void copyText(char *field, size_t width, const QByteArray &text)
{
    std::memset(field, 0, width);
    std::memcpy(field, text.constData(), std::min(width - 1, size_t(text.size())));
}

// Reads from the location the table has at this moment, so a path set by PESetNthTableLocation()
// takes effect here. Failures leave as exceptions, for PEStartPrintJob() to catch.
std::vector<report::Row> readRows(const report::Definition &def)
{
    const report::Table &table = def.tables.at(def.rowsTable);
    auto database = db::Database::openReadOnly(table.location);
    auto rs = database->openRecordset(table.name, db::RecordsetType::Dynaset);
    std::vector<report::Row> rows;
    for (; !rs->eof(); rs->moveNext()) {
        report::Row row;
        for (const report::Column &c : def.columns)
            row << rs->field(c.field).toString();
        // The title value travels as one extra cell after the columns, so a row has one cell more
        // than the definition has columns.
        row << rs->field(def.titleField).toString();
        rows.push_back(std::move(row));
    }
    return rows;
}

// Shown while a modal dialog of the program is up (the usual case: the print dialog starts the
// job), the preview is made its transient so that it takes input; it is no child, so it outlives
// it.
void showPreview(report::PreviewWindow *preview, const Output &output)
{
    preview->setWindowTitle(output.title);
    preview->setGeometry(output.place);
    // Forces the native window into being; until then windowHandle() is null and no transient
    // parent could be set before showing.
    preview->winId();
    if (QWindow *modal = QGuiApplication::modalWindow())
        preview->windowHandle()->setTransientParent(modal);
    preview->show();
}

} // namespace

extern "C" {

int16_t PEOpenEngine(void)
{
    // Previews are widgets, so a plain QCoreApplication or QGuiApplication will not do; with no
    // application at all the cast gives null as well.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return 0;
    ++engine().opened;
    return 1;
}

void PECloseEngine(void)
{
    Engine &e = engine();
    // Only the close that matches the first open drops the jobs. Surplus calls do nothing and
    // cannot push the count below 0.
    if (e.opened > 0 && --e.opened == 0)
        e.jobs.clear();
}

// A report that fails to load uses up no number. After 32767 counting starts again at 1 and skips
// numbers still in use, so 0 and negative numbers are never handed out.
int16_t PEOpenPrintJob(const char *reportFilePath)
{
    Engine &e = engine();
    if (e.opened == 0 || !reportFilePath)
        return 0;
    const QString path = QString::fromUtf8(reportFilePath);
    auto def = report::Definition::load(path);
    if (!def)
        return 0;
    // Numbers run on from the last one, so a closed job's number names nothing for a long while.
    do
        e.lastJob = int16_t(e.lastJob == INT16_MAX ? 1 : e.lastJob + 1);
    while (e.jobs.count(e.lastJob));
    e.jobs[e.lastJob] = Job { path, std::move(*def), std::nullopt };
    return e.lastJob;
}

int16_t PEClosePrintJob(int16_t printJob)
{
    return engine().jobs.erase(printJob) ? 1 : 0;
}

int16_t PEGetNthTableType(int16_t printJob, int16_t tableN, PETableType *tableType)
{
    // The caller must set StructSize beforehand; a record of another size is refused before
    // anything is written to it.
    if (!tableOf(printJob, tableN) || !tableType || tableType->StructSize != PE_SIZEOF_TABLE_TYPE)
        return 0;
    copyText(tableType->DLLName, sizeof tableType->DLLName, "crpe32-sqlite");
    copyText(tableType->DescriptiveName, sizeof tableType->DescriptiveName,
        "SQLite database file: table or stored query");
    tableType->DBType = PE_DT_SQLITE;
    return 1;
}

int16_t PEHasSavedData(int16_t printJob, int32_t *hasSavedData)
{
    const Job *j = jobOf(printJob);
    if (!j || !hasSavedData)
        return 0;
    *hasSavedData = j->def.savedRows ? 1 : 0;
    return 1;
}

int16_t PEDiscardSavedData(int16_t printJob)
{
    Job *j = jobOf(printJob);
    if (!j)
        return 0;
    // An empty savedRows is what sends PEStartPrintJob() to readRows(). Discarding twice succeeds
    // both times.
    j->def.savedRows.reset();
    return 1;
}

int16_t PEGetNthTableLocation(int16_t printJob, int16_t tableN, PETableLocation *location)
{
    const report::Table *t = tableOf(printJob, tableN);
    if (!t || !location || location->StructSize != PE_SIZEOF_TABLE_LOCATION)
        return 0;
    const QByteArray path = t->location.toUtf8();
    // A path that is too long is refused, not cut, because a shortened path would name another
    // file. The limit is 255 bytes of UTF-8 plus the NUL, and a Japanese character usually takes
    // three bytes.
    if (path.size() >= int(sizeof location->Location))
        return 0;
    copyText(location->Location, sizeof location->Location, path);
    return 1;
}

int16_t PESetNthTableLocation(int16_t printJob, int16_t tableN, const PETableLocation *location)
{
    report::Table *t = tableOf(printJob, tableN);
    if (!t || !location || location->StructSize != PE_SIZEOF_TABLE_LOCATION)
        return 0;
    // The search stops at the end of the field, so text without a NUL is never read past it. A NUL
    // in the first byte means an empty path, which is refused too. The file itself is not opened
    // until readRows().
    const void *end = std::memchr(location->Location, 0, sizeof location->Location);
    if (!end || end == location->Location)
        return 0;
    t->location = QString::fromUtf8(location->Location);
    return 1;
}

int16_t PEOutputToWindow(int16_t printJob, const char *title, int32_t left, int32_t top,
    int32_t width, int32_t height, uint32_t style, uintptr_t parentWindow)
{
    Job *j = jobOf(printJob);
    // The only style accepted is 0. A later call replaces the title and place set before.
    if (!j || !title || width <= 0 || height <= 0 || style != 0 || parentWindow != 0)
        return 0;
    j->output = Output { QString::fromUtf8(title), QRect(left, top, width, height) };
    return 1;
}

int16_t PEStartPrintJob(int16_t printJob, int16_t waitUntilDone)
{
    Job *j = jobOf(printJob);
    if (!j || !j->output)
        return 0;
    (void)waitUntilDone; // the job always runs to its end before the call returns
    // Exceptions derived from std::exception must not cross the C interface, so a database that
    // cannot be read becomes the result 0.
    try {
        // Saved rows are copied, not moved, so the same job can be started again.
        std::vector<report::Row> rows = j->def.savedRows ? *j->def.savedRows : readRows(j->def);
        // Nothing here owns the preview: it deletes itself when closed and so can outlive its job.
        // The report's folder becomes the suggested place for PDF files.
        auto *preview = new report::PreviewWindow(
            report::Pages(j->def, std::move(rows)), QFileInfo(j->reportPath).absolutePath());
        showPreview(preview, *j->output);
        return 1;
    } catch (const std::exception &) {
        return 0;
    }
}

} // extern "C"
