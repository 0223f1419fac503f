#pragma once
// A temporary program folder with fresh copies of the shipped databases, and a clean shared state.
#include "StandIns.h"
#include "common/CommonMod.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "ui/Clock.h"
#include "ui/Program.h"
#include "ui/Testing.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class ProgramFolder
{
public:
    enum Files
    {
        ProblemFile = 1,
        ResultsFile = 2,
        Both = 3
    };

    explicit ProgramFolder(int files = Both)
    {
        if (files & ProblemFile)
            copyShipped(QStringLiteral("nerinchem.pro"));
        if (files & ResultsFile)
            copyShipped(QStringLiteral("seiseki.dat"));
        ui::setProgramDir(m_dir.path());
    }
    ~ProgramFolder()
    {
        ui::testing::destroyAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CommonMod::ResetState();
    }
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    QString dir() const { return m_dir.path(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Copies a shipped database into any folder (the results file of another location).
    static void copyShippedTo(const QString &name, const QString &destination)
    {
        QFile::remove(destination);
        QVERIFY(QFile::copy(QStringLiteral(NC_PROGRAM_DIR "/") + name, destination));
        QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Rewrites the settings row of this folder's problem file.
    void setSettings(const db::Variant &pathflag, const db::Variant &pathname)
    {
        auto pro = db::Database::open(path(QStringLiteral("nerinchem.pro")));
        auto rs = pro->openRecordset(QStringLiteral("ValTeble"));
        rs->moveFirst();
        rs->edit();
        rs->setField(QStringLiteral("pathflag"), pathflag);
        rs->setField(QStringLiteral("pathname"), pathname);
        rs->update();
        rs->close();
    }

    db::Variant setting(const QString &field) const
    {
        auto pro = db::Database::open(path(QStringLiteral("nerinchem.pro")));
        auto rs = pro->openRecordset(QStringLiteral("ValTeble"));
        rs->moveFirst();
        return rs->field(field);
    }

private:
    void copyShipped(const QString &name) { copyShippedTo(name, path(name)); }

    QTemporaryDir m_dir;
};

// The shared state as start-up leaves it with the shipped settings row: both databases of the
// program folder open.
inline bool openSharedState()
{
    using namespace CommonMod;
    CrLf = QStringLiteral("\r\n");
    ProFile = QStringLiteral("nerinchem.pro");
    SeisekiFile = QStringLiteral("seiseki.dat");
    HelpPath = AppDir() + QStringLiteral("nerinchem.hlp");
    ProPath = AppDir() + ProFile;
    SeisekiPath = AppDir() + SeisekiFile;
    try {
        ProDB = db::Database::open(ProPath);
        SeisekiDB = db::Database::open(SeisekiPath);
    } catch (const std::exception &e) {
        qWarning("%s", e.what());
        return false;
    }
    return true;
}

// Leaving a unit shows a stand-in menu screen named like the real one.
inline void standInMenu()
{
    CommonMod::MenuForm = []() -> ui::Form * {
        for (ui::Form *f : ui::Form::loadedForms()) {
            if (f->name() == QLatin1String("FrmMain"))
                return f;
        }
        return new StandIn(QStringLiteral("FrmMain"));
    };
}
