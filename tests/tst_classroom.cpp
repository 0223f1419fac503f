// A class shares one results file: many copies of the program save and rank at the same time.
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
};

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
            expected.insert(p * 100 + i);
    QSet<int> stored;
    auto rs = CommonMod::SeisekiDB->openRecordset(QStringLiteral("T_成績記録"));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        stored.insert(rs->field(QStringLiteral("得点")).toLong());
    QCOMPARE(rs->recordCount(), kPupils * kSaves);
    QCOMPARE(stored, expected);
    QCOMPARE(CommonMod::SeisekiDB->queryDefCount(), 0);

    // A last ranking over all of them: distinct scores take the ranks 1 to the row count.
    ui::testing::MsgBoxScript boxes;
    CommonMod::Rank_set(31);
    QCOMPARE(boxes.count(), 0);
    QSet<int> ranks;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const int rank = rs->field(QStringLiteral("順位")).toInteger();
        const int score = rs->field(QStringLiteral("得点")).toLong();
        const int better = int(std::count_if(
            stored.begin(), stored.end(), [score](int other) { return other > score; }));
        QCOMPARE(rank, better + 1);
        ranks.insert(rank);
    }
    QCOMPARE(ranks.size(), kPupils * kSaves);
    rs->close();
    CommonMod::SeisekiDB.reset();
}

QTEST_MAIN(TestClassroom)
#include "tst_classroom.moc"
