// The shipped problem rows, read straight from the built problem file.
#include <sqlite3.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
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

// The equation of each mixed-gas figure: the boxes it uses, its prefilled box (-1 for none) and
// the result, in its last box, from the others. b holds the group's seven boxes in order.
struct MixedGasFigure
{
    int boxes;
    int prefilled;
    double (*result)(const double *b);
};
const MixedGasFigure kMixedGasFigures[23] = {
    { 0, -1, nullptr },
    { 7, 3, [](const double *b) { return b[0] * b[1] * b[5] / (b[2] * b[4]); } },
    { 7, 3, [](const double *b) { return b[0] * b[1] * b[5] / (b[2] * b[4]); } },
    { 3, -1, [](const double *b) { return b[0] + b[1]; } },
    { 5, 2, [](const double *b) { return b[0] * b[1] / b[3]; } },
    { 5, 2, [](const double *b) { return b[0] * b[1] / b[3]; } },
    { 3, -1, [](const double *b) { return b[0] - b[1]; } },
    { 6, 2, [](const double *b) { return b[0] * b[1] / (b[3] * b[4]); } },
    { 6, 2, [](const double *b) { return b[0] * b[1] / (b[3] * b[4]); } },
    { 6, 0, [](const double *b) { return b[2] * b[3] * b[4] / b[1]; } },
    { 5, -1, [](const double *b) { return b[0] * b[1] / (b[2] + b[3]); } },
    { 5, -1, [](const double *b) { return b[0] * b[1] / (b[2] + b[3]); } },
    { 3, -1, [](const double *b) { return b[0] - b[1]; } },
    { 7, 2, [](const double *b) { return b[0] / 760 * b[1] * b[3] / (b[4] * b[5]); } },
    { 6, 1, [](const double *b) { return b[2] * b[3] * b[4] / b[0]; } },
    { 5, -1, [](const double *b) { return b[0] * b[1] / (b[2] + b[3]); } },
    { 5, -1, [](const double *b) { return b[0] * b[1] / (b[2] + b[3]); } },
    { 5, -1, [](const double *b) { return b[0] / b[1] + b[2] / b[3]; } },
    { 7, 0, [](const double *b) { return b[2] / b[3] * b[4] * b[5] / b[1]; } },
    { 7, 0, [](const double *b) { return b[2] / b[3] * b[4] * b[5] / b[1]; } },
    { 7, 3, [](const double *b) { return b[2] * b[4] * b[5] / (b[0] / 760 * b[1]); } },
    { 7, -1, [](const double *b) { return b[0] * b[1] / b[2] + b[3] * b[4] / b[5]; } },
    { 7, -1, [](const double *b) { return b[0] * b[1] / b[2] + b[3] * b[4] / b[5]; } },
};

constexpr int kMixedGasMinRows = 35;
constexpr int kMixedGasBoxLength = 5;
constexpr int kFoldWidth = 30; // the problem text is folded into pieces of this many characters
constexpr int kProblemPieces = 3; // pieces the problem label shows in full
constexpr int kSubQuestionColumns = 96; // two lines of the sub-question label, half-width = 1

// Decimal places that the rounding stated in a sub-question text leaves, for a given result;
// false when the text states no rounding or more than one.
bool statedDecimals(const QString &text, double result, int *decimals)
{
    static const QRegularExpression rule(
        QStringLiteral("有効数字([0-9])桁|小数第([0-9])位まで|整数で"));
    auto it = rule.globalMatch(text);
    if (!it.hasNext())
        return false;
    const QRegularExpressionMatch m = it.next();
    if (it.hasNext())
        return false;
    if (!m.captured(1).isEmpty())
        *decimals = m.captured(1).toInt() - 1 - int(std::floor(std::log10(std::fabs(result))));
    else if (!m.captured(2).isEmpty())
        *decimals = m.captured(2).toInt();
    else
        *decimals = 0;
    return true;
}

// The numbers a text shows, as a pupil would read them off it.
QList<double> numbersIn(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("(?<![0-9.])[0-9]+(?:\\.[0-9]+)?"));
    QList<double> found;
    for (auto it = number.globalMatch(text); it.hasNext();)
        found << it.next().captured().toDouble();
    return found;
}

bool containsValue(const QList<double> &values, double v)
{
    return std::any_of(
        values.begin(), values.end(), [v](double x) { return float(x) == float(v); });
}

int columnsOf(const QString &text)
{
    int columns = 0;
    for (const uint c : text.toUcs4())
        columns += (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) ? 1 : 2;
    return columns;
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
    void row_data();
    void row();
    void figureCellsAreUsed();
    void mixedGasNumbering();
    void mixedGasRow_data();
    void mixedGasRow();
    void mixedGasCodesAreUsed();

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

    for (int k = 0; k < kBoxes; ++k) {
        const int c = column(QStringLiteral("Ans%1").arg(k));
        if (k >= boxes) {
            QVERIFY2(sqlite3_column_type(st.get(), c) == SQLITE_NULL,
                qPrintable(QStringLiteral("Ans%1 set for a hidden box").arg(k)));
            continue;
        }
        QVERIFY2(isNumber(st.get(), c), qPrintable(QStringLiteral("Ans%1 is not a number").arg(k)));
        const QString typed = typedForm(sqlite3_column_double(st.get(), c));
        QVERIFY2(typed.size() <= boxLength,
            qPrintable(QStringLiteral("Ans%1 %2 does not fit the box").arg(k).arg(typed)));
    }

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

void TestProblemData::mixedGasNumbering()
{
    const Statement st
        = prepare(QStringLiteral("SELECT \"問題No\" FROM \"混合気体\" ORDER BY rowid"));
    QVERIFY(st);
    int expected = 0;
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
        ++expected;
        QCOMPARE(sqlite3_column_type(st.get(), 0), SQLITE_INTEGER);
        QCOMPARE(sqlite3_column_int(st.get(), 0), expected);
    }
    QVERIFY2(expected >= kMixedGasMinRows, qPrintable(QStringLiteral("%1 rows").arg(expected)));
}

void TestProblemData::mixedGasRow_data()
{
    QTest::addColumn<int>("number");
    const Statement st
        = prepare(QStringLiteral("SELECT \"問題No\" FROM \"混合気体\" ORDER BY rowid"));
    QVERIFY(st);
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
        const int n = sqlite3_column_int(st.get(), 0);
        QTest::addRow("混合気体 %d", n) << n;
    }
}

// Each mixed-gas problem as the unit shows it: texts that fit, a figure per sub-question, every
// value the pupil types shown in the texts (or found in an earlier sub-question), and a result
// that follows from the figure's equation at the rounding the sub-question states.
void TestProblemData::mixedGasRow()
{
    QFETCH(int, number);
    const Statement st
        = prepare(QStringLiteral("SELECT * FROM \"混合気体\" WHERE \"問題No\" = %1").arg(number));
    QVERIFY(st);
    QCOMPARE(sqlite3_step(st.get()), SQLITE_ROW);
    auto column = [&](const QString &name) {
        for (int c = 0; c < sqlite3_column_count(st.get()); ++c)
            if (QString::fromUtf8(sqlite3_column_name(st.get(), c)) == name)
                return c;
        return -1;
    };
    auto isNull = [&](int c) { return sqlite3_column_type(st.get(), c) == SQLITE_NULL; };

    const QString problem = textOf(st.get(), column(QStringLiteral("問題文")));
    QVERIFY2(!problem.isEmpty(), "no problem text");
    QVERIFY2(problem.toUcs4().size() <= kFoldWidth * kProblemPieces,
        qPrintable(QStringLiteral("problem text has %1 characters").arg(problem.toUcs4().size())));
    QVERIFY2(!problem.contains(QLatin1Char('\n')), "problem text breaks its line");

    QString shown = problem;
    QList<double> earlierResults;
    bool ended = false;
    for (int k = 0; k < 3; ++k) {
        const int typeCol = column(QStringLiteral("Type%1").arg(k + 1));
        QCOMPARE(sqlite3_column_type(st.get(), typeCol), SQLITE_INTEGER);
        const int code = sqlite3_column_int(st.get(), typeCol);
        QVERIFY2(
            code >= 0 && code <= 22, qPrintable(QStringLiteral("Type%1 %2").arg(k + 1).arg(code)));
        QVERIFY2(k > 0 || code != 0, "no first sub-question");
        QVERIFY2(!ended || code == 0, "a sub-question after a missing one");
        ended = ended || code == 0;

        const int textCol = column(QStringLiteral("問%1").arg(k + 1));
        const QString text = isNull(textCol) ? QString() : textOf(st.get(), textCol);
        const MixedGasFigure &figure = kMixedGasFigures[code];
        if (code == 0) {
            QVERIFY2(
                text.isEmpty(), qPrintable(QStringLiteral("問%1 without a figure").arg(k + 1)));
        } else {
            QVERIFY2(!text.isEmpty(), qPrintable(QStringLiteral("問%1 is empty").arg(k + 1)));
            QVERIFY2(columnsOf(text) <= kSubQuestionColumns,
                qPrintable(QStringLiteral("問%1 is too long").arg(k + 1)));
        }
        shown += text;

        double box[7] = {};
        for (int p = 0; p < 7; ++p) {
            const int c = column(QStringLiteral("Ans%1").arg(7 * k + p));
            const QString where = QStringLiteral("Ans%1").arg(7 * k + p);
            if (p >= figure.boxes || p == figure.prefilled) {
                QVERIFY2(isNull(c),
                    qPrintable(where + QStringLiteral(" set for a box the pupil does not fill")));
                continue;
            }
            QVERIFY2(isNumber(st.get(), c), qPrintable(where + QStringLiteral(" is not a number")));
            box[p] = sqlite3_column_double(st.get(), c);
            const QString typed = typedForm(box[p]);
            QVERIFY2(typed.size() <= kMixedGasBoxLength,
                qPrintable(where + QStringLiteral(" %1 does not fit the box").arg(typed)));
            if (p < figure.boxes - 1)
                QVERIFY2(containsValue(numbersIn(shown), box[p])
                        || containsValue(earlierResults, box[p]),
                    qPrintable(where
                        + QStringLiteral(" %1 is neither in the texts nor an earlier result")
                              .arg(typed)));
        }
        if (code == 0)
            continue;

        const double result = box[figure.boxes - 1];
        const double exact = figure.result(box);
        int decimals = 0;
        QVERIFY2(statedDecimals(text, result, &decimals),
            qPrintable(QStringLiteral("問%1 states no single rounding").arg(k + 1)));
        const double scaled = result * std::pow(10.0, decimals);
        QVERIFY2(std::fabs(scaled - std::round(scaled)) < 1e-6,
            qPrintable(QStringLiteral("sub-question %1: %2 is not at the stated rounding")
                           .arg(k + 1)
                           .arg(result)));
        QVERIFY2(std::fabs(result - exact) <= 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9),
            qPrintable(QStringLiteral("sub-question %1: %2 stored, the equation gives %3")
                           .arg(k + 1)
                           .arg(result)
                           .arg(exact)));
        earlierResults << result;
    }
}

void TestProblemData::mixedGasCodesAreUsed()
{
    QMap<int, int> uses;
    for (int k = 1; k <= 3; ++k) {
        const Statement st = prepare(QStringLiteral("SELECT Type%1 FROM \"混合気体\"").arg(k));
        QVERIFY(st);
        while (sqlite3_step(st.get()) == SQLITE_ROW)
            ++uses[sqlite3_column_int(st.get(), 0)];
    }
    for (int code = 1; code <= 22; ++code)
        QVERIFY2(uses.value(code) >= 2,
            qPrintable(QStringLiteral("code %1 used %2 times").arg(code).arg(uses.value(code))));
}

QTEST_GUILESS_MAIN(TestProblemData)
#include "tst_problemdata.moc"
