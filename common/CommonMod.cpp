/*
 * Keeps the two shared databases, draws problem numbers without repeats, normalises typed answers
 * and converts and rounds stored values. The state lives in the header's inline variables, so a
 * draw or a reset in one window is seen by the others. RoundNum reads its input through NumberOf,
 * which in turn trims texts with TrimBlanks.
 */
#include "common/CommonMod.h"

#include "db/Database.h"
#include "db/Error.h"
#include "ui/Clock.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"
#include "ui/Program.h"

#include <QLocale>

#include <cmath>
#include <exception>

namespace CommonMod {

QString AppDir()
{
    QString dir = ui::programDir();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

bool FormLoaded(const QString &name)
{
    const auto forms = ui::Form::loadedForms();
    for (const ui::Form *f : forms) {
        if (f->name() == name)
            return true;
    }
    return false;
}

void UnloadForm(const QString &name)
{
    // The loop runs over a copy of the list, so unloading a window cannot disturb the iteration.
    const auto forms = ui::Form::loadedForms();
    for (ui::Form *f : forms) {
        if (f->name() == name)
            f->Unload();
    }
}

void ClearDrawHistory()
{
    RndCount = 1;
    RndList.fill(0);
}

qint16 RndProNo(qint16 rowCount, qint16 cycleLength)
{
    try {
        ui::Clock::randomize();
        // A cycle also ends once every row has been drawn in it, so a table with fewer rows than
        // the cycle length cannot make the draw below search forever.
        if (RndCount < 1 || RndCount > cycleLength || RndCount > 50 || RndCount - 1 >= rowCount)
            ClearDrawHistory();
        qint16 x = 0;
        for (;;) {
            // With rowCount 20 and a random value of 0.37, 20 * 0.37 + 1 = 8.4 is cut to row 8.
            x = qint16(int(rowCount * ui::Clock::rnd() + 1));
            // The candidate is stored before counting, so it finds itself once; a count of 1 means
            // no earlier slot holds it. A rejected candidate is overwritten by the next pass, as
            // RndCount has not moved yet.
            RndList[RndCount] = x;
            int count = 0;
            for (int i = 1; i <= RndCount; ++i) {
                if (RndList[i] == x)
                    ++count;
            }
            if (count == 1)
                break;
        }
        ++RndCount;
        return x;
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e));
        return 0;
    }
}

QString Anser_Conv(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Both ranges keep the same order at a fixed distance: 'A' (0x41) becomes 0xFF21, and the
        // full-width digit 0xFF11 becomes 0x31, '1'.
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
            out += QChar(char16_t(u - 0x21 + 0xFF01));
        else if (u == 0xFF08 || u == 0xFF09 || (u >= 0xFF10 && u <= 0xFF19))
            out += QChar(char16_t(u - 0xFF01 + 0x21));
        else
            out += c;
    }
    return TrimBlanks(out);
}

QString TrimBlanks(const QString &text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text[b] == QLatin1Char(' '))
        ++b;
    while (e > b && text[e - 1] == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

QString ErrorText(const std::exception &e)
{
    if (const auto *error = dynamic_cast<const platform::Error *>(&e))
        return error->text();
    // The library's own texts are English; the pupil reads Japanese only.
    return QStringLiteral("予期しないエラーが発生しました。");
}

void MissingResultsFile()
{
    ui::MsgBox(QStringLiteral("成績ファイルが見つかりません。") + CrLf
            + QStringLiteral("初期設定をして下さい！"),
        ui::vbExclamation, QStringLiteral("エラーメッセージ"));
}

void ResetState()
{
    CloseDatabases();
    ProDB.reset();
    SeisekiDB.reset();
    CrLf = ProFile = SeisekiFile = ProPath = HelpPath = SeisekiPath = RankQuery = QString();
    ProForm = {};
    MenuForm = {};
    ProName = {};
    ProNum = {};
    PrintNo = 0;
    StartTime = EndTime = 0;
    // Zero lies outside the slots 1..50, so the next RndProNo starts a new cycle.
    RndCount = 0;
    RndList.fill(0);
}

void CloseDatabases()
{
    if (SeisekiDB)
        SeisekiDB->close();
    if (ProDB)
        ProDB->close();
}

namespace {
    [[noreturn]] void overflow()
    {
        throw db::Error(db::err::Overflow);
    }
} // namespace

double NumberOf(const db::Variant &value)
{
    if (value.type() != db::Variant::Type::Text)
        return value.toDouble();
    bool ok = false;
    const double number = QLocale().toDouble(TrimBlanks(value.toString()), &ok);
    // Tested before ok, because QLocale reports an overflow as infinity with ok false; the other
    // order would turn it into a type mismatch.
    if (std::isinf(number))
        overflow();
    if (!ok)
        throw db::Error(db::err::TypeMismatch);
    return number;
}

db::Variant RoundNum(const db::Variant &value, qint16 places)
{
    if (value.isNull())
        return {};
    const double x = NumberOf(value);
    const double f = std::pow(10.0, std::abs(int(places)));
    const double scaled = places > 0 ? x * f : x / f;
    if (!std::isfinite(f) || !std::isfinite(scaled))
        overflow();
    // Adding 0.5 before floor sends halves upwards: 1.25 to 1 place goes 12.5, 13, 1.3, while -2.5
    // to 0 places gives -2. With places -1, 1234 goes 123.4, 123, 1230.
    const double whole = std::floor(scaled + 0.5);
    const double result = places > 0 ? whole / f : whole * f;
    if (!std::isfinite(result))
        overflow();
    return result;
}

} // namespace CommonMod
