#pragma once
// A temporary program folder with fresh copies of the shipped databases, and a clean shared state.
#include "CommonMod.h"
#include "FrmOpen.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "ui/Clock.h"
#include "ui/Program.h"
#include "ui/Testing.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

inline void resetCommonState()
{
    using namespace CommonMod;
    CloseDatabases();
    ProDB.reset();
    SeisekiDB.reset();
    CrLf = ProFile = SeisekiFile = ProPath = HelpPath = SeisekiPath = RankQuery = QString();
    ProForm = {};
    ProName = {};
    ProNum = {};
    PrintNo = 0;
    StartTime = EndTime = 0;
    RndCount = 0;
    RndList.fill(0);
}

class ProgramFolder
{
public:
    enum Files { ProblemFile = 1, ResultsFile = 2, Both = 3 };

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
        resetCommonState();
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

// Fills the shared state as start-up does, without the opening animation; its messages are swallowed.
inline bool runSetUp()
{
    ui::testing::MsgBoxScript quiet;
    return ui::form<FrmOpen>()->OpenInitial();
}

// The names of the loaded windows, in load order.
inline QStringList loadedNames()
{
    QStringList names;
    for (const ui::Form *f : ui::Form::loadedForms())
        names << f->name();
    return names;
}
