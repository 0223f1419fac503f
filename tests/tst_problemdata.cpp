// The shipped problem rows of the two word-list units, read straight from the built problem file.
#include <sqlite3.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {
struct CloseDb
{
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
struct Finalize
{
    void operator()(sqlite3_stmt *st) const { sqlite3_finalize(st); }
};
using DbHandle = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

struct Unit
{
    const char *table;
    int minRows; // the draw cycle of the unit needs at least this many problems
    int boxLength; // characters an answer box takes
};
const Unit kUnits[] = { { "物質の三態", 40, 5 }, { "気体の溶解度", 20, 7 } };

constexpr int kLines = 16;
constexpr int kBoxes = 11;
constexpr int kLineLength = 28;

QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString textOf(sqlite3_stmt *st, int col)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, col)));
}

// A value the grading can read as a number: a stored number, or a text that converts to one.
bool isNumber(sqlite3_stmt *st, int col)
{
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return true;
    case SQLITE_TEXT: {
        bool ok = false;
        textOf(st, col).trimmed().toDouble(&ok);
        return ok;
    }
    default:
        return false;
    }
}

// What the pupil types for an expected value: its shortest plain decimal form.
QString typedForm(double value)
{
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// The first of three boxes whose answers run n, n + 1, n + 2, or -1: such a row is scored by
// typing 1, 2, 3 … without reading the problem.
int countingRun(const QList<double> &answers)
{
    const auto next = [](double a, double b) { return a == std::floor(a) && b == a + 1; };
    for (int k = 0; k + 2 < answers.size(); ++k)
        if (next(answers[k], answers[k + 1]) && next(answers[k + 1], answers[k + 2]))
            return k;
    return -1;
}
} // namespace

class TestProblemData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void tableHasEveryField_data() { unitTable(); }
    void tableHasEveryField();
    void numberedFromOneWithoutGaps_data() { unitTable(); }
    void numberedFromOneWithoutGaps();
    void countingRunIsFound_data();
    void countingRunIsFound();
    void row_data();
    void row();
    void figureCellsAreUsed();

private:
    void unitTable();
    Statement prepare(const QString &sql);

    QTemporaryDir m_dir;
    DbHandle m_db;
};

void TestProblemData::initTestCase()
{
    const QString shipped = QStringLiteral(NC_PROGRAM_DIR "/nerinchem.pro");
    QVERIFY2(QFile::exists(shipped), "the build has not written nerinchem.pro");
    const QString copy = m_dir.filePath(QStringLiteral("nerinchem.pro"));
    QVERIFY(QFile::copy(shipped, copy));
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    m_db.reset(db);
    QCOMPARE(rc, SQLITE_OK);
}

Statement TestProblemData::prepare(const QString &sql)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(m_db.get(), sql.toUtf8().constData(), -1, &st, nullptr);
    return Statement(st);
}

void TestProblemData::unitTable()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("minRows");
    for (const Unit &u : kUnits)
        QTest::newRow(u.table) << QString::fromUtf8(u.table) << u.minRows;
}

void TestProblemData::tableHasEveryField()
{
    QFETCH(QString, table);
    QStringList expected { QStringLiteral("問題No"), QStringLiteral("Type1"),
        QStringLiteral("Type2") };
    for (int k = 0; k < kLines; ++k)
        expected << QStringLiteral("QText%1").arg(k);
    for (int k = 0; k < kBoxes; ++k)
        expected << QStringLiteral("Ans%1").arg(k);

    const Statement st = prepare(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)));
    QVERIFY(st);
    QStringList present;
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        present << textOf(st.get(), 1);
    for (const QString &field : expected)
        QVERIFY2(
            present.contains(field), qPrintable(table + QStringLiteral(": no field ") + field));
}

void TestProblemData::numberedFromOneWithoutGaps()
{
    QFETCH(QString, table);
    QFETCH(int, minRows);
    const Statement st
        = prepare(QStringLiteral("SELECT \"問題No\" FROM %1 ORDER BY rowid").arg(quoted(table)));
    QVERIFY(st);
    int expected = 0;
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
        ++expected;
        QCOMPARE(sqlite3_column_type(st.get(), 0), SQLITE_INTEGER);
        QCOMPARE(sqlite3_column_int(st.get(), 0), expected);
    }
    QVERIFY2(expected >= minRows, qPrintable(QStringLiteral("%1 rows").arg(expected)));
}

void TestProblemData::countingRunIsFound_data()
{
    QTest::addColumn<QList<double>>("answers");
    QTest::addColumn<int>("run");
    QTest::newRow("word-list order") << QList<double> { 1, 2, 3 } << 0;
    QTest::newRow("run after a shuffled start") << QList<double> { 4, 1, 2, 3, 6 } << 1;
    QTest::newRow("run of values") << QList<double> { 20.5, 7, 8, 9 } << 1;
    QTest::newRow("two pairs only") << QList<double> { 1, 2, 4, 5 } << -1;
    QTest::newRow("counting down") << QList<double> { 3, 2, 1 } << -1;
    QTest::newRow("steps of one between fractions") << QList<double> { 0.5, 1.5, 2.5 } << -1;
    QTest::newRow("the same choice three times") << QList<double> { 2, 2, 2 } << -1;
}

void TestProblemData::countingRunIsFound()
{
    QFETCH(QList<double>, answers);
    QFETCH(int, run);
    QCOMPARE(countingRun(answers), run);
}

void TestProblemData::row_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("boxLength");
    for (const Unit &u : kUnits) {
        const QString table = QString::fromUtf8(u.table);
        const Statement st = prepare(
            QStringLiteral("SELECT \"問題No\" FROM %1 ORDER BY rowid").arg(quoted(table)));
        QVERIFY(st);
        while (sqlite3_step(st.get()) == SQLITE_ROW) {
            const int n = sqlite3_column_int(st.get(), 0);
            QTest::addRow("%s %d", u.table, n) << table << n << u.boxLength;
        }
    }
}

// Each problem row as a word-list window shows it: figure cell, boxes with answers, lines that fit.
void TestProblemData::row()
{
    QFETCH(QString, table);
    QFETCH(int, number);
    QFETCH(int, boxLength);
    const Statement st = prepare(
        QStringLiteral("SELECT * FROM %1 WHERE \"問題No\" = %2").arg(quoted(table)).arg(number));
    QVERIFY(st);
    QCOMPARE(sqlite3_step(st.get()), SQLITE_ROW);

    auto column = [&](const QString &name) {
        for (int c = 0; c < sqlite3_column_count(st.get()); ++c)
            if (QString::fromUtf8(sqlite3_column_name(st.get(), c)) == name)
                return c;
        return -1;
    };

    const int type1 = column(QStringLiteral("Type1"));
    const int type2 = column(QStringLiteral("Type2"));
    QCOMPARE(sqlite3_column_type(st.get(), type1), SQLITE_INTEGER);
    QCOMPARE(sqlite3_column_type(st.get(), type2), SQLITE_INTEGER);
    const int cell = sqlite3_column_int(st.get(), type1);
    const int boxes = sqlite3_column_int(st.get(), type2);
    QVERIFY2(cell >= 0 && cell <= 5, qPrintable(QStringLiteral("Type1 %1").arg(cell)));
    QVERIFY2(boxes >= 0 && boxes <= kBoxes, qPrintable(QStringLiteral("Type2 %1").arg(boxes)));

    QList<double> answers;
    for (int k = 0; k < kBoxes; ++k) {
        const int c = column(QStringLiteral("Ans%1").arg(k));
        if (k >= boxes) {
            QVERIFY2(sqlite3_column_type(st.get(), c) == SQLITE_NULL,
                qPrintable(QStringLiteral("Ans%1 set for a hidden box").arg(k)));
            continue;
        }
        QVERIFY2(isNumber(st.get(), c), qPrintable(QStringLiteral("Ans%1 is not a number").arg(k)));
        answers << sqlite3_column_double(st.get(), c);
        const QString typed = typedForm(answers.last());
        QVERIFY2(typed.size() <= boxLength,
            qPrintable(QStringLiteral("Ans%1 %2 does not fit the box").arg(k).arg(typed)));
    }
    const int run = countingRun(answers);
    QVERIFY2(run < 0, qPrintable(QStringLiteral("Ans%1 to Ans%2 count up").arg(run).arg(run + 2)));

    QString text;
    for (int k = 0; k < kLines; ++k) {
        const int c = column(QStringLiteral("QText%1").arg(k));
        if (sqlite3_column_type(st.get(), c) == SQLITE_NULL)
            continue;
        const QString line = textOf(st.get(), c);
        QVERIFY2(line.toUcs4().size() <= kLineLength,
            qPrintable(
                QStringLiteral("QText%1 has %2 characters").arg(k).arg(line.toUcs4().size())));
        QVERIFY2(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')),
            qPrintable(QStringLiteral("QText%1 breaks its line").arg(k)));
        text += line;
    }
    // Box k + 1 answers the item that the text numbers k + 1.
    for (int k = 1; k <= boxes; ++k) {
        const QRegularExpression item(
            QStringLiteral("\\(%1\\)|（%1）|(^|[^0-9.])%1\\.(?![0-9])").arg(k));
        QVERIFY2(text.contains(item), qPrintable(QStringLiteral("no item %1 in the text").arg(k)));
    }
}

void TestProblemData::figureCellsAreUsed()
{
    const Statement st
        = prepare(QStringLiteral("SELECT Type1, COUNT(*) FROM \"物質の三態\" GROUP BY Type1"));
    QVERIFY(st);
    QMap<int, int> uses;
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        uses[sqlite3_column_int(st.get(), 0)] = sqlite3_column_int(st.get(), 1);
    for (int cell = 1; cell <= 4; ++cell)
        QVERIFY2(uses.value(cell) >= 3,
            qPrintable(QStringLiteral("cell %1 used %2 times").arg(cell).arg(uses.value(cell))));
}

QTEST_GUILESS_MAIN(TestProblemData)
#include "tst_problemdata.moc"
