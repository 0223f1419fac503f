// Start-up: the opening window, the set-up of the shared state and the hand-over.
#include "ReadOnlyPath.h"
#include "StartUp.h"
#include "app/FrmInit.h"
#include "app/FrmMain.h"
#include "app/FrmOpen.h"
#include "ui/FXLabel.h"
#include "ui/Widgets.h"

#include <QLabel>

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace CommonMod;
using ui::testing::EndRecorder;
using ui::testing::FakeClock;
using ui::testing::ModalScript;
using ui::testing::MsgBoxScript;

namespace {
// Both texts are compared whole in aMissingFileGetsItsWarning, so the \r\n between the two
// sentences belongs to what the box must show.
const QString kNoProblemFile = QStringLiteral("問題ファイルが見つかりません。\r\n強制終了します！");
const QString kNoResultsFile
    = QStringLiteral("成績ファイルが見つかりません。\r\n初期設定をして下さい！");

// Steps the clock in timer ticks until the opening window is gone; returns the milliseconds taken.
int runOpening(FakeClock &clock, int limitMs = 10000)
{
    ui::form<FrmOpen>()->Show();
    int elapsed = 0;
    // The limit keeps a window that stays open from hanging the run. It is checked before each
    // step, so such a window gives 67 steps and a result of 10050, not 10000.
    while (ui::loadedForm<FrmOpen>() && elapsed < limitMs) {
        clock.step(150);
        elapsed += 150;
    }
    return elapsed;
}
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    // QtTest pairs a slot ending in _data with the slot of the same name: the first fills a table,
    // and the second runs once for each row. Renaming one means renaming the other.
    void bothFilesGiveTheMenuAfterAboutFourSeconds_data();
    void bothFilesGiveTheMenuAfterAboutFourSeconds();
    void titleCyclesTheFirePictures();
    void resultsFileLocation_data();
    void resultsFileLocation();
    void unreadableProblemFileShowsSettingsDialogAlone();
    void sharedStateIsFilled();
    void aMissingFileGetsItsWarning_data();
    void aMissingFileGetsItsWarning();
    void resultsFileThatCannotBeWrittenFailsTheSetUp();
    void readOnlyProgramFolderStarts();
    void startsWhileAnotherCopySaves();
    void workFilesOfAKilledCompactionGo();
};

void TestStartup::bothFilesGiveTheMenuAfterAboutFourSeconds_data()
{
    QTest::addColumn<QTime>("start");
    QTest::newRow("morning") << QTime(10, 0, 0);
    QTest::newRow("half second rounds") << QTime(10, 0, 0, 500);
    // Midnight comes 2.2 seconds after this start, while the window is still open. The time of day
    // then falls back to zero, and the wait must still end on time.
    QTest::newRow("just before midnight") << QTime(23, 59, 57, 800);
}

void TestStartup::bothFilesGiveTheMenuAfterAboutFourSeconds()
{
    QFETCH(QTime, start);
    ProgramFolder folder;
    FakeClock clock(QDateTime(QDate(2026, 12, 20), start));
    MsgBoxScript boxes;
    const int ms = runOpening(clock);
    // Time passes in steps of 150 ms, so the values that can pass run from 3600 (24 ticks) to 4650
    // (31 ticks).
    QVERIFY2(ms >= 3500 && ms <= 4650, qPrintable(QString::number(ms)));
    QCOMPARE(loadedNames(), QStringList { QStringLiteral("FrmMain") });
    QCOMPARE(boxes.count(), 0);
    QVERIFY(ProDB && SeisekiDB);
}

void TestStartup::titleCyclesTheFirePictures()
{
    ProgramFolder folder;
    FakeClock clock;
    auto *open = ui::form<FrmOpen>();
    open->Show();
    QVERIFY(open->FXLabel1->isVisible());
    QCOMPARE(open->FXLabel1->caption(), QStringLiteral("ルクサ"));
    QCOMPARE(open->FXLabel1->color1(), ui::rgb(255, 0, 255));
    QCOMPARE(open->FXLabel1->color2(), ui::rgb(255, 0, 0));
    // Six ticks over four pictures give the frames 0, 1, 2, 3, 0, 1, so the return to the first
    // picture is checked too. They take 900 ms, well short of the time at which the window closes.
    for (int tick = 0; tick < 6; ++tick) {
        clock.step(150);
        const int frame = tick % 4;
        // The pictures are compared as images, by their pixels, because QPixmap offers no
        // comparison of content.
        QCOMPARE(open->FXLabel1->picture().toImage(), open->fire[frame]->pixmap().toImage());
    }
    QCOMPARE(ui::pointer(open), ui::Pointer::Normal);
}

void TestStartup::resultsFileLocation_data()
{
    QTest::addColumn<int>("pathflag");
    QTest::addColumn<QString>(
        "pathnameSuffix"); // appended to the other folder; "-" = a nonsense folder
    QTest::addColumn<bool>("inOtherFolder");
    QTest::newRow("flag 1 without trailing slash") << 1 << "" << true;
    QTest::newRow("flag 1 with trailing slash") << 1 << "/" << true;
    // The blanks are part of the stored folder name, but the expected path has none: they have to
    // be trimmed before the file name is added.
    QTest::newRow("flag 1 with blanks around") << 1 << "  " << true;
    QTest::newRow("flag 0 ignores the folder") << 0 << "/" << false;
    // Only the value 1 selects the other folder. The stored folder name is a usable one here as
    // well, so the flag alone decides.
    QTest::newRow("flag 2 counts as program folder") << 2 << "" << false;
}

void TestStartup::resultsFileLocation()
{
    QFETCH(int, pathflag);
    QFETCH(QString, pathnameSuffix);
    QFETCH(bool, inOtherFolder);
    ProgramFolder folder;
    QTemporaryDir other;
    // The results file now lies in both folders, so opening it proves nothing about the choice.
    // The test tells the two apart by SeisekiPath and by the path of the open database.
    ProgramFolder::copyShippedTo(
        QStringLiteral("seiseki.dat"), other.filePath(QStringLiteral("seiseki.dat")));
    folder.setSettings(db::Variant::integer(qint16(pathflag)), other.path() + pathnameSuffix);
    FakeClock clock;
    MsgBoxScript boxes;
    runOpening(clock);
    const QString expected = inOtherFolder ? other.path() + QStringLiteral("/seiseki.dat")
                                           : folder.dir() + QStringLiteral("/seiseki.dat");
    QCOMPARE(SeisekiPath, expected);
    QVERIFY(SeisekiDB);
    QCOMPARE(SeisekiDB->path(), expected);
    QCOMPARE(boxes.count(), 0);
}

void TestStartup::unreadableProblemFileShowsSettingsDialogAlone()
{
    ProgramFolder folder(ProgramFolder::ResultsFile);
    {
        // The inner block closes the file before the opening runs, so the text is on disk by then.
        // The file exists and therefore gets past the check for a missing one; it is the opening
        // as a database that fails.
        QFile junk(folder.path(QStringLiteral("nerinchem.pro")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(
            "this is not a database, only some text that fills more than one page of bytes.\n");
    }
    FakeClock clock;
    MsgBoxScript boxes;
    EndRecorder end;
    ModalScript modal;
    QStringList windowsDuringDialog;
    // The list is taken while the dialog is up and before it is unloaded. It must hold FrmInit
    // alone, which shows that the opening window has gone by then and the menu has not come.
    modal.then([&](ui::Form *f) {
        windowsDuringDialog = loadedNames();
        f->Unload();
    });
    runOpening(clock);
    QVERIFY(boxes.count() >= 1);
    QCOMPARE(boxes.shown().first().style, 0);
    QCOMPARE(boxes.shown().first().title, QStringLiteral("Nerinミレア"));
    QVERIFY(!boxes.shown().first().text.isEmpty());
    QCOMPARE(modal.shown(), QStringList { QStringLiteral("FrmInit") });
    QCOMPARE(windowsDuringDialog, QStringList { QStringLiteral("FrmInit") });
    QCOMPARE(end.count(), 1);
    QVERIFY(!ui::loadedForm<FrmMain>());
}

void TestStartup::sharedStateIsFilled()
{
    ProgramFolder folder;
    FakeClock clock;
    MsgBoxScript boxes;
    runOpening(clock);
    const QString app = folder.dir() + QLatin1Char('/');
    QCOMPARE(CrLf, QStringLiteral("\r\n"));
    QCOMPARE(ProFile, QStringLiteral("nerinchem.pro"));
    QCOMPARE(SeisekiFile, QStringLiteral("seiseki.dat"));
    QCOMPARE(ProPath, app + QStringLiteral("nerinchem.pro"));
    QCOMPARE(HelpPath, app + QStringLiteral("nerinchem.hlp"));
    // The step to the parent folder stays in the text as "/../". The comparison is by characters,
    // so a tidied path to the same folder would not match.
    QCOMPARE(ui::form<FrmOpen>()->MediaDir(), folder.dir() + QStringLiteral("/../Media/"));
}

// Without the problem file the program ends; without the results file it goes on to the menu. A
// folder of the file's name is no file.
void TestStartup::aMissingFileGetsItsWarning_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("asFolder");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("ends");
    QTest::newRow("problem file missing") << "nerinchem.pro" << false << kNoProblemFile << true;
    QTest::newRow("results file missing") << "seiseki.dat" << false << kNoResultsFile << false;
    QTest::newRow("problem file a folder") << "nerinchem.pro" << true << kNoProblemFile << true;
    QTest::newRow("results file a folder") << "seiseki.dat" << true << kNoResultsFile << false;
}

void TestStartup::aMissingFileGetsItsWarning()
{
    QFETCH(QString, name);
    QFETCH(bool, asFolder);
    QFETCH(QString, message);
    QFETCH(bool, ends);
    ProgramFolder folder;
    // Removal has to succeed before the folder can be made, as a file and a folder cannot share
    // one name.
    QVERIFY(QFile::remove(folder.path(name)));
    if (asFolder)
        QVERIFY(QDir(folder.dir()).mkdir(name));
    FakeClock clock;
    MsgBoxScript boxes;
    EndRecorder end;
    ModalScript modal;
    runOpening(clock);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, message);
    QCOMPARE(boxes.last().style, 48);
    QCOMPARE(boxes.last().title, QStringLiteral("エラーメッセージ"));
    QCOMPARE(end.count(), ends ? 1 : 0);
    // A missing file brings only the warning. The settings dialog belongs to files that are there
    // but cannot be opened.
    QVERIFY(modal.shown().isEmpty());
    QCOMPARE(ui::loadedForm<FrmMain>() != nullptr, !ends);
    if (!ends)
        QCOMPARE(loadedNames(), QStringList { QStringLiteral("FrmMain") });
    // This holds in all four rows. Where the problem file is at fault the results file is present,
    // yet it is not left open.
    QVERIFY(!SeisekiDB);
}

void TestStartup::resultsFileThatCannotBeWrittenFailsTheSetUp()
{
    ProgramFolder folder;
    ReadOnlyPath readOnly(folder.path(QStringLiteral("seiseki.dat")));
    // File permissions do not bind every user, an administrator for example. The test then has
    // nothing to show and is skipped instead of failing.
    if (!readOnly.ok())
        QSKIP("this user can write the file all the same");
    FakeClock clock;
    MsgBoxScript boxes;
    EndRecorder end;
    ModalScript modal;
    modal.then([](ui::Form *f) { f->Unload(); });
    runOpening(clock);
    // A results file that is present but locked against writing is treated differently from a
    // missing one: the box has style 0 instead of 48, the settings dialog follows, and the program
    // ends instead of going on to the menu.
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().style, 0);
    QCOMPARE(boxes.last().title, QStringLiteral("Nerinミレア"));
    QVERIFY2(boxes.last().text.contains(folder.path(QStringLiteral("seiseki.dat"))),
        qPrintable(boxes.last().text));
    // Japanese alone: no text of the engine's after it.
    QCOMPARE(boxes.last().text,
        QStringLiteral("ファイル '%1' を開けません。書き込みが許可されていません。")
            .arg(folder.path(QStringLiteral("seiseki.dat"))));
    QVERIFY(!SeisekiDB);
    QCOMPARE(modal.shown(), QStringList { QStringLiteral("FrmInit") });
    QCOMPARE(end.count(), 1);
}

void TestStartup::readOnlyProgramFolderStarts()
{
    ProgramFolder folder(ProgramFolder::ProblemFile);
    QTemporaryDir elsewhere;
    ProgramFolder::copyShippedTo(
        QStringLiteral("seiseki.dat"), elsewhere.filePath(QStringLiteral("seiseki.dat")));
    // The settings are stored before the bytes are read and before the folder is made read-only,
    // so anything written here already counts as part of the earlier state.
    folder.setSettings(db::Variant::integer(1), elsewhere.path());
    const QByteArray before = [&] {
        QFile file(folder.path(QStringLiteral("nerinchem.pro")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Declared after the folder, this object is destroyed first, while the folder still exists.
    ReadOnlyPath readOnly(folder.dir());
    if (!readOnly.ok())
        QSKIP("this user can write the folder all the same");
    FakeClock clock;
    MsgBoxScript boxes;
    runOpening(clock);
    QCOMPARE(boxes.count(), 0);
    QVERIFY(SeisekiDB);
    QCOMPARE(loadedNames(), QStringList { QStringLiteral("FrmMain") });
    QFile file(folder.path(QStringLiteral("nerinchem.pro")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Equal bytes show that starting up wrote nothing to the problem file. Had the first read
    // failed, the empty array would not match here.
    QCOMPARE(file.readAll(), before);
}

void TestStartup::startsWhileAnotherCopySaves()
{
    // Another copy holds the results file's write lock: opening it waits for nothing.
    ProgramFolder folder;
    auto other = db::Database::open(folder.path(QStringLiteral("seiseki.dat")));
    other->setBusyTimeout(0);
    other->beginTrans();
    FakeClock clock;
    MsgBoxScript boxes;
    runOpening(clock);
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(loadedNames(), QStringList { QStringLiteral("FrmMain") });
    QVERIFY(SeisekiDB);
    // The transaction stays open until the checks are done. Ended any sooner, it would no longer
    // show that the opening gets by without the lock.
    other->rollback();
}

void TestStartup::workFilesOfAKilledCompactionGo()
{
    ProgramFolder folder;
    const QStringList work = { folder.path(QStringLiteral("seiseki.dat.part")),
        folder.path(QStringLiteral("s_bak.mdb.part")),
        folder.path(QStringLiteral("s_bak.mdb.part-journal")) };
    for (const QString &name : work) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("left by a killed compaction");
    }
    FakeClock clock;
    MsgBoxScript boxes;
    runOpening(clock);
    QCOMPARE(boxes.count(), 0);
    // The first work file differs from the results file only by its ".part" ending. The clearing
    // must take the one and leave the other usable.
    QVERIFY(SeisekiDB);
    for (const QString &name : work)
        QVERIFY2(!QFileInfo::exists(name), qPrintable(name));
}

// The macro supplies main() with the application object that widgets need. The .moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
