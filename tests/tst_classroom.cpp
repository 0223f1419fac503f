// A class shares one results file: many copies of the program save, rank and print at the same
// time, while the teacher's copy compacts the file again and again.
#include "common/CommonMod.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "results/ResultsStore.h"
#include "ui/Testing.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

class TestClassroom : public QObject
{
    Q_OBJECT
private slots:
    void pupilsSaveAndRankAtOnce();
    void pupilsWorkWhileTheTeacherCompacts();
};

namespace {

// Every distinct score takes the rank one more than the number of better scores.
void expectRanksMatchScores(db::Database &database, const QSet<int> &scores)
{
    ui::testing::MsgBoxScript boxes;
    CommonMod::Rank_set(31);
    QCOMPARE(boxes.count(), 0);
    auto rs = database.openRecordset(QStringLiteral("T_成績記録"));
    QSet<int> ranks;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const int rank = rs->field(QStringLiteral("順位")).toInteger();
        const int score = rs->field(QStringLiteral("得点")).toLong();
        const int better = int(std::count_if(
            scores.begin(), scores.end(), [score](int other) { return other > score; }));
        QCOMPARE(rank, better + 1);
        ranks.insert(rank);
    }
    QCOMPARE(ranks.size(), scores.size());
}

QStringList outputLines(QProcess &process)
{
    return QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

void TestClassroom::pupilsSaveAndRankAtOnce()
{
    constexpr int kPupils = 40;
    constexpr int kSaves = 6;
    QTemporaryDir dir;
    const QString results = dir.filePath(QStringLiteral("seiseki.dat"));
    QVERIFY(QFile::copy(QStringLiteral(NC_PROGRAM_DIR "/seiseki.dat"), results));
    QFile::setPermissions(results, QFile::ReadOwner | QFile::WriteOwner);

    std::vector<std::unique_ptr<QProcess>> pupils;
    for (int p = 1; p <= kPupils; ++p) {
        auto process = std::make_unique<QProcess>();
        process->start(
            QStringLiteral(NC_PUPIL), { results, QString::number(p), QString::number(kSaves) });
        pupils.push_back(std::move(process));
    }
    for (int p = 0; p < kPupils; ++p) {
        QProcess &process = *pupils[size_t(p)];
        QVERIFY2(process.waitForFinished(120000), qPrintable(QString::number(p + 1)));
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            qPrintable(QStringLiteral("pupil %1: %2").arg(p + 1).arg(errors)));
    }

    // Every save is there once; the scores tell the pupils' rows apart.
    CommonMod::SeisekiDB = db::Database::open(results);
    QSet<int> expected;
    for (int p = 1; p <= kPupils; ++p)
        for (int i = 0; i < kSaves; ++i)
            expected.insert(p * 1000 + i);
    QSet<int> stored;
    auto rs = CommonMod::SeisekiDB->openRecordset(QStringLiteral("T_成績記録"));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        stored.insert(rs->field(QStringLiteral("得点")).toLong());
    QCOMPARE(rs->recordCount(), kPupils * kSaves);
    QCOMPARE(stored, expected);
    QCOMPARE(CommonMod::SeisekiDB->queryDefCount(), 0);
    rs->close();

    // A last ranking over all of them: distinct scores take the ranks 1 to the row count.
    expectRanksMatchScores(*CommonMod::SeisekiDB, stored);
    CommonMod::SeisekiDB.reset();
}

void TestClassroom::pupilsWorkWhileTheTeacherCompacts()
{
    constexpr int kPupils = 5;
    constexpr int kSessions = 8;
    constexpr int kSaves = 3;
    QTemporaryDir dir;
    QTemporaryDir teacherFolder;
    const QString results = dir.filePath(QStringLiteral("seiseki.dat"));
    QVERIFY(QFile::copy(QStringLiteral(NC_PROGRAM_DIR "/seiseki.dat"), results));
    QFile::setPermissions(results, QFile::ReadOwner | QFile::WriteOwner);

    QProcess teacher;
    teacher.start(
        QStringLiteral(NC_TEACHER), { results, teacherFolder.path(), QStringLiteral("40") });
    std::vector<std::unique_ptr<QProcess>> pupils;
    for (int p = 1; p <= kPupils; ++p) {
        auto process = std::make_unique<QProcess>();
        // The first pupil also prints the unit's list in every session.
        process->start(QStringLiteral(NC_PUPIL),
            { results, QString::number(p), QString::number(kSaves), QString::number(kSessions),
                p == 1 ? QStringLiteral("print") : QString() });
        pupils.push_back(std::move(process));
    }

    QSet<int> saved; // reported done
    QList<std::pair<qint64, qint64>> sessions; // a pupil's copy had the file open
    for (int p = 0; p < kPupils; ++p) {
        QProcess &process = *pupils[size_t(p)];
        QVERIFY2(process.waitForFinished(120000), qPrintable(QString::number(p + 1)));
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            qPrintable(QStringLiteral("pupil %1: %2")
                           .arg(p + 1)
                           .arg(QString::fromUtf8(process.readAllStandardError()))));
        qint64 opened = 0;
        for (const QString &line : outputLines(process)) {
            const QStringList words = line.split(u' ');
            if (words.at(0) == u"saved")
                saved.insert(words.at(1).toInt());
            else if (words.at(0) == u"open")
                opened = words.at(1).toLongLong();
            else if (words.at(0) == u"close")
                sessions.append({ opened, words.at(1).toLongLong() });
        }
    }
    QVERIFY(teacher.waitForFinished(120000));
    QVERIFY2(teacher.exitStatus() == QProcess::NormalExit && teacher.exitCode() == 0,
        qPrintable(QString::fromUtf8(teacher.readAllStandardError())));
    QCOMPARE(saved.size(), kPupils * kSessions * kSaves);
    QCOMPARE(sessions.size(), kPupils * kSessions);

    // Each compaction completed alone: while it replaced the file no pupil had it open.
    qint64 lastClose = 0;
    for (const auto &session : sessions)
        lastClose = std::max(lastClose, session.second);
    int completed = 0;
    int amidPupils = 0; // completed while the pupils were still working
    int refused = 0;
    for (const QString &line : outputLines(teacher)) {
        const QStringList words = line.split(u' ');
        refused += words.at(0) == u"refused";
        if (words.at(0) != u"compacted")
            continue;
        ++completed;
        const qint64 from = words.at(1).toLongLong();
        const qint64 to = words.at(2).toLongLong();
        QVERIFY(from > 0 && from <= to);
        amidPupils += to < lastClose;
        for (const auto &[open, close] : sessions)
            QVERIFY2(close < from || open > to, "a compaction ran while a pupil had the file open");
    }
    QVERIFY(completed >= 2);
    qInfo("%d compactions completed (%d amid the pupils' work), %d refused", completed, amidPupils,
        refused);

    // Every save reported done is in the file, once.
    CommonMod::SeisekiDB = db::Database::open(results);
    QSet<int> stored;
    auto rs = CommonMod::SeisekiDB->openRecordset(QStringLiteral("T_成績記録"));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const int score = rs->field(QStringLiteral("得点")).toLong();
        // The pupil who saved the row is score / 1000, registered as "生徒" and that number; the
        // row's player is checked here once each copy stores the player registered in it.
        stored.insert(score);
    }
    QCOMPARE(rs->recordCount(), saved.size());
    QCOMPARE(stored, saved);
    rs->close();
    expectRanksMatchScores(*CommonMod::SeisekiDB, stored);
    CommonMod::SeisekiDB.reset();
}

QTEST_MAIN(TestClassroom)
#include "tst_classroom.moc"
