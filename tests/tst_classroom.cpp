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

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A copy of the program on the results file of folder, driven command by command.
class Copy
{
public:
    explicit Copy(const QString &folder)
    {
        m_process.start(QStringLiteral(NC_COPY), { folder });
        QVERIFY(m_process.waitForStarted());
        QCOMPARE(readLine(), QStringLiteral("ready"));
    }
    ~Copy()
    {
        m_process.write("quit\n");
        m_process.waitForFinished();
    }

    void send(const QString &command)
    {
        m_process.write((command + u'\n').toUtf8());
        QVERIFY(m_process.waitForBytesWritten());
    }
    // What the copy wrote for the command sent last, "end" left out.
    QStringList answer()
    {
        QStringList lines;
        for (QString line = readLine(); line != QStringLiteral("end"); line = readLine()) {
            if (line.isNull())
                return lines << QStringLiteral("(the copy ended)");
            lines << line;
        }
        return lines;
    }
    // The next line the copy writes.
    QString line() { return readLine(); }
    // True when the copy has written anything within ms.
    bool answerWithin(int ms) { return m_process.canReadLine() || m_process.waitForReadyRead(ms); }
    QStringList run(const QString &command)
    {
        send(command);
        return answer();
    }

private:
    QString readLine()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(60000))
                return QString();
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    QProcess m_process;
};

// A program folder for the copies: the shipped results file, report and report engine.
void fillFolder(const QTemporaryDir &dir)
{
    for (const char *name : { "seiseki.dat", "report.rpt", "libcrpe32.so" }) {
        const QString target = dir.filePath(QLatin1String(name));
        QVERIFY(QFile::copy(QStringLiteral(NC_PROGRAM_DIR "/") + QLatin1String(name), target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// Rows of unit 31 whose year 1 fills one page of the printed list, and year 2 several.
void addPrintRows(const QTemporaryDir &dir)
{
    auto results = db::Database::open(dir.filePath(QStringLiteral("seiseki.dat")));
    results->executeSql(QStringLiteral(
        "INSERT INTO \"T_成績記録\" (ProNo, \"年\", \"組\", \"番\", \"氏名\", \"得点\", "
        "\"順位\", \"時間\", \"日付\", \"ﾃｰﾌﾞﾙ名\") "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
        "SELECT 31, CASE WHEN i <= 3 THEN 1 ELSE 2 END, 1, i, '生徒', i, 1, '5分', "
        "'2024-04-01', '物質の三態' FROM n"));
}

} // namespace

class TestClassroom : public QObject
{
    Q_OBJECT
private slots:
    void pupilsSaveAndRankAtOnce();
    void pupilsWorkWhileTheTeacherCompacts();
    void eachCopySavesUnderItsOwnPlayer();
    void eachCopyPreviewsItsOwnList();
    void printWaitsUntilTheOtherCopysListIsRead();
    void largeUnitRefusesNobody();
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

// One process for each pupil, all at once, each saving and ranking in one session; every one
// must end without a failure.
void runPupils(const QString &results, int pupils, int saves)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int p = 1; p <= pupils; ++p) {
        auto process = std::make_unique<QProcess>();
        process->start(
            QStringLiteral(NC_PUPIL), { results, QString::number(p), QString::number(saves) });
        processes.push_back(std::move(process));
    }
    for (int p = 0; p < pupils; ++p) {
        QProcess &process = *processes[size_t(p)];
        QVERIFY2(process.waitForFinished(120000), qPrintable(QString::number(p + 1)));
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            qPrintable(QStringLiteral("pupil %1: %2").arg(p + 1).arg(errors)));
    }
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

    runPupils(results, kPupils, kSaves);
    if (QTest::currentTestFailed())
        return;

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
        // The first two pupils also print the unit's list in every session.
        process->start(QStringLiteral(NC_PUPIL),
            { results, QString::number(p), QString::number(kSaves), QString::number(kSessions),
                p <= 2 ? QStringLiteral("print") : QString() });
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
        // The pupil who saved the row is score / 1000, registered in that copy as "生徒" and
        // that number, whoever registered last in another copy.
        QCOMPARE(rs->field(QStringLiteral("氏名")).toString(),
            QStringLiteral("生徒%1").arg(score / 1000));
        QCOMPARE(rs->field(QStringLiteral("番")).toLong(), score / 1000);
        stored.insert(score);
    }
    QCOMPARE(rs->recordCount(), saved.size());
    QCOMPARE(stored, saved);
    rs->close();
    expectRanksMatchScores(*CommonMod::SeisekiDB, stored);
    CommonMod::SeisekiDB.reset();
}

void TestClassroom::eachCopySavesUnderItsOwnPlayer()
{
    QTemporaryDir dir;
    fillFolder(dir);
    const QStringList saved { QStringLiteral("box 成績の保存が完了しました。") };
    const QStringList registered { QStringLiteral("box プレイヤーの登録完了！") };
    Copy a(dir.path());
    Copy b(dir.path());
    Copy c(dir.path());
    QCOMPARE(a.run(QStringLiteral("player 1 2 3 あおき")), registered);
    QCOMPARE(b.run(QStringLiteral("player 2 4 6 ばば")), registered);
    QCOMPARE(a.run(QStringLiteral("save 31 10")), saved);
    QCOMPARE(b.run(QStringLiteral("save 31 20")), saved);
    QCOMPARE(a.run(QStringLiteral("save 32 30")), saved);
    // A copy where nobody registered saves under the row stored last.
    QCOMPARE(c.run(QStringLiteral("save 31 40")), saved);

    auto results = db::Database::open(dir.filePath(QStringLiteral("seiseki.dat")));
    auto rs = results->openRecordset(QStringLiteral("T_成績記録"));
    QStringList rows;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        QStringList row;
        for (const char *field : { "得点", "年", "組", "番", "氏名" })
            row << rs->field(QString::fromUtf8(field)).toString();
        rows << row.join(u' ');
    }
    QCOMPARE(rows,
        QStringList({ "10 1 2 3 あおき", "20 2 4 6 ばば", "30 1 2 3 あおき", "40 2 4 6 ばば" }));
}

void TestClassroom::eachCopyPreviewsItsOwnList()
{
    QTemporaryDir dir;
    fillFolder(dir);
    addPrintRows(dir);
    constexpr int kPrints = 30;
    Copy a(dir.path());
    Copy b(dir.path());
    a.send(QStringLiteral("print 31 1 %1").arg(kPrints));
    b.send(QStringLiteral("print 31 2 %1").arg(kPrints));
    const QStringList first = a.answer();
    const QStringList second = b.answer();
    QCOMPARE(first, QStringList(kPrints, QStringLiteral("pages 1")));
    QCOMPARE(second.size(), kPrints);
    QVERIFY2(second.first() != QStringLiteral("pages 1"), qPrintable(second.first()));
    QCOMPARE(second, QStringList(kPrints, second.first()));
}

void TestClassroom::largeUnitRefusesNobody()
{
    constexpr int kPupils = 40;
    constexpr int kSaves = 6;
    constexpr int kRows = 30000;
    QTemporaryDir dir;
    fillFolder(dir);
    const QString results = dir.filePath(QStringLiteral("seiseki.dat"));
    {
        // Scores ending in 7, among the pupils' scores, which end in 0 to 5.
        auto database = db::Database::open(results);
        database->executeSql(QStringLiteral(
            "INSERT INTO \"T_成績記録\" (ProNo, \"年\", \"組\", \"番\", "
            "\"氏名\", \"得点\", \"時間\", \"日付\", \"ﾃｰﾌﾞﾙ名\") "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
            "WHERE i < %1) SELECT 31, 1, 1, i % 40, '生徒', (i * 7919) % 4100 * 10 + 7, "
            "'3分', '2024-04-01', '物質の三態' FROM n")
                                 .arg(kRows));
    }

    runPupils(results, kPupils, kSaves);
    if (QTest::currentTestFailed())
        return;

    CommonMod::SeisekiDB = db::Database::open(results);
    ui::testing::MsgBoxScript boxes;
    CommonMod::Rank_set(31);
    QCOMPARE(boxes.count(), 0);
    std::vector<std::pair<int, int>> rows; // score, rank
    QSet<int> saved;
    auto rs = CommonMod::SeisekiDB->openRecordset(QStringLiteral("T_成績記録"));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const int score = rs->field(QStringLiteral("得点")).toLong();
        rows.emplace_back(score, rs->field(QStringLiteral("順位")).toInteger());
        if (score % 10 != 7)
            saved.insert(score);
    }
    rs->close();
    CommonMod::SeisekiDB.reset();
    QSet<int> expected;
    for (int p = 1; p <= kPupils; ++p)
        for (int i = 0; i < kSaves; ++i)
            expected.insert(p * 1000 + i);
    QCOMPARE(int(rows.size()), kRows + kPupils * kSaves);
    QCOMPARE(saved, expected);
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (size_t i = 0; i < rows.size(); ++i) {
        const int rank
            = i > 0 && rows[i].first == rows[i - 1].first ? rows[i - 1].second : int(i + 1);
        QCOMPARE(rows[i].second, rank);
    }
}

void TestClassroom::printWaitsUntilTheOtherCopysListIsRead()
{
    QTemporaryDir dir;
    fillFolder(dir);
    addPrintRows(dir);
    Copy a(dir.path());
    Copy b(dir.path());
    // Copy a has made its query and its engine is about to read it when copy b prints.
    a.send(QStringLiteral("print 31 1 1 pause"));
    QCOMPARE(a.line(), QStringLiteral("reading"));
    b.send(QStringLiteral("print 31 2 1"));
    // Time for copy b to replace the query, unless it waits.
    b.answerWithin(500);
    a.send(QStringLiteral("go"));
    QCOMPARE(a.answer(), QStringList { QStringLiteral("pages 1") });
    const QStringList second = b.answer();
    QCOMPARE(second.size(), 1);
    QVERIFY2(second.first() != QStringLiteral("pages 1"), qPrintable(second.first()));
}

QTEST_MAIN(TestClassroom)
#include "tst_classroom.moc"
