// Compacting the results file: its content kept, faults and kills at every step, recovery.
#include "ProgramFolder.h"
#include "ResultsContent.h"
#include "db/Error.h"
#include "results/Maintenance.h"
#include "results/ResultsFile.h"
#include "results/ResultsStore.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QtTest>

#include <memory>

using namespace CommonMod;
using results::CompactStep;
using ui::testing::MsgBoxScript;

// Lets the enum travel through the test data columns, which store values as QVariant. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(CompactStep)

namespace {

const QString kDone = QStringLiteral("最適化が完了しました。");
// Thrown by the step hook and expected back unaltered in the message box.
const QString kFault = QStringLiteral("テスト用の障害です。");

// A file that is missing or cannot be opened gives an empty array, the same as an empty file.
// Where that difference matters, the tests check existence as well.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed check returns from this helper, not from the calling test. The file is closed on
// return, so its bytes can be read back straight away.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Clears the step hook when the test ends, however it ends.
struct HookGuard
{
    // A failing QCOMPARE leaves the test by an early return, and the destructor still runs then.
    // Otherwise the hook would act in the following tests too.
    ~HookGuard() { results::setCompactStepHook({}); }
};

} // namespace

// Each test starts with the content recorded in m_content, disturbs a compaction in one way and
// checks that nothing was lost. The steps run in the order close, check, remove the leftover,
// copy, replace, remove the copy, reopen. Most tests end with an undisturbed compaction, because a
// failed or killed one must leave a state from which the next can finish.
class TestCompaction : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void answeringNoChangesNothing();
    void keepsEverythingAndReopens();
    void resultsFileOnAnotherFileSystem();
    void anotherCopyOfTheProgramCannotWriteIntoTheOldFile();
    void refusedWhileAnotherCopyHasItOpen_data();
    void refusedWhileAnotherCopyHasItOpen();
    void noCopyOpensItWhileItIsReplaced();
    void workFilesOfAKilledCompactionGoAtTheNextOpening();
    void soundLeftoverCopyIsReplaced();
    void leftoversOfAnInterruptedWriteAreReplaced();
    void faultAtEachStep_data();
    void faultAtEachStep();
    void leftoverThatCannotBeDeleted();
    void killedAtEachStep_data();
    void killedAtEachStep();
    void restoresFromLeftoverCopy_data();
    void restoresFromLeftoverCopy();
    void stopsWhenNothingCanBeTrusted_data();
    void stopsWhenNothingCanBeTrusted();

private:
    // The copy belongs to the program folder, not to the folder of the results file; the two
    // differ in resultsFileOnAnotherFileSystem.
    QString copyPath() const { return m_folder->path(QStringLiteral("s_bak.mdb")); }
    // Compacts, answering Yes, and checks that it reported completion.
    void compactAndExpectDone();
    void expectWholeAndReopened();

    std::unique_ptr<ProgramFolder> m_folder;
    // The expected content as text. A test that adds rows itself has to read it again before
    // compacting.
    QStringList m_content;
};

// Of 40 rows for each of the five units 20 remain, which gives the 100 result lines counted at the
// end; the other two are the player row and the saved query.
void TestCompaction::init()
{
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(openSharedState());
    addResults(*SeisekiDB, 40);
    // Deleted rows leave free pages for the compaction to drop.
    SeisekiDB->executeSql(QStringLiteral("DELETE FROM \"T_成績記録\" WHERE \"番\" > 20"));
    SeisekiDB->executeSql(QStringLiteral("UPDATE \"T_ﾌﾟﾚｲﾔｰ登録\" SET \"氏名\" = '山田花子'"));
    // A saved query is part of the content to be kept; keepsEverythingAndReopens also runs it
    // after the compaction.
    SeisekiDB->createQueryDef(QStringLiteral("Q_成績の印刷"),
        QStringLiteral(
            "SELECT [年], [組], [番], [氏名], [得点] FROM [T_成績記録] WHERE [ProNo] = 32"));
    m_content = resultsContent(*SeisekiDB);
    QCOMPARE(m_content.size(), 100 + 1 + 1);
}

void TestCompaction::cleanup()
{
    m_folder.reset();
}

// Looks at the last box alone, so it also fits runs that report something else first. A failed
// check here marks the test as failed but does not stop the caller.
void TestCompaction::compactAndExpectDone()
{
    MsgBoxScript boxes;
    Seiseki_compact();
    QCOMPARE(boxes.last().text, kDone);
    QCOMPARE(boxes.last().style, 64);
    QCOMPARE(boxes.last().title, QStringLiteral("確認メッセージ"));
}

// Describes the state after success: the database is open again at the same path with the same
// content, and no copy remains. The pointer is checked first because the next lines dereference
// it.
void TestCompaction::expectWholeAndReopened()
{
    QVERIFY(SeisekiDB);
    QCOMPARE(SeisekiDB->path(), SeisekiPath);
    QCOMPARE(resultsContent(*SeisekiDB), m_content);
    QVERIFY(!QFileInfo::exists(copyPath()));
    // No work file of an interrupted write is left behind.
    for (const QString &folder : { QFileInfo(SeisekiPath).absolutePath(), m_folder->dir() })
        QCOMPARE(
            QDir(folder).entryList({ QStringLiteral("*.part*") }, QDir::Files), QStringList {});
}

// The question comes before the first step, so after a No the database is still open and the file
// is the same byte for byte.
void TestCompaction::answeringNoChangesNothing()
{
    const QByteArray before = bytesOf(SeisekiPath);
    MsgBoxScript boxes;
    boxes.answer(ui::vbNo);
    Seiseki_compact();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text,
        QStringLiteral("成績データファイルを最適化します。\r\nよろしいですか？"));
    QCOMPARE(boxes.last().style, 36);
    QCOMPARE(boxes.last().title, QStringLiteral("確認ウィンドウ"));
    QVERIFY(SeisekiDB && SeisekiDB->isOpen());
    QCOMPARE(bytesOf(SeisekiPath), before);
    QVERIFY(!QFileInfo::exists(copyPath()));
}

void TestCompaction::keepsEverythingAndReopens()
{
    // Taken while the file still holds the free pages of the deleted rows; dropping them is what
    // makes it smaller afterwards.
    const qint64 before = QFileInfo(SeisekiPath).size();
    MsgBoxScript boxes;
    Seiseki_compact();
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.last().text, kDone);
    QCOMPARE(boxes.last().title, QStringLiteral("確認メッセージ"));
    expectWholeAndReopened();
    QVERIFY(QFileInfo(SeisekiPath).size() < before);

    // Saving and ranking work on the reopened file; the print query still reads it.
    ui::Form form(QStringLiteral("FrmPro31"));
    auto *scor = new QLabel(QStringLiteral("7"), &form);
    scor->setObjectName(QStringLiteral("Scor"));
    boxes.clear();
    Seiseki_save(&form, 31, QStringLiteral("物質の三態"));
    QCOMPARE(boxes.last().text, QStringLiteral("成績の保存が完了しました。"));
    Rank_set(31);
    Rank_DQ(31);
    // The script was cleared before saving, so the single box is the save message; ranking adds
    // none.
    QCOMPARE(boxes.count(), 1);
    auto best = SeisekiDB->openRecordset(RankQuery);
    // The newly saved 7 points do not displace the best result of 99.
    QCOMPARE(best->field(QStringLiteral("得点")).toInteger(), 99);
    auto printed = SeisekiDB->openRecordset(QStringLiteral("Q_成績の印刷"));
    printed->moveLast();
    // These are the 20 rows left for unit 32; the save above went to unit 31.
    QCOMPARE(printed->recordCount(), 20);
}

// A plain rename cannot cross file systems, so the compaction must still replace the results file
// when the program folder lies on another one.
void TestCompaction::resultsFileOnAnotherFileSystem()
{
    QTemporaryDir elsewhere(QStringLiteral("/dev/shm/nc-XXXXXX"));
    if (!elsewhere.isValid())
        QSKIP("no second file system to place the results file on");
    SeisekiDB->close();
    const QString moved = elsewhere.filePath(QStringLiteral("seiseki.dat"));
    // QFile::rename copies and then removes the source where the system cannot rename across file
    // systems. The database is closed first so that the whole file moves.
    QVERIFY(QFile::rename(SeisekiPath, moved));
    SeisekiPath = moved;
    SeisekiDB = db::Database::open(SeisekiPath);
    compactAndExpectDone();
    expectWholeAndReopened();
    // The compacted file must not turn up at the old place in the program folder; SeisekiPath
    // alone decides where it goes.
    QVERIFY(!QFileInfo::exists(m_folder->path(QStringLiteral("seiseki.dat"))));
}

void TestCompaction::anotherCopyOfTheProgramCannotWriteIntoTheOldFile()
{
    // A second copy of the program holding the results file open while it is compacted: its
    // next save fails visibly instead of going into the replaced file, and the rest is kept.
    auto other = db::Database::open(SeisekiPath);
    compactAndExpectDone();
    bool refused = false;
    try {
        other->executeSql(QStringLiteral(
            "INSERT INTO \"T_成績記録\" (ProNo, \"氏名\", \"得点\") VALUES (31, 'x', 1)"));
    } catch (const db::Error &) {
        refused = true;
    }
    QVERIFY(refused);
    expectWholeAndReopened();
}

void TestCompaction::refusedWhileAnotherCopyHasItOpen_data()
{
    QTest::addColumn<bool>("leftover"); // a sound leftover copy is there before the start
    QTest::newRow("no leftover copy") << false;
    QTest::newRow("a sound leftover copy") << true;
}

void TestCompaction::refusedWhileAnotherCopyHasItOpen()
{
    // Another copy of the program, started or set up while this one runs, holds the file open.
    QFETCH(bool, leftover);
    if (leftover)
        ProgramFolder::copyShippedTo(QStringLiteral("seiseki.dat"), copyPath());
    // This way of opening holds the shared use lock, which keeps the compaction from getting
    // exclusive use of the file.
    auto other = results::openResultsFile(SeisekiPath, db::Access::Write);
    const QByteArray before = bytesOf(SeisekiPath);
    {
        MsgBoxScript boxes;
        Seiseki_compact();
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text,
            QStringLiteral("ほかのコンピューターまたはプログラムがこの成績データファイルを使用中"
                           "のため、最適化できません。\r\nほかで成績ファイルを閉じてから、もう一度"
                           "実行して下さい。"));
        QCOMPARE(boxes.last().style, 0);
    }
    // Failed at the copy step: the results file unchanged, no usable copy, and the other copy
    // goes on saving into it.
    QCOMPARE(bytesOf(SeisekiPath), before);
    // This holds for both data rows: a leftover copy is removed one step before the copying that
    // is refused.
    QVERIFY(!QFileInfo::exists(copyPath()));
    // The results file was closed in the first step and is not reopened after a failure.
    QVERIFY(!SeisekiDB);
    other->executeSql(QStringLiteral(
        "INSERT INTO \"T_成績記録\" (ProNo, \"氏名\", \"得点\") VALUES (31, '後の保存', 1)"));
    // Read before the other handle goes, so that the row just saved is part of what the next
    // compaction must keep.
    m_content = resultsContent(*other);
    // Gives up the use lock; with it still held the compaction below would be refused again.
    other.reset();

    SeisekiDB = db::Database::open(SeisekiPath);
    compactAndExpectDone();
    expectWholeAndReopened();
}

void TestCompaction::noCopyOpensItWhileItIsReplaced()
{
    // Declared outside the block because the hook refers to it: the guard removes the hook while
    // the counter still exists.
    int refused = 0;
    {
        HookGuard guard;
        // Tries to open the file at two steps, replacing it and removing the copy, so two refusals
        // are expected. The error is caught inside the hook, as one that escaped would count as a
        // failure of the compaction itself.
        results::setCompactStepHook([&refused](CompactStep s) {
            if (s != CompactStep::ReplaceResults && s != CompactStep::RemoveCopy)
                return;
            try {
                db::UseLock::shared(SeisekiPath, 50);
            } catch (const db::Error &e) {
                if (e.number() == db::err::FileInUse)
                    ++refused;
            }
        });
        compactAndExpectDone();
    }
    QCOMPARE(refused, 2);
    // Reopened under its use lock: others open it, nobody compacts it under this copy.
    QVERIFY(db::UseLock::shared(SeisekiPath, 0).holds());
    bool keptOut = false;
    try {
        db::UseLock::exclusive(SeisekiPath);
    } catch (const db::Error &e) {
        keptOut = e.number() == db::err::FileInUse;
    }
    QVERIFY(keptOut);
    expectWholeAndReopened();
}

void TestCompaction::workFilesOfAKilledCompactionGoAtTheNextOpening()
{
    const QStringList work = { SeisekiPath + QStringLiteral(".part"),
        copyPath() + QStringLiteral(".part"), copyPath() + QStringLiteral(".part-journal") };
    // Releases this program's own lock, so that the opening at the end of the test can be the
    // first and sole one.
    SeisekiDB->close();
    SeisekiDB.reset();
    // While another copy has the file open, that copy may be the one compacting: they stay.
    {
        auto other = results::openResultsFile(SeisekiPath, db::Access::Write);
        for (const QString &file : work)
            writeFile(file, "left by a killed compaction");
        // A second opening beside the other copy must leave the work files alone.
        SeisekiDB = results::openResultsFile(SeisekiPath, db::Access::Write);
        for (const QString &file : work)
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        // With this handle gone, and the other one at the end of the block, nobody uses the file.
        // The next opening can then tell that the work files belong to no running compaction.
        SeisekiDB.reset();
    }
    SeisekiDB = results::openResultsFile(SeisekiPath, db::Access::Write);
    for (const QString &file : work)
        QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
    QCOMPARE(resultsContent(*SeisekiDB), m_content);
}

// If the leftover's content were taken over instead of being discarded, the comparison with
// m_content would fail.
void TestCompaction::soundLeftoverCopyIsReplaced()
{
    // A whole copy of older results: the results file is sound, so the copy is not needed.
    ProgramFolder::copyShippedTo(QStringLiteral("seiseki.dat"), copyPath());
    compactAndExpectDone();
    expectWholeAndReopened();
}

// The journal counts as well, since SQLite looks for one beside a database it opens and could
// apply it to the new file of that name.
void TestCompaction::leftoversOfAnInterruptedWriteAreReplaced()
{
    writeFile(copyPath() + QStringLiteral(".part"), "half a copy");
    writeFile(copyPath() + QStringLiteral(".part-journal"), "its journal");
    writeFile(SeisekiPath + QStringLiteral(".part"), "half a file");
    compactAndExpectDone();
    expectWholeAndReopened();
    QVERIFY(!QFileInfo::exists(copyPath() + QStringLiteral(".part")));
}

// The hook runs just before the work of its step, which decides what copy remains. A fault at
// removing the leftover still finds it there, one at replacing finds the finished copy, and one at
// reopening finds none because the copy has already been removed.
void TestCompaction::faultAtEachStep_data()
{
    QTest::addColumn<CompactStep>("step");
    QTest::addColumn<bool>("leftover"); // a sound leftover copy is there before the start
    QTest::addColumn<QString>("copyAfter"); // "none", "leftover" or "whole"
    QTest::newRow("closing") << CompactStep::CloseResults << false << "none";
    QTest::newRow("checking") << CompactStep::CheckFiles << true << "leftover";
    QTest::newRow("removing the leftover") << CompactStep::RemoveLeftover << true << "leftover";
    QTest::newRow("copying") << CompactStep::CopyResults << false << "none";
    QTest::newRow("replacing") << CompactStep::ReplaceResults << false << "whole";
    QTest::newRow("removing the copy") << CompactStep::RemoveCopy << false << "whole";
    QTest::newRow("reopening") << CompactStep::Reopen << false << "none";
}

void TestCompaction::faultAtEachStep()
{
    QFETCH(CompactStep, step);
    QFETCH(bool, leftover);
    QFETCH(QString, copyAfter);
    if (leftover)
        ProgramFolder::copyShippedTo(QStringLiteral("seiseki.dat"), copyPath());
    // Stays empty in the rows without a leftover, where it is not used.
    const QByteArray leftoverBytes = bytesOf(copyPath());
    {
        HookGuard guard;
        results::setCompactStepHook([step](CompactStep s) {
            if (s == step)
                throw db::Error(db::err::DiskError, kFault);
        });
        MsgBoxScript boxes;
        Seiseki_compact();
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.last().text, kFault);
        QCOMPARE(boxes.last().style, 0);
    }
    // The results file holds every result at every step; once closed it is not reopened after a
    // failure.
    QCOMPARE(!SeisekiDB, step != CompactStep::CloseResults);
    QVERIFY(db::isIntact(SeisekiPath));
    QCOMPARE(resultsContent(SeisekiPath), m_content);
    // The leftover is compared by bytes because it must be untouched. The new copy is compared by
    // content, since a compacted file need not have the same bytes as its source.
    if (copyAfter == u"none")
        QVERIFY(!QFileInfo::exists(copyPath()));
    else if (copyAfter == u"leftover")
        QCOMPARE(bytesOf(copyPath()), leftoverBytes);
    else
        QCOMPARE(resultsContent(copyPath()), m_content);

    // The guard has removed the hook by now. This run starts from whatever the fault left, in most
    // rows with no open database.
    compactAndExpectDone();
    expectWholeAndReopened();
}

// A folder with something in it takes the place of the copy, so deleting it as a file fails. The
// message has to name the path, and the results file must not have been touched by then.
void TestCompaction::leftoverThatCannotBeDeleted()
{
    QVERIFY(QDir().mkpath(copyPath() + QStringLiteral("/inside")));
    const QByteArray before = bytesOf(SeisekiPath);
    MsgBoxScript boxes;
    Seiseki_compact();
    QCOMPARE(boxes.count(), 2);
    QVERIFY(boxes.last().text.contains(copyPath()));
    QCOMPARE(boxes.last().style, 0);
    QCOMPARE(bytesOf(SeisekiPath), before);
    QVERIFY(QFileInfo(copyPath()).isDir());
}

// Eight rows kill the child just before a step, and three delays for each of two steps add six
// more. An uneven set of delays reaches different points of the writing.
void TestCompaction::killedAtEachStep_data()
{
    QTest::addColumn<CompactStep>("step");
    QTest::addColumn<bool>("leftover");
    QTest::addColumn<int>("delay"); // microseconds into the step; -1 just before it
    QTest::newRow("closing") << CompactStep::CloseResults << false << -1;
    QTest::newRow("checking") << CompactStep::CheckFiles << false << -1;
    QTest::newRow("removing the leftover") << CompactStep::RemoveLeftover << true << -1;
    QTest::newRow("copying") << CompactStep::CopyResults << false << -1;
    QTest::newRow("copying after a leftover") << CompactStep::CopyResults << true << -1;
    QTest::newRow("replacing") << CompactStep::ReplaceResults << false << -1;
    QTest::newRow("removing the copy") << CompactStep::RemoveCopy << false << -1;
    QTest::newRow("reopening") << CompactStep::Reopen << false << -1;
    // Into the writing of the copy and of the replacement, over a larger file.
    for (int delay : { 1000, 4000, 10000 }) {
        QTest::addRow("%d us into copying", delay) << CompactStep::CopyResults << false << delay;
        QTest::addRow("%d us into replacing", delay)
            << CompactStep::ReplaceResults << false << delay;
    }
}

void TestCompaction::killedAtEachStep()
{
    QFETCH(CompactStep, step);
    QFETCH(bool, leftover);
    QFETCH(int, delay);
    if (leftover)
        ProgramFolder::copyShippedTo(QStringLiteral("seiseki.dat"), copyPath());
    // The child gets the step as a number; the delay is added as a third argument only when there
    // is one.
    QStringList arguments = { m_folder->dir(), QString::number(int(step)) };
    if (delay >= 0) {
        // More rows make the writing last longer, so that the delays can fall within it. The
        // expected content has to be read again afterwards.
        addResults(*SeisekiDB, 2000);
        m_content = resultsContent(*SeisekiDB);
        arguments << QString::number(delay);
    }
    // The child compacts the same file, so this process must let go of it first.
    SeisekiDB->close();
    SeisekiDB.reset();

    QProcess child;
    child.start(QStringLiteral(NC_COMPACT_CHILD), arguments);
    QVERIFY(child.waitForFinished(60000));
    // A child that finished normally would prove nothing; the crash status confirms that it was
    // killed on the way.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    // Checked before this program opens the file again: the results must be whole straight after
    // the kill, without help from a later recovery.
    QVERIFY(db::isIntact(SeisekiPath));
    QCOMPARE(resultsContent(SeisekiPath), m_content);
    SeisekiDB = db::Database::open(SeisekiPath);
    compactAndExpectDone();
    expectWholeAndReopened();
}

void TestCompaction::restoresFromLeftoverCopy_data()
{
    QTest::addColumn<QByteArray>("results"); // empty: no results file
    QTest::newRow("results file missing") << QByteArray();
    // The length is given because the text contains a zero byte: 15 characters, the zero and 7
    // more make 23. Without it the array would end after the first 15.
    QTest::newRow("results file damaged") << QByteArray("SQLite format 3\0garbage", 23);
}

void TestCompaction::restoresFromLeftoverCopy()
{
    QFETCH(QByteArray, results);
    SeisekiDB->close();
    SeisekiDB.reset();
    // Turns the sound results file into the copy, so m_content is also what the restore must bring
    // back.
    QVERIFY(QFile::rename(SeisekiPath, copyPath()));
    if (!results.isEmpty())
        writeFile(SeisekiPath, results);
    // A file of that name left by an earlier restore in the same minute stays as it is.
    const QString kept = SeisekiPath + QStringLiteral(".damaged-20261231-1015");
    writeFile(kept, "an earlier one");

    // The fixed time gives the damaged file the same name as the earlier one, since the name goes
    // down to the minute and leaves out the seconds. The new file therefore gets "-2".
    ui::testing::FakeClock clock(QDateTime(QDate(2026, 12, 31), QTime(10, 15, 40)));
    MsgBoxScript boxes;
    Seiseki_compact();
    // The question, the report of the restore and the completion message: after restoring, the
    // compaction carries on in the same run.
    QCOMPARE(boxes.count(), 3);
    const QString restored
        = QStringLiteral("成績データファイルを控えのファイル s_bak.mdb から元に戻しました。");
    QCOMPARE(boxes.shown().at(1).text,
        results.isEmpty() ? restored
                          : restored
                + QStringLiteral("\r\n壊れていたファイルは seiseki.dat.damaged-20261231-1015-2 "
                                 "として残してあります。"));
    QCOMPARE(boxes.shown().at(1).style, 64);
    QCOMPARE(boxes.last().text, kDone);
    expectWholeAndReopened();
    // The damaged file stays beside the restored one, byte for byte, for its readable rows.
    QCOMPARE(bytesOf(kept), QByteArray("an earlier one"));
    // When the results file was missing, both sides are empty. The next line tells a missing file
    // from an empty one.
    QCOMPARE(bytesOf(kept + QStringLiteral("-2")), results);
    QCOMPARE(QFileInfo::exists(kept + QStringLiteral("-2")), !results.isEmpty());
}

// A missing results file gives the same message with or without a damaged copy. The last row uses
// different bytes for the two files, so that mixing them up would show.
void TestCompaction::stopsWhenNothingCanBeTrusted_data()
{
    QTest::addColumn<QByteArray>("results"); // empty: no results file
    QTest::addColumn<QByteArray>("copy"); // empty: no copy
    QTest::addColumn<QString>("message"); // empty: the engine's own text
    const QByteArray damaged("SQLite format 3\0garbage", 23);
    const QString missing
        = QStringLiteral("成績ファイルが見つかりません。\r\n初期設定をして下さい！");
    const QString broken = QStringLiteral(
        "成績データファイルが壊れているため、最適化できません。\r\nファイルは変更していません。");
    QTest::newRow("missing, no copy") << QByteArray() << QByteArray() << missing;
    QTest::newRow("missing, damaged copy") << QByteArray() << damaged << missing;
    // Without a copy the compaction's own check stops at the damaged file, with the engine's text.
    QTest::newRow("damaged, no copy") << damaged << QByteArray() << QString();
    QTest::newRow("damaged, damaged copy") << damaged << QByteArray("not a database") << broken;
}

void TestCompaction::stopsWhenNothingCanBeTrusted()
{
    QFETCH(QByteArray, results);
    QFETCH(QByteArray, copy);
    QFETCH(QString, message);
    SeisekiDB->close();
    SeisekiDB.reset();
    // The sound file goes first, leaving on disk just what the data row puts there.
    QVERIFY(QFile::remove(SeisekiPath));
    if (!results.isEmpty())
        writeFile(SeisekiPath, results);
    if (!copy.isEmpty())
        writeFile(copyPath(), copy);

    MsgBoxScript boxes;
    Seiseki_compact();
    QCOMPARE(boxes.count(), 2);
    // The engine's own wording is not fixed here; it must at least name the results file.
    if (message.isEmpty()) {
        QVERIFY(boxes.last().text.contains(SeisekiPath));
        QCOMPARE(boxes.last().style, 0);
    } else {
        QCOMPARE(boxes.last().text, message);
        QCOMPARE(boxes.last().style, 48);
        QCOMPARE(boxes.last().title, QStringLiteral("エラーメッセージ"));
    }
    // Neither file may be altered, replaced or created by the failed attempt. For the copy, empty
    // bytes also cover the case that it does not exist.
    QVERIFY(!SeisekiDB);
    QCOMPARE(QFileInfo::exists(SeisekiPath), !results.isEmpty());
    QCOMPARE(bytesOf(SeisekiPath), results);
    QCOMPARE(bytesOf(copyPath()), copy);
}

// Supplies main with the application object that the form and label need. The generated moc file
// is included because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestCompaction)
#include "tst_compaction.moc"
