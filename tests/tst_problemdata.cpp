// The shipped problem rows of the word-list, gas-law and mixed-gas units, read straight from the
// built problem file.
#include <sqlite3.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {
// A unique_ptr does not call its deleter on null, so neither this nor Finalize has to test for it.
// Statements must be finalized before the connection closes, because sqlite3_close() refuses while
// any is open; the tests hold statements as locals and the connection as a member, which gives
// that order.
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
// The names are UTF-8 bytes and serve both as SQL table names and as labels of the test rows; they
// go through QString::fromUtf8() before they enter a query.
const Unit kUnits[] = { { "物質の三態", 40, 5 }, { "気体の溶解度", 20, 7 } };

// Fields are numbered from 0, so the lines are QText0 to QText15 and the boxes Ans0 to Ans10.
constexpr int kLines = 16;
constexpr int kBoxes = 11;
// Counted in whole characters, whatever their width; the narrower limit beside the figure is
// counted in half-width columns instead.
constexpr int kLineLength = 28;
// Lines 2 to 12 stand beside the figure, which begins 18 full-width characters from the left.
constexpr int kFirstFigureLine = 2;
constexpr int kLastFigureLine = 12;
constexpr int kFigureLineColumns = 36; // half-width = 1

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Makes an SQL identifier out of a table name. SQLite cannot bind identifiers as parameters, so
// the name has to be put into the query text, and the quotes let names outside ASCII through.
QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Copies the text, because SQLite's pointer is good only until the statement steps on or is
// finalized. A NULL column gives a null pointer and so an empty string.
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
        // Blanks around the number are accepted, but an empty or partly numeric text such as "3
        // atm" leaves ok false.
        textOf(st, col).trimmed().toDouble(&ok);
        return ok;
    }
    // NULL and blobs are not numbers. Without this check sqlite3_column_double() would turn them
    // into 0 or a partial value without complaint.
    default:
        return false;
    }
}

// What the pupil types for an expected value: its shortest plain decimal form.
QString typedForm(double value)
{
    // Uses the fewest digits that read back as the same double and no exponent: 3.0 gives "3" and
    // 0.082 gives "0.082". The box length checks count the characters of this form.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// The first of three boxes whose answers run n, n + 1, n + 2, or 0 for a row of two boxes answered
// 1 and 2, else -1: such a row is scored by typing 1, 2, 3 … without reading the problem.
int countingRun(const QList<double> &answers)
{
    // Only a has to be tested for being whole, since b == a + 1 then makes b whole too. Steps such
    // as 0.5, 1.5, 2.5 are thereby left out.
    const auto next = [](double a, double b) { return a == std::floor(a) && b == a + 1; };
    // Written as k + 2 < size so that lists shorter than three skip the loop. In 4, 1, 2, 3, 6 the
    // first pair fails at k = 0 and the run 1, 2, 3 is found at k = 1.
    for (int k = 0; k + 2 < answers.size(); ++k)
        if (next(answers[k], answers[k + 1]) && next(answers[k + 1], answers[k + 2]))
            return k;
    // Two boxes are too few for the loop. Only exactly 1, 2 counts as a run; 2, 3 is accepted as
    // an ordinary pair of answers.
    if (answers == QList<double> { 1, 2 })
        return 0;
    return -1;
}

// The boxes (counted from 0) that take the number of a choice. Only a row that tells how its
// choices are numbered has them; there every box is one except those whose item states a rounding,
// on the item's own lines or in a note that names the item ("(1)，(2)は整数で",
// "(7)～(9)に…整数で").
QList<int> choiceBoxes(const QStringList &lines, int boxes)
{
    static const QRegularExpression legend(QStringLiteral("ア＝1|①＝1|A＝1|1、[^。]*2を入力"));
    static const QRegularExpression rounding(QStringLiteral("整数で|小数第[0-9]位|有効数字"));
    static const QRegularExpression note(
        QStringLiteral("((?:\\([0-9]+\\)[，～]?)+)[には]([^、。（）]*)"));
    static const QRegularExpression label(QStringLiteral("\\(([0-9]+)\\)(～?)"));
    const QString text = lines.join(QString());
    if (!text.contains(legend))
        return {};
    QSet<int> valued; // items numbered from 1
    for (auto it = note.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(2).contains(rounding))
            continue;
        int from = 0;
        for (auto l = label.globalMatch(m.captured(1)); l.hasNext();) {
            const auto n = l.next();
            const int item = n.captured(1).toInt();
            for (int k = from ? from : item; k <= item; ++k)
                valued.insert(k);
            from = n.captured(2).isEmpty() ? 0 : item;
        }
    }
    for (int item = 1; item <= boxes; ++item) {
        const QString start = QStringLiteral("(%1) ").arg(item);
        for (qsizetype k = 0; k < lines.size(); ++k) {
            if (!lines[k].startsWith(start))
                continue;
            QString own = lines[k];
            for (qsizetype c = k + 1; c < lines.size() && lines[c].startsWith(u'　'); ++c)
                own += lines[c];
            if (own.contains(rounding))
                valued.insert(item);
        }
    }
    QList<int> choices;
    for (int item = 1; item <= boxes; ++item)
        if (!valued.contains(item))
            choices << item - 1;
    return choices;
}

// The most boxes that a pupil scores without reading: counting up from any start (n, n + 1, …), or
// typing one key in every other box and another, or the same, in the boxes between.
int guessedScore(const QList<double> &keys)
{
    int best = 0;
    for (qsizetype k = 0; k < keys.size(); ++k) {
        int counted = 0;
        for (qsizetype i = 0; i < keys.size(); ++i)
            counted += keys[i] - i == keys[k] - k;
        best = std::max(best, counted);
    }
    const auto mostFrequent = [&](qsizetype first) {
        int most = 0;
        for (qsizetype k = first; k < keys.size(); k += 2) {
            int same = 0;
            for (qsizetype i = first; i < keys.size(); i += 2)
                same += keys[i] == keys[k];
            most = std::max(most, same);
        }
        return most;
    };
    return std::max(best, mostFrequent(0) + mostFrequent(1));
}

// The gas-law units: which quantity each box takes, when the problem type grades it, and how the
// text must show it. a is ﾀｲﾌﾟA, b ﾀｲﾌﾟB.
enum class Shown
{
    Number, // the value itself, followed by the unit
    Celsius, // typed as t + 273; the text gives t in ℃
    Kelvin, // typed as stored; the text gives it less 273 in ℃
    Design // 0.082; the unit's note that tells it gives way to the first problem, so the text does
};

struct GasBox
{
    const char *field;
    int length;
    // Called without a null test, so a box that applies to every type still needs a function that
    // returns true.
    bool (*graded)(int a, int b);
    Shown shown;
    const char *unit; // after the number in the text; "P" and "V" name the row's P_Unit, V_Unit
};

struct GasUnit
{
    const char *table;
    int minRows;
    int minUses; // of each meaningful combination
    int foldWidth;
    std::vector<std::pair<int, int>> combinations;
    std::vector<GasBox> givens;
    int answerLength;
    // ﾀｲﾌﾟB codes that each form asks only once: their answer is the same in every row, so further
    // rows would be typed without reading.
    std::vector<int> askedOnce;
};

const GasUnit kGasUnits[] = {
    { "ﾎﾞｲﾙｼｬﾙﾙ", 40, 4, 30,
        { { 1, 1 }, { 1, 2 }, { 2, 2 }, { 2, 3 }, { 3, 1 }, { 3, 2 }, { 3, 3 } },
        {
            { "P1", 5, [](int a, int) { return a != 2; }, Shown::Number, "P" },
            { "V1", 5, [](int, int) { return true; }, Shown::Number, "V" },
            { "t1", 7, [](int a, int) { return a != 1; }, Shown::Celsius, "℃" },
            { "P2", 5, [](int a, int b) { return a != 2 && b != 1; }, Shown::Number, "P" },
            { "V2", 5, [](int, int b) { return b != 2; }, Shown::Number, "V" },
            { "t2", 7, [](int a, int b) { return a != 1 && b != 3; }, Shown::Celsius, "℃" },
        },
        7, {} },
    { "気体の状態方程式", 55, 3, 33,
        { { 1, 1 }, { 1, 2 }, { 1, 3 }, { 1, 4 }, { 1, 5 }, { 1, 8 }, { 2, 1 }, { 2, 2 }, { 2, 4 },
            { 2, 5 }, { 2, 6 }, { 2, 7 }, { 2, 8 }, { 3, 1 }, { 3, 2 }, { 3, 4 }, { 3, 5 },
            { 3, 6 }, { 3, 7 }, { 3, 8 } },
        {
            { "圧力", 5, [](int, int b) { return b != 1; }, Shown::Number, "P" },
            { "体積", 5, [](int, int b) { return b != 2; }, Shown::Number, "L" },
            { "分子量", 7, [](int a, int b) { return a != 1 && b != 7; }, Shown::Number, "" },
            { "質量", 5, [](int a, int b) { return a != 1 && b != 6; }, Shown::Number, "g" },
            { "気体定数", 5, [](int, int b) { return b != 4; }, Shown::Design, "atm・L/(K・mol)" },
            { "絶対温度", 7, [](int, int b) { return b != 5; }, Shown::Kelvin, "℃" },
            { "物質量", 7, [](int a, int b) { return a == 1 && b != 3; }, Shown::Number, "mol" },
        },
        7, { 4 } },
};

// A number of the text with the unit written right after it.
struct Token
{
    // The number as written but with an ASCII minus, or empty for a （単位：…） note, which has no
    // number of its own.
    QString typed;
    long double value;
    QString unit;
    // end is one past the last character, so a token that ends exactly where a line folds is not
    // cut.
    qsizetype start, end; // where the number and its unit stand in the text
};

QList<Token> tokensOf(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("([−-]?[0-9]+(?:\\.[0-9]+)?)(atm・L/"
                       "\\(K・mol\\)|℃|atm|mmHg|hPa|mL|mol|L|g|K)?|（単位：[^）]+）"));
    QList<Token> tokens;
    auto it = number.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(1).isEmpty()) {
            tokens.append({ {}, 0, m.captured(0), m.capturedStart(), m.capturedEnd() });
            continue;
        }
        QString typed = m.captured(1);
        typed.replace(QStringLiteral("−"), QStringLiteral("-"));
        tokens.append({ typed, std::strtold(typed.toLatin1().constData(), nullptr), m.captured(2),
            m.capturedStart(), m.capturedEnd() });
    }
    return tokens;
}

// What a character is to the fold: the characters of one kind that stand side by side make a word
// (a kanji compound, a katakana word, a number).
enum class Script
{
    Kanji,
    Katakana,
    Latin,
    Other
};

Script scriptOf(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= 0x4E00 && u <= 0x9FFF) || c == u'々' || c == u'〆')
        return Script::Kanji;
    if ((u >= 0x30A1 && u <= 0x30FA) || c == u'ー' || (u >= 0xFF66 && u <= 0xFF9F))
        return Script::Katakana;
    if ((u < 128 && (c.isLetterOrNumber() || c == u'.' || c == u'/')) || (u >= u'０' && u <= u'９')
        || c == u'．')
        return Script::Latin;
    return Script::Other;
}

// The problem label folds its text at fixed places: what reads wrong there (a word, number or unit
// cut, a line that begins with a small kana, a long-vowel mark or a closing mark, a line that ends
// with an opening mark, blanks inside a line), or an empty text when nothing does.
QString foldFault(const QString &problem, int foldWidth)
{
    static const QString noStart = QStringLiteral("ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
                                                  "ー、。，．）」』］｝〕〉》】・：；？！%％");
    static const QString noEnd = QStringLiteral("（「『［｛〔〈《【");
    const QList<Token> tokens = tokensOf(problem);
    for (qsizetype fold = foldWidth; fold < problem.size(); fold += foldWidth) {
        const QChar before = problem[fold - 1];
        const QChar after = problem[fold];
        for (const Token &t : tokens)
            if (t.start < fold && t.end > fold)
                return QStringLiteral("the fold at %1 cuts %2")
                    .arg(fold)
                    .arg(problem.mid(t.start, t.end - t.start));
        const Script script = scriptOf(before);
        if (script != Script::Other && script == scriptOf(after))
            return QStringLiteral("the fold at %1 cuts %2").arg(fold).arg(problem.mid(fold - 2, 4));
        if (noStart.contains(after))
            return QStringLiteral("the line after the fold at %1 begins with %2")
                .arg(fold)
                .arg(after);
        if (noEnd.contains(before))
            return QStringLiteral("the line before the fold at %1 ends with %2")
                .arg(fold)
                .arg(before);
    }
    // Ideographic spaces only push the rest of a line to the next one, so they end at a fold.
    static const QRegularExpression padding(QStringLiteral("\\x{3000}+"));
    for (auto it = padding.globalMatch(problem); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedEnd() % foldWidth != 0)
            return QStringLiteral("the blanks at %1 show inside a line").arg(m.capturedStart());
    }
    return {};
}

// The tolerance is 1e-9 up to a magnitude of 1 and grows with y above that, so for y = 300 it is
// 3e-7. This absorbs the noise of binary fractions but no real difference in a rounded answer.
bool near(long double x, long double y)
{
    return std::fabs(x - y) < 1e-9L * std::max<long double>(1, std::fabs(y));
}

// Rounded half away from zero (四捨五入) at d decimals; fails on a value that sits on a half, where
// the pupil could not know which way to go.
std::optional<long double> rounded(long double x, int d)
{
    // d may be negative, which rounds left of the decimal point: 1234 with d = -2 is scaled to
    // 12.34, rounded to 12 and returned as 1200.
    const long double scale = std::pow(10.0L, d);
    const long double y = std::fabs(x) * scale;
    // The comparison is made after scaling and with a tolerance, because a half need not be exact
    // in binary. 2.25 at one decimal becomes 22.5 and gives no value, whereas 2.26 becomes 22.6
    // and goes on to 2.3.
    if (std::fabs(y - std::floor(y) - 0.5L) < 1e-6L)
        return std::nullopt;
    // The rounding works on the magnitude and the sign is put back here, so negative values also
    // go away from zero on 0.5 and above: -12.36 at one decimal gives -12.4.
    return std::copysign(std::floor(y + 0.5L) / scale, x);
}

// Decimals a rounding rule of the text asks for: 有効数字n桁, 小数第n位まで, 小数第n位を四捨五入
// (the unit note's wording, with a full-width digit), 整数で.
std::optional<int> decimalsOf(const QString &text, long double value)
{
    static const QRegularExpression significant(QStringLiteral("有効数字([0-9])桁"));
    static const QRegularExpression place(QStringLiteral("小数第([0-9])位まで"));
    static const QRegularExpression roundedAway(QStringLiteral("小数第([0-9０-９])位を四捨五入"));
    if (const auto m = significant.match(text); m.hasMatch())
        return m.captured(1).toInt() - 1 - int(std::floor(std::log10(std::fabs(value))));
    if (const auto m = place.match(text); m.hasMatch())
        return m.captured(1).toInt();
    if (const auto m = roundedAway.match(text); m.hasMatch()) {
        const QChar digit = m.captured(1).at(0);
        return (digit.unicode() >= u'０' ? digit.unicode() - u'０' : digit.digitValue()) - 1;
    }
    if (text.contains(QStringLiteral("整数で")))
        return 0;
    return std::nullopt;
}

// True when the exact value has a finite decimal expansion of more than one decimal: the note's
// "割り切れないときは" would leave the pupil unsure whether to round it.
bool endsBeyondFirstDecimal(long double x)
{
    // Looks for the smallest number of decimals that makes x whole. 2.5 stops at k = 1 and is
    // fine, 2.25 stops at k = 2 and returns true. A third does not become whole within six
    // decimals and returns false, since it plainly does not divide evenly.
    for (int k = 1; k <= 6; ++k) {
        const long double y = x * std::pow(10.0L, k);
        if (std::fabs(y - std::nearbyint(y)) < 1e-6L)
            return k > 1;
    }
    return false;
}

// The first unit that the figure writes beside its boxes, the asked one's included, that the text
// never uses (neither after a number nor as 何…), or an empty text: such a box would take a value
// that stands nowhere in the text, in a unit the pupil was never given.
QString unitNotInText(const QString &problem, const QStringList &figureUnits)
{
    const QList<Token> tokens = tokensOf(problem);
    for (const QString &unit : figureUnits) {
        const bool used = problem.contains(QStringLiteral("何") + unit)
            || std::any_of(tokens.begin(), tokens.end(),
                [&](const Token &t) { return !t.typed.isEmpty() && t.unit == unit; });
        if (!used)
            return unit;
    }
    return {};
}

// The equation of each mixed-gas figure: the boxes it uses, its prefilled box (-1 for none) and
// the result, in its last box, from the others. b holds the group's seven boxes in order.
struct MixedGasFigure
{
    int boxes;
    int prefilled;
    int gas; // 1 or 2 when the captions ask about gas A or B, else 0
    // Reads only boxes that the pupil fills in as givens. None of the equations uses the prefilled
    // box or the last one, whose content would be 0 or the very result under test.
    double (*result)(const double *b);
};
// Indexed by the code in Type1 to Type3. Entry 0 stands for a missing sub-question and has no
// equation, so mixedGasRow() must leave before calling result for it.
const MixedGasFigure kMixedGasFigures[23] = {
    { 0, -1, 0, nullptr },
    { 7, 3, 1, [](const double *b) { return b[0] * b[1] * b[5] / (b[2] * b[4]); } },
    { 7, 3, 2, [](const double *b) { return b[0] * b[1] * b[5] / (b[2] * b[4]); } },
    { 3, -1, 0, [](const double *b) { return b[0] + b[1]; } },
    { 5, 2, 1, [](const double *b) { return b[0] * b[1] / b[3]; } },
    { 5, 2, 2, [](const double *b) { return b[0] * b[1] / b[3]; } },
    { 3, -1, 0, [](const double *b) { return b[0] - b[1]; } },
    { 6, 2, 1, [](const double *b) { return b[0] * b[1] / (b[3] * b[4]); } },
    { 6, 2, 2, [](const double *b) { return b[0] * b[1] / (b[3] * b[4]); } },
    { 6, 0, 0, [](const double *b) { return b[2] * b[3] * b[4] / b[1]; } },
    { 5, -1, 1, [](const double *b) { return b[0] * b[1] / (b[2] + b[3]); } },
    { 5, -1, 2, [](const double *b) { return b[0] * b[1] / (b[2] + b[3]); } },
    { 3, -1, 0, [](const double *b) { return b[0] - b[1]; } },
    { 7, 2, 0, [](const double *b) { return b[0] / 760 * b[1] * b[3] / (b[4] * b[5]); } },
    { 6, 1, 0, [](const double *b) { return b[2] * b[3] * b[4] / b[0]; } },
    { 5, -1, 1, [](const double *b) { return b[0] * b[1] / (b[2] + b[3]); } },
    { 5, -1, 2, [](const double *b) { return b[0] * b[1] / (b[2] + b[3]); } },
    { 5, -1, 0, [](const double *b) { return b[0] / b[1] + b[2] / b[3]; } },
    { 7, 0, 1, [](const double *b) { return b[2] / b[3] * b[4] * b[5] / b[1]; } },
    { 7, 0, 2, [](const double *b) { return b[2] / b[3] * b[4] * b[5] / b[1]; } },
    { 7, 3, 0, [](const double *b) { return b[2] * b[4] * b[5] / (b[0] / 760 * b[1]); } },
    { 7, -1, 0, [](const double *b) { return b[0] * b[1] / b[2] + b[3] * b[4] / b[5]; } },
    { 7, -1, 0, [](const double *b) { return b[0] * b[1] / b[2] + b[3] * b[4] / b[5]; } },
};

constexpr int kMixedGasMinRows = 35;
constexpr int kMixedGasBoxLength = 5;
constexpr int kFoldWidth = 30; // the problem text is folded into pieces of this many characters
constexpr int kProblemPieces = 3; // pieces the problem label shows in full
// Full-width characters take two columns, so this is room for 48 of them.
constexpr int kSubQuestionColumns = 96; // two lines of the sub-question label, half-width = 1

// Decimal places that the rounding stated in a sub-question text leaves, for a given result;
// false when the text states no rounding or more than one.
bool statedDecimals(const QString &text, double result, int *decimals)
{
    // One pattern covers the three forms of rounding, so that a second match of whatever form
    // shows the text to be ambiguous. decimals is left untouched when false is returned.
    static const QRegularExpression rule(
        QStringLiteral("有効数字([0-9])桁|小数第([0-9])位まで|整数で"));
    auto it = rule.globalMatch(text);
    if (!it.hasNext())
        return false;
    const QRegularExpressionMatch m = it.next();
    if (it.hasNext())
        return false;
    // The digits are counted from the stored result: 24.6 with three significant digits gives 3 -
    // 1 - 1 = 1. As a logarithm is taken, the result must not be 0.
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
    // The lookbehind keeps a match from starting in the middle of a number or right after a
    // decimal point. Signs are not read, so a negative number is found by its magnitude.
    static const QRegularExpression number(QStringLiteral("(?<![0-9.])[0-9]+(?:\\.[0-9]+)?"));
    QList<double> found;
    for (auto it = number.globalMatch(text); it.hasNext();)
        found << it.next().captured().toDouble();
    return found;
}

// Compared as float, so that a value stored with the last digits of a double slightly off still
// matches the decimal written in the text.
bool containsValue(const QList<double> &values, double v)
{
    return std::any_of(
        values.begin(), values.end(), [v](double x) { return float(x) == float(v); });
}

// Has no parentheses of its own. gasAsked() must put it in a group, or the words after it would
// apply to the last name only.
const QString kGases = QStringLiteral("一酸化炭素|二酸化炭素|水蒸気|窒素|酸素|水素|ヘリウム|ネオン|"
                                      "アルゴン|メタン|エタン|プロパン|ブタン");

// The gases a text names, in the order it first names them: the unit's note calls the first gas A
// and the second B.
QStringList gasesNamed(const QString &text)
{
    static const QRegularExpression gas(kGases);
    QStringList named;
    for (auto it = gas.globalMatch(text); it.hasNext();) {
        const QString g = it.next().captured();
        // Repeated names are dropped, so index 0 is gas A and index 1 gas B however often the text
        // mentions them.
        if (!named.contains(g))
            named << g;
    }
    return named;
}

// The gas whose partial pressure or amount a sub-question asks for.
QString gasAsked(const QString &text)
{
    static const QRegularExpression asked(QStringLiteral("(%1)の(?:分圧|物質量)").arg(kGases));
    QString gas;
    // The last match wins, so a gas whose pressure is mentioned earlier as a given does not hide
    // the one asked for at the end. Without a match the result is empty and cannot equal a gas of
    // the problem.
    for (auto it = asked.globalMatch(text); it.hasNext();)
        gas = it.next().captured(1);
    return gas;
}

int columnsOf(const QString &text)
{
    int columns = 0;
    // ASCII and the half-width katakana from U+FF61 to U+FF9F take one column, all other
    // characters two: "P1は" is 4 wide. Going through UCS-4 counts a surrogate pair as one
    // character.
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
    void countingRunIsFound_data();
    void countingRunIsFound();
    void foldFaultIsFound_data();
    void foldFaultIsFound();
    void unitNotInTextIsFound_data();
    void unitNotInTextIsFound();
    void row_data();
    void row();
    void choiceBoxesAreFound_data();
    void choiceBoxesAreFound();
    void guessedScoreIsFound_data();
    void guessedScoreIsFound();
    void choicesCannotBeGuessed_data() { row_data(); }
    void choicesCannotBeGuessed();
    void figureCellsAreUsed();
    void gasTableNumbered_data();
    void gasTableNumbered();
    void gasCombinationsAreCovered_data() { gasTable(); }
    void gasCombinationsAreCovered();
    void gasRow_data();
    void gasRow();
    void mixedGasNumbering();
    void mixedGasRow_data();
    void mixedGasRow();
    void mixedGasCodesAreUsed();

private:
    void unitTable();
    void gasTable();
    Statement prepare(const QString &sql);
    // The table's 問題No run 1, 2, 3, … in stored order, over at least minRows rows.
    void checkNumbering(const QString &table, int minRows);

    QTemporaryDir m_dir;
    // Declared after m_dir and therefore destroyed before it, so the database is closed by the
    // time the directory with its copy is deleted.
    DbHandle m_db;
};

void TestProblemData::checkNumbering(const QString &table, int minRows)
{
    // Shared by the numbering tests of all units. A failed check returns from this function only,
    // not from its caller, so callers should have nothing after it that depends on it.
    const Statement st
        = prepare(QStringLiteral("SELECT \"問題No\" FROM %1 ORDER BY rowid").arg(quoted(table)));
    QVERIFY(st);
    int expected = 0;
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
        ++expected;
        // Checks the storage type first because sqlite3_column_int() would quietly convert a text
        // or a fraction. A gap, duplicate or swapped number then fails at its own row: 1, 2, 4
        // stops with 4 against 3.
        QCOMPARE(sqlite3_column_type(st.get(), 0), SQLITE_INTEGER);
        QCOMPARE(sqlite3_column_int(st.get(), 0), expected);
    }
    QVERIFY2(expected >= minRows, qPrintable(QStringLiteral("%1 rows").arg(expected)));
}

// Qt Test runs this before the other tests and their data functions, which is what lets the data
// functions query m_db. If it fails, the tests are not run.
void TestProblemData::initTestCase()
{
    const QString shipped = QStringLiteral(NC_PROGRAM_DIR "/nerinchem.pro");
    QVERIFY2(QFile::exists(shipped), "the build has not written nerinchem.pro");
    const QString copy = m_dir.filePath(QStringLiteral("nerinchem.pro"));
    // Working on a copy in the temporary directory keeps the tests from touching the built file.
    QVERIFY(QFile::copy(shipped, copy));
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // SQLite can hand out a connection even when opening fails, and it still has to be closed. It
    // goes to m_db before rc is checked, since a failed check returns at once.
    m_db.reset(db);
    QCOMPARE(rc, SQLITE_OK);
}

// A query that does not compile, for example because the table is missing, leaves st null. That is
// why callers verify the statement before stepping it.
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
    checkNumbering(table, minRows);
}

// The last five rows that expect no run sit just outside the rule: separate pairs, another pair of
// two, descending values, fractions and repeats.
void TestProblemData::countingRunIsFound_data()
{
    QTest::addColumn<QList<double>>("answers");
    QTest::addColumn<int>("run");
    QTest::newRow("word-list order") << QList<double> { 1, 2, 3 } << 0;
    QTest::newRow("run after a shuffled start") << QList<double> { 4, 1, 2, 3, 6 } << 1;
    QTest::newRow("run of values") << QList<double> { 20.5, 7, 8, 9 } << 1;
    QTest::newRow("two pairs only") << QList<double> { 1, 2, 4, 5 } << -1;
    QTest::newRow("two boxes answered 1, 2") << QList<double> { 1, 2 } << 0;
    QTest::newRow("two boxes answered 2, 3") << QList<double> { 2, 3 } << -1;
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

// The fold rules on texts folded every four characters ("|" marks the folds).
void TestProblemData::foldFaultIsFound_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fault");
    QTest::newRow("between kana and kanji") << u8("それには|窒素") << false;
    QTest::newRow("between kanji and katakana") << u8("その窒素|ガスと") << false;
    QTest::newRow("after a comma") << u8("酸素と、|窒素") << false;
    QTest::newRow("blanks up to the fold") << u8("窒素と　|アルゴン") << false;
    QTest::newRow("no fold reached") << u8("ちっそ") << false;
    QTest::newRow("inside a kanji word") << u8("そこの窒|素の") << true;
    QTest::newRow("inside a katakana word") << u8("そこのア|ルゴン") << true;
    QTest::newRow("inside a number") << u8("圧力は1|.5atm") << true;
    QTest::newRow("between full-width digits") << u8("圧力は１|５") << true;
    QTest::newRow("between a number and its unit") << u8("温度27|℃で") << true;
    QTest::newRow("line begins with a small kana") << u8("なかに入|ったもの") << true;
    QTest::newRow("line begins with a long-vowel mark") << u8("ボンベの|ーつ") << true;
    QTest::newRow("line begins with a closing mark") << u8("容器（大|）に") << true;
    QTest::newRow("line begins with a full stop") << u8("気体を得|。") << true;
    QTest::newRow("line begins with a middle dot") << u8("同じ温度|・同圧") << true;
    QTest::newRow("line ends with an opening mark") << u8("地上で（|1.0atm）") << true;
    QTest::newRow("blanks inside a line") << u8("窒素　と|酸素") << true;
}

void TestProblemData::foldFaultIsFound()
{
    QFETCH(QString, text);
    QFETCH(bool, fault);
    const QStringList pieces = text.split(QLatin1Char('|'));
    for (const QString &piece : pieces.mid(0, pieces.size() - 1))
        QCOMPARE(piece.size(), 4);
    const QString found = foldFault(pieces.join(QString()), 4);
    QVERIFY2(found.isEmpty() != fault, qPrintable(found.isEmpty() ? u8("no fault found") : found));
}

void TestProblemData::unitNotInTextIsFound_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<QString>("missing");
    const QStringList form3 { QStringLiteral("mmHg"), QStringLiteral("L"), QStringLiteral("g") };
    QTest::newRow("asked pressure in atm, figure in mmHg")
        << u8("窒素2.8gを容積4.1Lの容器に入れた。圧力は何atmか。") << form3 << u8("mmHg");
    QTest::newRow("given pressure in mmHg")
        << u8("窒素2.8gは750mmHgで何Lを占めるか。") << form3 << QString();
    QTest::newRow("conversion stated")
        << u8("1atm＝760mmHgとする。窒素2.8gを4.1Lの容器に入れた。圧力は何atmか。") << form3
        << QString();
    QTest::newRow("asked unit") << u8("容積5.0Lの容器内の気体は何molか。")
                                << QStringList { QStringLiteral("L"), QStringLiteral("mol") }
                                << QString();
    QTest::newRow("mL is not mol")
        << u8("酸素50mLは何gか。") << QStringList { QStringLiteral("mol") } << u8("mol");
}

void TestProblemData::unitNotInTextIsFound()
{
    QFETCH(QString, problem);
    QFETCH(QStringList, units);
    QFETCH(QString, missing);
    QCOMPARE(unitNotInText(problem, units), missing);
}

// Makes one test row per stored problem, so that a failure names its table and number and the
// remaining problems are still checked.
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
    // Both columns steer the checks below, so they must be true integers; a NULL would otherwise
    // read as 0 and pass for a row without figure or boxes.
    QCOMPARE(sqlite3_column_type(st.get(), type1), SQLITE_INTEGER);
    QCOMPARE(sqlite3_column_type(st.get(), type2), SQLITE_INTEGER);
    const int cell = sqlite3_column_int(st.get(), type1);
    const int boxes = sqlite3_column_int(st.get(), type2);
    QVERIFY2(cell >= 0 && cell <= 5, qPrintable(QStringLiteral("Type1 %1").arg(cell)));
    QVERIFY2(boxes >= 0 && boxes <= kBoxes, qPrintable(QStringLiteral("Type2 %1").arg(boxes)));

    QList<double> answers;
    for (int k = 0; k < kBoxes; ++k) {
        const int c = column(QStringLiteral("Ans%1").arg(k));
        // Boxes from index Type2 on are hidden and must be NULL. With Type2 = 3, Ans0 to Ans2 need
        // numbers and Ans3 to Ans10 must be empty.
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
    QVERIFY2(run < 0, qPrintable(QStringLiteral("the answers count up from Ans%1").arg(run)));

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
        // The narrower limit holds only when Type1 names a figure cell. A line of 20 full-width
        // characters is 40 columns, so it passes without a figure but fails beside one.
        if (cell != 0 && k >= kFirstFigureLine && k <= kLastFigureLine)
            QVERIFY2(columnsOf(line) <= kFigureLineColumns,
                qPrintable(QStringLiteral("QText%1 runs under the figure").arg(k)));
        text += line;
    }
    // Box k + 1 answers the item that the text numbers k + 1.
    for (int k = 1; k <= boxes; ++k) {
        // Accepts the number in either kind of parentheses, or followed by a point. The
        // surroundings are checked so that item 1 is not found in "11." or in "1.5".
        const QRegularExpression item(
            QStringLiteral("\\(%1\\)|（%1）|(^|[^0-9.])%1\\.(?![0-9])").arg(k));
        QVERIFY2(text.contains(item), qPrintable(QStringLiteral("no item %1 in the text").arg(k)));
    }
}

void TestProblemData::choiceBoxesAreFound_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QList<int>>("choices");
    const QString legend = u8("（記号は ア＝1, イ＝2 … の番号で答えよ）");
    QTest::newRow("values only") << QStringList { u8("(1) 何kJか。整数で答えよ。") } << 1
                                 << QList<int> {};
    QTest::newRow("word list") << QStringList { u8("(1) A～B間"), u8("(2) B～C間"), legend } << 2
                               << QList<int> { 0, 1 };
    QTest::newRow("true or false") << QStringList { u8("正しければ1、誤っていれば2を入力せよ。"),
        u8("(1) 文"), u8("(2) 文"), u8("(3) 文") }
                                   << 3 << QList<int> { 0, 1, 2 };
    QTest::newRow("absorbed or given off")
        << QStringList { u8("吸収するものには1、放出するものには2を入力せよ。"), u8("(1) 融解") }
        << 1 << QList<int> { 0 };
    QTest::newRow("rounding on the item's lines") << QStringList { u8("(1) 状態"),
        u8("(2) 最も低い圧力は"), u8("　何Paか。小数第1位まで答えよ。"), u8("(3) 名称"), legend }
                                                  << 3 << QList<int> { 0, 2 };
    QTest::newRow("note naming items") << QStringList { u8("(1) t₁"), u8("(2) t₂"), u8("(3) 区間"),
        u8("（(1)，(2)は整数で答えよ）"), u8("（(3)は ア＝1, イ＝2 … の番号で答えよ）") }
                                       << 3 << QList<int> { 2 };
    QTest::newRow("note naming a range")
        << QStringList { u8("(1)～(2)に適する語を選べ。また、(3)～(5)に適する数値を整数で答えよ。"),
               u8("(1)なる。(2)の法則。(3)倍、(4)倍、(5)倍。"), legend }
        << 5 << QList<int> { 0, 1 };
}

void TestProblemData::choiceBoxesAreFound()
{
    QFETCH(QStringList, lines);
    QFETCH(int, boxes);
    QFETCH(QList<int>, choices);
    QCOMPARE(choiceBoxes(lines, boxes), choices);
}

void TestProblemData::guessedScoreIsFound_data()
{
    QTest::addColumn<QList<double>>("keys");
    QTest::addColumn<int>("score");
    QTest::newRow("counting from one") << QList<double> { 1, 2, 3, 4 } << 4;
    QTest::newRow("counting from three") << QList<double> { 3, 4, 5, 1 } << 3;
    QTest::newRow("counting with one box off") << QList<double> { 1, 2, 5, 4, 5 } << 4;
    QTest::newRow("alternating") << QList<double> { 1, 2, 1, 2, 1, 1, 1, 2, 1, 2 } << 9;
    QTest::newRow("alternating from the second key") << QList<double> { 3, 1, 2, 1, 2 } << 4;
    QTest::newRow("one key") << QList<double> { 2, 2, 1, 2, 3 } << 3;
    QTest::newRow("well mixed") << QList<double> { 3, 1, 5, 2 } << 2;
    QTest::newRow("one box") << QList<double> { 4 } << 1;
    QTest::newRow("no box") << QList<double> {} << 0;
}

void TestProblemData::guessedScoreIsFound()
{
    QFETCH(QList<double>, keys);
    QFETCH(int, score);
    QCOMPARE(guessedScore(keys), score);
}

// No row of three or more choice boxes lets counting, alternating or one key score more than 70 %
// of them: with fewer boxes every guess scores them all, so the pattern says nothing.
void TestProblemData::choicesCannotBeGuessed()
{
    QFETCH(QString, table);
    QFETCH(int, number);
    const Statement st = prepare(
        QStringLiteral("SELECT * FROM %1 WHERE \"問題No\" = %2").arg(quoted(table)).arg(number));
    QVERIFY(st);
    QCOMPARE(sqlite3_step(st.get()), SQLITE_ROW);
    QMap<QString, int> columns;
    for (int c = 0; c < sqlite3_column_count(st.get()); ++c)
        columns[QString::fromUtf8(sqlite3_column_name(st.get(), c))] = c;
    QStringList lines;
    for (int k = 0; k < kLines; ++k)
        lines << textOf(st.get(), columns.value(QStringLiteral("QText%1").arg(k)));
    const int boxes = sqlite3_column_int(st.get(), columns.value(QStringLiteral("Type2")));
    const QList<int> choices = choiceBoxes(lines, boxes);
    QList<double> keys;
    for (const int box : choices)
        keys << sqlite3_column_double(st.get(), columns.value(QStringLiteral("Ans%1").arg(box)));
    const int score = guessedScore(keys);
    QVERIFY2(keys.size() < 3 || score * 10 <= keys.size() * 7,
        qPrintable(QStringLiteral("guessing scores %1 of the %2 choice boxes")
                       .arg(score)
                       .arg(keys.size())));
}

void TestProblemData::figureCellsAreUsed()
{
    const Statement st
        = prepare(QStringLiteral("SELECT Type1, COUNT(*) FROM \"物質の三態\" GROUP BY Type1"));
    QVERIFY(st);
    QMap<int, int> uses;
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        uses[sqlite3_column_int(st.get(), 0)] = sqlite3_column_int(st.get(), 1);
    // Cells that no row uses are missing from the map and count as 0. Cell 5 passes the range
    // check of row() but is not required here.
    for (int cell = 1; cell <= 4; ++cell)
        QVERIFY2(uses.value(cell) >= 3,
            qPrintable(QStringLiteral("cell %1 used %2 times").arg(cell).arg(uses.value(cell))));
}

// Passes the index and not the name, because the tests need the whole entry of kGasUnits and
// gasRow() also tells the units apart by it.
void TestProblemData::gasTable()
{
    QTest::addColumn<int>("unit");
    for (int u = 0; u < int(std::size(kGasUnits)); ++u)
        QTest::newRow(kGasUnits[u].table) << u;
}

void TestProblemData::gasTableNumbered_data()
{
    gasTable();
}

void TestProblemData::gasTableNumbered()
{
    QFETCH(int, unit);
    const GasUnit &g = kGasUnits[unit];
    checkNumbering(QString::fromUtf8(g.table), g.minRows);
}

void TestProblemData::gasCombinationsAreCovered()
{
    QFETCH(int, unit);
    const GasUnit &g = kGasUnits[unit];
    const Statement st
        = prepare(QStringLiteral("SELECT \"ﾀｲﾌﾟA\", \"ﾀｲﾌﾟB\", COUNT(*) FROM %1 GROUP BY 1, 2")
                      .arg(quoted(QString::fromUtf8(g.table))));
    QVERIFY(st);
    QMap<std::pair<int, int>, int> uses;
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        uses[{ sqlite3_column_int(st.get(), 0), sqlite3_column_int(st.get(), 1) }]
            = sqlite3_column_int(st.get(), 2);
    for (const auto &c : g.combinations) {
        const bool once
            = std::find(g.askedOnce.begin(), g.askedOnce.end(), c.second) != g.askedOnce.end();
        QVERIFY2(once ? uses.value(c) == 1 : uses.value(c) >= g.minUses,
            qPrintable(QStringLiteral("ﾀｲﾌﾟA %1, ﾀｲﾌﾟB %2 used %3 times")
                           .arg(c.first)
                           .arg(c.second)
                           .arg(uses.value(c))));
    }
}

void TestProblemData::gasRow_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("number");
    for (int u = 0; u < int(std::size(kGasUnits)); ++u) {
        const Statement st = prepare(QStringLiteral("SELECT \"問題No\" FROM %1 ORDER BY rowid")
                                         .arg(quoted(QString::fromUtf8(kGasUnits[u].table))));
        QVERIFY(st);
        while (sqlite3_step(st.get()) == SQLITE_ROW) {
            const int n = sqlite3_column_int(st.get(), 0);
            QTest::addRow("%s %d", kGasUnits[u].table, n) << u << n;
        }
    }
}

// Each problem row as its figure grades it: a meaningful type, every graded value present and shown
// in the text as the pupil types it, within its box, and the stored answer what the law gives at
// the rounding the pupil is told.
void TestProblemData::gasRow()
{
    QFETCH(int, unit);
    QFETCH(int, number);
    const GasUnit &g = kGasUnits[unit];
    const bool boyle = unit == 0;
    const Statement st = prepare(QStringLiteral("SELECT * FROM %1 WHERE \"問題No\" = %2")
                                     .arg(quoted(QString::fromUtf8(g.table)))
                                     .arg(number));
    QVERIFY(st);
    QCOMPARE(sqlite3_step(st.get()), SQLITE_ROW);
    QMap<QString, int> columns;
    for (int c = 0; c < sqlite3_column_count(st.get()); ++c)
        columns[QString::fromUtf8(sqlite3_column_name(st.get(), c))] = c;
    const auto value = [&](const QString &field) -> std::optional<long double> {
        const int c = columns.value(field, -1);
        if (c < 0 || !isNumber(st.get(), c))
            return std::nullopt;
        return std::strtold(
            typedForm(sqlite3_column_double(st.get(), c)).toLatin1().constData(), nullptr);
    };
    const auto text = [&](const char *field) { return textOf(st.get(), columns.value(u8(field))); };

    const int a = sqlite3_column_int(st.get(), columns.value(QStringLiteral("ﾀｲﾌﾟA")));
    const int b = sqlite3_column_int(st.get(), columns.value(QStringLiteral("ﾀｲﾌﾟB")));
    QVERIFY2(std::find(g.combinations.begin(), g.combinations.end(), std::pair { a, b })
            != g.combinations.end(),
        qPrintable(
            QStringLiteral("ﾀｲﾌﾟA %1 with ﾀｲﾌﾟB %2 is not a problem of the unit").arg(a).arg(b)));

    const QString problem = text("問題文");
    QVERIFY2(problem.size() <= 3 * g.foldWidth,
        qPrintable(
            QStringLiteral("%1 characters: more than three folded lines").arg(problem.size())));
    const QString fault = foldFault(problem, g.foldWidth);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QList<Token> tokens = tokensOf(problem);
    const QString pUnit = boyle ? text("P_Unit") : QLatin1String(a == 3 ? "mmHg" : "atm");
    const QString vUnit = boyle ? text("V_Unit") : QStringLiteral("L");
    if (boyle) {
        QVERIFY2(pUnit == QStringLiteral("atm") || pUnit == QStringLiteral("mmHg")
                || pUnit == QStringLiteral("hPa"),
            qPrintable(pUnit));
        QVERIFY2(vUnit == QStringLiteral("L") || vUnit == QStringLiteral("mL"), qPrintable(vUnit));
    }
    QStringList figureUnits { vUnit };
    if (!boyle || a != 2)
        figureUnits << pUnit;
    if (!boyle)
        figureUnits << QLatin1String(a == 1 ? "mol" : "g");
    const QString notInText = unitNotInText(problem, figureUnits);
    QVERIFY2(notInText.isEmpty(),
        qPrintable(
            QStringLiteral("the figure asks for %1, which the text does not use").arg(notInText)));

    QMap<QString, long double> q; // the given quantities, by field
    for (const GasBox &box : g.givens) {
        const QString field = u8(box.field);
        const std::optional<long double> v = value(field);
        if (!box.graded(a, b))
            continue;
        QVERIFY2(v, qPrintable(field + QStringLiteral(" is graded but not a number")));
        q[field] = *v;
        const QString unitText = u8(box.unit) == QStringLiteral("P") ? pUnit
            : u8(box.unit) == QStringLiteral("V")                    ? vUnit
                                                                     : u8(box.unit);
        long double inText = *v;
        QString typed = typedForm(double(*v));
        if (box.shown == Shown::Celsius)
            typed = typedForm(double(*v + 273));
        if (box.shown == Shown::Kelvin)
            inText = *v - 273;
        if (box.shown == Shown::Design)
            QCOMPARE(typed, QStringLiteral("0.082"));
        const auto shown = std::find_if(tokens.begin(), tokens.end(),
            [&](const Token &t) { return near(t.value, inText) && t.unit == unitText; });
        QVERIFY2(shown != tokens.end(),
            qPrintable(QStringLiteral("%1 = %2%3 is not in the text")
                           .arg(field, typedForm(double(inText)), unitText)));
        if (box.shown == Shown::Number)
            typed = shown->typed;
        QVERIFY2(typed.size() <= box.length,
            qPrintable(QStringLiteral("%1 typed as %2 does not fit its box").arg(field, typed)));
    }

    // The asked quantity from the others, and where its answer is stored.
    long double exact = 0;
    // When every box is given: the side that the text does not name.
    std::optional<long double> otherSide;
    QString answerField = QStringLiteral("解答");
    QString askedUnit;
    if (boyle) {
        const long double T1 = q.value(QStringLiteral("t1")) + 273;
        const long double T2 = q.value(QStringLiteral("t2")) + 273;
        const long double P1 = a == 2 ? 1 : q.value(QStringLiteral("P1"));
        const long double P2 = a == 2 ? 1 : q.value(QStringLiteral("P2"));
        const long double V1 = q.value(QStringLiteral("V1"));
        const long double V2 = q.value(QStringLiteral("V2"));
        const long double k1 = a == 1 ? 1 : T1, k2 = a == 1 ? 1 : T2;
        switch (b) {
        case 1:
            exact = P1 * V1 * k2 / (k1 * V2), answerField = QStringLiteral("P2"), askedUnit = pUnit;
            break;
        case 2:
            exact = P1 * V1 * k2 / (k1 * P2), answerField = QStringLiteral("V2"), askedUnit = vUnit;
            break;
        default:
            exact = T1 * P2 * V2 / (P1 * V1) - 273, answerField = QStringLiteral("t2");
            askedUnit = QStringLiteral("℃");
        }
        QVERIFY2(!endsBeyondFirstDecimal(exact),
            qPrintable(QStringLiteral("the exact answer %1 ends beyond the first decimal")
                           .arg(double(exact), 0, 'g', 12)));
    } else {
        const long double P = q.value(QStringLiteral("圧力")) / (a == 3 ? 760 : 1);
        const long double V = q.value(QStringLiteral("体積"));
        const long double R = q.value(QStringLiteral("気体定数"));
        const long double T = q.value(QStringLiteral("絶対温度"));
        const long double w = q.value(QStringLiteral("質量"));
        const long double M = q.value(QStringLiteral("分子量"));
        const long double n = a == 1 ? q.value(QStringLiteral("物質量")) : w / M;
        const char *units[] = { "", "atm", "L", "mol", "", "℃", "g", "", "" };
        askedUnit = u8(units[b]);
        switch (b) {
        case 1:
            exact = n * R * T / V;
            break;
        case 2:
            exact = n * R * T / P;
            break;
        case 3:
            exact = P * V / (R * T);
            break;
        case 4:
            exact = P * V / (n * T);
            break;
        case 5:
            exact = P * V / (n * R) - 273;
            break;
        case 6:
            exact = P * V * M / (R * T);
            break;
        case 7:
            exact = w * R * T / (P * V);
            break;
        default: {
            // Every box is given: the law must hold, and the text names the side to evaluate.
            QVERIFY2(std::fabs(P * V - n * R * T) < 0.01L * n * R * T,
                qPrintable(QStringLiteral("PV %1 and nRT %2 disagree")
                               .arg(double(P * V))
                               .arg(double(n * R * T))));
            const bool left = problem.contains(QStringLiteral("左辺"));
            QVERIFY2(
                left != problem.contains(QStringLiteral("右辺")), "the text names no one side");
            exact = left ? P * V : n * R * T;
            otherSide = left ? n * R * T : P * V;
            static const QRegularExpression unitNote(QStringLiteral("（単位：([^）]+)）"));
            QVERIFY2(unitNote.match(problem).hasMatch(), "the text gives no unit of its answer");
        }
        }
    }
    if (!askedUnit.isEmpty())
        QVERIFY2(problem.contains(QStringLiteral("何") + askedUnit),
            qPrintable(QStringLiteral("the text does not ask for 何%1").arg(askedUnit)));

    std::optional<int> decimals = decimalsOf(problem, exact);
    // A Boyle-Charles answer that comes out exact in tenths needs no rounding rule.
    if (boyle && !decimals && near(std::nearbyint(exact * 10) / 10, exact))
        decimals = 1;
    QVERIFY2(decimals, "the text states no rounding");
    const std::optional<long double> expected = rounded(exact, *decimals);
    QVERIFY2(
        expected, qPrintable(QStringLiteral("%1 lies on a half").arg(double(exact), 0, 'g', 12)));
    if (otherSide) {
        // The two sides are equal by the law, so a pupil who works out the other one must reach the
        // same answer.
        const std::optional<long double> other = rounded(*otherSide, *decimals);
        QVERIFY2(other && near(*other, *expected),
            qPrintable(QStringLiteral("the other side %1 rounds otherwise")
                           .arg(double(*otherSide), 0, 'g', 12)));
    }
    const std::optional<long double> stored = value(answerField);
    QVERIFY2(stored, qPrintable(answerField + QStringLiteral(" is not a number")));
    QVERIFY2(near(*stored, *expected),
        qPrintable(QStringLiteral("%1 = %2, the law gives %3")
                       .arg(answerField, typedForm(double(*stored)))
                       .arg(double(exact), 0, 'g', 12)));
    const QString typed = QString::number(double(*stored), 'f', std::max(*decimals, 0));
    QVERIFY2(typed.size() <= g.answerLength,
        qPrintable(QStringLiteral("the answer %1 does not fit its box").arg(typed)));
}

void TestProblemData::mixedGasNumbering()
{
    checkNumbering(QStringLiteral("混合気体"), kMixedGasMinRows);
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
// value the pupil types shown on screen with it (or found in an earlier sub-question), and a result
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
    const QString fault = foldFault(problem, kFoldWidth);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    // Results of the sub-questions already checked. A later one may build on them even though the
    // window no longer shows them.
    QList<double> earlierResults;
    bool ended = false;
    for (int k = 0; k < 3; ++k) {
        const int typeCol = column(QStringLiteral("Type%1").arg(k + 1));
        QCOMPARE(sqlite3_column_type(st.get(), typeCol), SQLITE_INTEGER);
        const int code = sqlite3_column_int(st.get(), typeCol);
        QVERIFY2(
            code >= 0 && code <= 22, qPrintable(QStringLiteral("Type%1 %2").arg(k + 1).arg(code)));
        QVERIFY2(k > 0 || code != 0, "no first sub-question");
        // Once a code is 0, the ones after it must be 0 as well: 5, 0, 3 fails at the third.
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
        if (figure.gas != 0) {
            const QStringList gases = gasesNamed(problem);
            const QString gas = gasAsked(text);
            // The size is tested first, so at() is not reached when the problem names too few
            // gases. For gas 2 the second gas named in the problem must be the one the
            // sub-question asks about.
            QVERIFY2(gases.size() >= figure.gas && gas == gases.at(figure.gas - 1),
                qPrintable(QStringLiteral("問%1 asks about %2, its figure about gas %3 of %4")
                               .arg(k + 1)
                               .arg(gas, QString(QChar(u'A' + figure.gas - 1)),
                                   gases.join(QStringLiteral(", ")))));
        }
        // The window shows the problem and only the sub-question picked.
        const QList<double> shown = numbersIn(problem + text);

        double box[7] = {};
        for (int p = 0; p < 7; ++p) {
            // Each sub-question owns seven consecutive fields: Ans0 to Ans6, Ans7 to Ans13 and
            // Ans14 to Ans20.
            const int c = column(QStringLiteral("Ans%1").arg(7 * k + p));
            const QString where = QStringLiteral("Ans%1").arg(7 * k + p);
            // With code 0 the figure has no boxes, so this branch demands that all seven fields of
            // a missing sub-question are NULL.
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
            // The last box is left out because it is the result, which the pupil has to work out
            // and will not find on screen.
            if (p < figure.boxes - 1)
                QVERIFY2(containsValue(shown, box[p]) || containsValue(earlierResults, box[p]),
                    qPrintable(where
                        + QStringLiteral(" %1 is neither in the texts shown nor an earlier result")
                              .arg(typed)));
        }
        // Must come before the result is read: entry 0 has neither a last box nor an equation to
        // call.
        if (code == 0)
            continue;

        const double result = box[figure.boxes - 1];
        const long double exact = figure.result(box);
        int decimals = 0;
        QVERIFY2(statedDecimals(text, result, &decimals),
            qPrintable(QStringLiteral("問%1 states no single rounding").arg(k + 1)));
        const std::optional<long double> expected = rounded(exact, decimals);
        // expected is empty when the exact value lies on a half; such a problem fails here too,
        // since its rounding would be open to doubt.
        QVERIFY2(expected && near(result, *expected),
            qPrintable(QStringLiteral("sub-question %1: %2 stored, the equation gives %3")
                           .arg(k + 1)
                           .arg(result)
                           .arg(double(exact), 0, 'g', 12)));
        // Added only after the sub-question's own boxes have been checked, so its result cannot
        // vouch for its own givens.
        earlierResults << result;
    }
}

void TestProblemData::mixedGasCodesAreUsed()
{
    // Adds up the codes over all three type columns, so it does not matter in which sub-question a
    // figure appears. Code 0 is counted as well but not checked.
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

// Only a QCoreApplication is created, as no widgets are used, so the tests need no display.
QTEST_GUILESS_MAIN(TestProblemData)
#include "tst_problemdata.moc"
