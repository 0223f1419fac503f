// One database file shared by several connections: writes wait for the write lock instead of
// failing, opening changes nothing and waits for no writer, a file that cannot be written is
// refused where asked, a file moved or replaced under a connection is not written, and the use
// lock tells processes which of them hold the file.
#include "DbFixture.h"
#include "ReadOnlyPath.h"
#include "db/Database.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using db::Database;
using db::Error;

namespace {

// Two results of unit 31, not yet ranked.
const char *const kSharedSchema = R"(
CREATE TABLE "T_成績記録" (ProNo SMALLINT, "氏名" TEXT, "得点" INTEGER, "順位" SMALLINT);
INSERT INTO "T_成績記録" VALUES (31, 'a', 10, NULL), (31, 'b', 8, NULL);
)";

// The text of the db::Error that f raises, with the number checked.
template <class F> QString errorText(int number, F &&f)
{
    try {
        f();
    } catch (const Error &e) {
        // A wrong number comes back as text instead of failing here, so the caller's QVERIFY2 can
        // print it. With 3051 raised where 3260 is expected, the result starts with "error 3051
        // instead of 3260", which neither a startsWith check on the Japanese message nor
        // hasEnglish accepts.
        if (e.number() != number)
            return QStringLiteral("error %1 instead of %2: %3")
                .arg(e.number())
                .arg(number)
                .arg(e.text());
        return e.text();
    }
    // Reached when f returns normally. The English words hold none of the Japanese phrases the
    // callers look for, so a missing error fails their check.
    return QStringLiteral("no error");
}

// True when the text holds a word of the engine's English, the file's path apart.
bool hasEnglish(QString text, const QString &path)
{
    // Letters in the path would count as English, so it goes first. It must be spelled exactly as
    // in the message, or its folder names stay behind and match. Words of one or two letters pass
    // the pattern.
    text.remove(path);
    return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}")));
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Another program writing: holds the file's write lock from a thread of its own until released.
class OtherWriter
{
public:
    // Returns once the thread has run its BEGIN IMMEDIATE, so a test that has built this object
    // can count on the lock being asked for before its own next step. The thread keeps a pointer
    // to the object, which therefore has to stay where it is.
    explicit OtherWriter(const QString &path)
    {
        std::promise<void> locked;
        // The future is taken before the promise is moved into the thread, because a moved-from
        // promise has no state left to wait on.
        auto hasLock = locked.get_future();
        m_thread = std::thread([this, path, locked = std::move(locked)]() mutable {
            sqlite3 *h = nullptr;
            sqlite3_open(path.toUtf8().constData(), &h);
            // BEGIN IMMEDIATE takes the write lock at once. WHERE 0 matches no row, so the later
            // COMMIT leaves the table's values as they were and the row counts in the tests still
            // hold.
            sqlite3_exec(h, "BEGIN IMMEDIATE; UPDATE \"T_成績記録\" SET \"順位\" = 9 WHERE 0",
                nullptr, nullptr, nullptr);
            locked.set_value();
            // The transaction stays open here until m_release is set, by releaseSoon or by the
            // destructor.
            m_release.get_future().wait();
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(h);
        });
        hasLock.wait();
    }
    // Lets go of the lock a little later, while the caller is already waiting for it.
    void releaseSoon()
    {
        // To be called at most once for an object: assigning to a thread that is still joinable
        // ends the program, and a promise can be set a single time.
        m_releaser = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            m_release.set_value();
        });
    }
    ~OtherWriter()
    {
        // The promise must be set exactly once. If releaseSoon was called, its thread sets it and
        // is joined here; otherwise it is set now. Either way this comes before m_thread is
        // joined, as that thread would wait for the release forever.
        if (!m_releaser.joinable())
            m_release.set_value();
        else
            m_releaser.join();
        m_thread.join();
    }

private:
    std::promise<void> m_release;
    std::thread m_thread;
    std::thread m_releaser;
};

} // namespace

using Change = std::function<void(Database &)>;
// Lets a test data column store the function and QFETCH read it back. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Change)

class TestDbShare : public QObject, protected DbFixture
{
    Q_OBJECT

private slots:
    // QtTest runs this before every test function and every data row, so each begins with a new
    // file of two rows. The counts of 2, 3 and 4 below build on that.
    void init()
    {
        makeFolder();
        Database::create(m_path)->executeSql(QString::fromUtf8(kSharedSchema));
    }
    // Runs after the test function has returned, when its local connections and locks are already
    // gone.
    void cleanup() { m_dir.reset(); }

    void aTransactionHoldsTheWriteLockFromItsStart()
    {
        auto database = Database::open(m_path);
        database->beginTrans();
        sqlite3 *other = nullptr;
        sqlite3_open(m_path.toUtf8().constData(), &other);
        // This plain connection has no busy timeout, so it answers at once. Nothing has been
        // written yet on the first connection, so SQLITE_BUSY shows that beginTrans itself took
        // the lock, not a first write.
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_BUSY);
        database->rollback();
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }

    void changesWaitForAnotherWriter_data()
    {
        QTest::addColumn<Change>("change");
        // Reads first and then writes, as the ranking does.
        QTest::newRow("ranks in one transaction") << Change([](Database &d) {
            auto rs = d.openRecordset(QStringLiteral("T_成績記録"), db::RecordsetType::Dynaset);
            rs->setLockEdits(false);
            d.beginTrans();
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                rs->edit();
                // The score is simply copied into the rank, giving 10 and 8. What matters is a
                // read followed by a write inside one transaction.
                rs->setField(QStringLiteral("順位"), rs->field(QStringLiteral("得点")).toLong());
                rs->update();
            }
            d.commitTrans();
        });
        QTest::newRow("optimistic edit") << Change([](Database &d) {
            auto rs = d.openRecordset(QStringLiteral("T_成績記録"), db::RecordsetType::Dynaset);
            rs->setLockEdits(false);
            rs->edit();
            rs->setField(QStringLiteral("順位"), 1);
            rs->update();
        });
        QTest::newRow("new row") << Change([](Database &d) {
            auto rs = d.openRecordset(QStringLiteral("T_成績記録"));
            rs->addNew();
            rs->setField(QStringLiteral("氏名"), QStringLiteral("c"));
            rs->update();
        });
        // The query is deleted again, so that the count of stored queries checked at the end is 0
        // for this row as for the others.
        QTest::newRow("stored query") << Change([](Database &d) {
            d.createQueryDef(QStringLiteral("Q"), QStringLiteral("SELECT 1"));
            d.deleteQueryDef(QStringLiteral("Q"));
        });
    }
    void changesWaitForAnotherWriter()
    {
        QFETCH(Change, change);
        auto database = Database::open(m_path);
        {
            // The block ends the other writer, joining its threads and closing its connection,
            // before the file is tested for being free. The change starts while the lock is held
            // and has to outlast the 200 ms until its release.
            OtherWriter other(m_path);
            other.releaseSoon();
            change(*database);
        }
        // What the change wrote is there, and the file is free again.
        database->executeSql(QStringLiteral("UPDATE \"T_成績記録\" SET \"順位\" = \"順位\""));
        QVERIFY(database->queryDefCount() == 0);
    }

    void aWriterGivesUpAfterTheBusyTimeout()
    {
        auto database = Database::open(m_path);
        // A short limit keeps the test quick. The other writer is not released until the test
        // ends, so waiting cannot succeed.
        database->setBusyTimeout(300);
        OtherWriter other(m_path);
        const QString text = errorText(3260, [&] { database->beginTrans(); });
        QVERIFY2(text.startsWith(QStringLiteral("ほかのユーザーが使用中")), qPrintable(text));
        QVERIFY2(!hasEnglish(text, m_path), qPrintable(text));
    }

    void openingForWritingWaitsForNoWriter()
    {
        // Another copy of the program is saving: this one still opens at once, for writing.
        OtherWriter other(m_path);
        // The release is started on the last line, after the checks, so an open that waited for
        // the lock could not be helped by it and would run into the time limit.
        const auto start = std::chrono::steady_clock::now();
        auto database = Database::open(m_path, db::Access::Write);
        QVERIFY(std::chrono::steady_clock::now() - start < std::chrono::seconds(5));
        // Reading works too while the other program holds the write lock.
        QCOMPARE(database->openRecordset(QStringLiteral("T_成績記録"))->recordCount(), 2);
        other.releaseSoon();
    }

    void aFileMovedOrReplacedIsNotWritten_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("inTransaction");
        // Three ways of losing the file, each with and without a transaction, make six rows.
        for (const char *how : { "replaced", "moved", "removed" }) {
            QTest::addRow("%s, one change", how) << how << false;
            QTest::addRow("%s during a transaction", how) << how << true;
        }
    }
    void aFileMovedOrReplacedIsNotWritten()
    {
        QFETCH(QString, how);
        QFETCH(bool, inTransaction);
        const QString moved = m_path + QStringLiteral(".moved");
        const QString other = m_dir->filePath(QStringLiteral("other.dat"));
        // The replacement has the same table and the same two rows, so a row wrongly written into
        // it would show up as a count of 3.
        Database::create(other)->executeSql(QString::fromUtf8(kSharedSchema));
        auto database = Database::open(m_path);
        // The recordset is opened while the file is still in place; the later change goes through
        // a connection that was good when it began.
        auto rs = database->openRecordset(QStringLiteral("T_成績記録"));
        if (inTransaction)
            database->beginTrans();
        QVERIFY(database->isAtPath());
        // The system's rename replaces an existing target in one step, whereas QFile::rename
        // refuses when the new name is taken.
        if (how == u"replaced")
            QVERIFY(::rename(
                        QFile::encodeName(other).constData(), QFile::encodeName(m_path).constData())
                == 0);
        else if (how == u"moved")
            QVERIFY(QFile::rename(m_path, moved));
        else
            QVERIFY(QFile::remove(m_path));
        QVERIFY(!database->isAtPath());

        // The whole change sits in one call, since the test leaves open whether update or
        // commitTrans notices the loss.
        const QString text = errorText(3024, [&] {
            rs->addNew();
            rs->setField(QStringLiteral("氏名"), QStringLiteral("c"));
            rs->update();
            if (inTransaction)
                database->commitTrans();
        });
        QVERIFY2(text.contains(QStringLiteral("移動されたか置き換えられた")), qPrintable(text));
        QVERIFY2(!hasEnglish(text, QFileInfo(m_path).absoluteFilePath()), qPrintable(text));
        // The row is neither in the file at the path nor in the one that went.
        for (const QString &file : { m_path, moved }) {
            // After "replaced" there is a file at m_path, after "moved" one at the moved name, and
            // after "removed" neither, so the missing ones are passed over.
            if (QFileInfo::exists(file))
                QCOMPARE(Database::open(file)
                             ->openRecordset(QStringLiteral("T_成績記録"))
                             ->recordCount(),
                    2);
        }
    }

    void useLocksTellWhoHoldsTheFile()
    {
        using db::UseLock;
        {
            // Shared locks get along with each other, even within one process, but any of them
            // keeps an exclusive one out.
            UseLock first = UseLock::shared(m_path, 0);
            UseLock second = UseLock::shared(m_path, 0);
            QVERIFY(first.holds() && second.holds());
            const QString text = errorText(3045, [&] { UseLock::exclusive(m_path); });
            QVERIFY2(text.contains(QStringLiteral("使用中")), qPrintable(text));
            // Another handle of the same lock file, opened and closed by this process, releases
            // nothing.
            QFile(m_path + QStringLiteral(".lock")).open(QIODevice::ReadOnly);
            // Classic POSIX record locks belong to the process and all fall when it closes any
            // handle of the file. With locks of that kind the exclusive request would now succeed.
            QCOMPARE(errorOf([&] { UseLock::exclusive(m_path); }), 3045);
        }
        // Both shared locks ended with the block above, so this one is granted.
        UseLock replacing = UseLock::exclusive(m_path);
        QCOMPARE(errorOf([&] { UseLock::shared(m_path, 100); }), 3045);
        QCOMPARE(errorOf([&] { UseLock::exclusive(m_path); }), 3045);
        // Shared again: others may open the file, nobody may replace it.
        replacing.share();
        // The temporary lock is gone at the end of this statement, so the refusal on the next line
        // comes from replacing alone.
        QVERIFY(UseLock::shared(m_path, 0).holds());
        QCOMPARE(errorOf([&] { UseLock::exclusive(m_path); }), 3045);
    }

    void anOpenWaitsWhileTheFileIsReplaced()
    {
        // Held through a pointer so that the thread can end the lock by resetting it.
        auto replacing = std::make_unique<db::UseLock>(db::UseLock::exclusive(m_path));
        std::thread done([&replacing] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            replacing.reset();
        });
        // Asked for while the exclusive lock is held, and granted after about 200 ms. The 20000 is
        // an upper limit for slow machines.
        const db::UseLock opening = db::UseLock::shared(m_path, 20000);
        // The join comes before replacing is looked at, because the thread writes to that pointer.
        done.join();
        QVERIFY(opening.holds());
        QVERIFY(!replacing);
    }

    void aKilledHolderLeavesNothingThatBlocks()
    {
        // The pipe tells the parent when the child has its lock; without it the parent could ask
        // too early.
        int ready[2];
        QVERIFY(::pipe(ready) == 0);
        const pid_t child = ::fork();
        if (child == 0) {
            // The child takes the lock for itself after the fork, reports it with one byte and
            // then sleeps with it until it is killed.
            const db::UseLock held = db::UseLock::shared(m_path, 0);
            const char c = held.holds() ? '1' : '0';
            (void)!::write(ready[1], &c, 1);
            ::pause();
            ::_exit(0);
        }
        char c = 0;
        // Blocks until the child has reported, so the refusal checked below meets a lock that is
        // really held.
        QCOMPARE(::read(ready[0], &c, 1), ssize_t(1));
        QCOMPARE(c, '1');
        QCOMPARE(errorOf([&] { db::UseLock::exclusive(m_path); }), 3045);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(ready[0]);
        ::close(ready[1]);
        // SIGKILL lets no destructor run in the child, so it is the system that drops the lock.
        // Waiting for the child first makes sure it has ended before the lock is asked for.
        QVERIFY(db::UseLock::exclusive(m_path).holds());
    }

    void openingAForeignDatabaseChangesNothing()
    {
        const QByteArray before = contents(m_path);
        {
            auto database = Database::open(m_path);
            QCOMPARE(database->queryDefCount(), 0);
            // Looking up or deleting an unknown query gives 3265, while running or opening an
            // unknown name gives 3078. None of these failed calls may create the table of queries.
            QCOMPARE(errorOf([&] { database->queryDefName(0); }), 3265);
            QCOMPARE(errorOf([&] { database->queryDefSql(QStringLiteral("Q")); }), 3265);
            QCOMPARE(errorOf([&] { database->deleteQueryDef(QStringLiteral("Q")); }), 3265);
            QCOMPARE(errorOf([&] { database->execute(QStringLiteral("Q")); }), 3078);
            QCOMPARE(errorOf([&] { database->openRecordset(QStringLiteral("Q")); }), 3078);
            auto rs = database->openRecordset(QStringLiteral("T_成績記録"));
            QCOMPARE(rs->recordCount(), 2);
        }
        // Compared after the block has closed the connection, so anything written on closing would
        // be noticed as well.
        QCOMPARE(contents(m_path), before);

        // The first stored query makes the table of queries.
        auto database = Database::open(m_path);
        database->createQueryDef(
            QStringLiteral("Q"), QStringLiteral("SELECT [氏名] FROM [T_成績記録]"));
        // Read through a second connection, which shows that the query is in the file and not just
        // in the first connection's memory.
        QCOMPARE(Database::open(m_path)->queryDefName(0), QStringLiteral("Q"));
        QVERIFY(contents(m_path) != before);
    }

    void aRowAddedBeforeTheFirstMoveCountsOnce()
    {
        auto database = Database::open(m_path);
        auto rs = database->openRecordset(QStringLiteral("T_成績記録"));
        rs->addNew();
        rs->setField(QStringLiteral("氏名"), QStringLiteral("c"));
        rs->update();
        // Two rows from the file plus the new one. Counting it once on update and again when the
        // rows are read would give 4.
        QCOMPARE(rs->recordCount(), 3);
        rs->moveLast();
        QCOMPARE(rs->field(QStringLiteral("氏名")).toString(), QStringLiteral("c"));
        // The same again after a move to the end: the count goes from 3 to 4, and the newest row
        // is the last.
        rs->addNew();
        rs->setField(QStringLiteral("氏名"), QStringLiteral("d"));
        rs->update();
        QCOMPARE(rs->recordCount(), 4);
        rs->moveLast();
        QCOMPARE(rs->field(QStringLiteral("氏名")).toString(), QStringLiteral("d"));
    }

    void aFileThatCannotBeWritten_data()
    {
        QTest::addColumn<bool>("folder"); // the folder cannot be written, not the file
        QTest::newRow("read-only file") << false;
        QTest::newRow("read-only folder") << true;
    }
    void aFileThatCannotBeWritten()
    {
        QFETCH(bool, folder);
        // In the folder case the file itself stays writable, but SQLite needs to create its
        // journal beside it.
        ReadOnlyPath readOnly(folder ? m_dir->path() : m_path);
        // Permission bits do not stop every user, root for one, and then there is nothing to test.
        if (!readOnly.ok())
            QSKIP("this user can write it all the same");
        try {
            Database::open(m_path, db::Access::Write);
            QFAIL("opened for writing");
        } catch (const Error &e) {
            QCOMPARE(e.number(), 3051);
            QVERIFY2(e.text().contains(m_path), qPrintable(e.text()));
            QVERIFY2(!hasEnglish(e.text(), m_path), qPrintable(e.text()));
        }
        // Opened for any access it reads, and its first change fails.
        auto database = Database::open(m_path);
        QCOMPARE(database->openRecordset(QStringLiteral("T_成績記録"))->recordCount(), 2);
        // Any error will do here; the number is left open.
        QVERIFY(errorOf([&] {
            database->createQueryDef(QStringLiteral("Q"), QStringLiteral("SELECT 1"));
        }) != 0);
    }
};

// No widgets are used, so the test needs no display.
QTEST_GUILESS_MAIN(TestDbShare)
#include "tst_dbshare.moc"
