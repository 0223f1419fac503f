#include "Variant.h"

#include "Error.h"

#include <QRegularExpression>

#include <cfloat>
#include <cmath>
#include <limits>

namespace db {

namespace {

    [[noreturn]] void typeMismatch()
    {
        throw Error(err::TypeMismatch);
    }

    [[noreturn]] void overflow()
    {
        throw Error(err::Overflow);
    }

    // Full-width spaces stay, unlike with QString::trimmed(), so text that has them at its ends is
    // not read as a number or a date.
    QString trimBlanks(const QString &text)
    {
        int begin = 0;
        int end = int(text.size());
        auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
        while (begin < end && blank(text.at(begin)))
            ++begin;
        while (end > begin && blank(text.at(end - 1)))
            --end;
        return text.mid(begin, end - begin);
    }

    // Whole numbers round half to even, as the engine's conversions do.
    double roundWhole(double value, double low, double high)
    {
        const double rounded = std::nearbyint(value);
        // Checked after rounding: for a qint16, 32767.4 becomes 32767 and passes, while 32767.5
        // becomes 32768 and overflows. The test is negated so that NaN, which fails both
        // comparisons, overflows too.
        if (!(rounded >= low && rounded <= high))
            overflow();
        return rounded;
    }

    // The text as a number, when it is written as one: ±infinity beyond the range of a Double.
    std::optional<double> numberWritten(const QString &text)
    {
        static const QRegularExpression pattern(
            QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
        const QString trimmed = trimBlanks(text);
        if (!pattern.match(trimmed).hasMatch())
            return std::nullopt;
        bool ok = false;
        const double value = trimmed.toDouble(&ok);
        if (!ok && !std::isinf(value))
            return std::nullopt;
        return value;
    }

} // namespace

Variant::Variant(int value)
    : m_type(Type::Long)
    , m_number(value)
{
}

Variant::Variant(double value)
    : m_type(Type::Double)
    , m_number(value)
{
}

Variant::Variant(const QString &value)
    : m_type(Type::Text)
    , m_text(value)
{
}

Variant::Variant(const char *value)
    : m_type(Type::Text)
    , m_text(QString::fromUtf8(value))
{
}

Variant::Variant(QDate value)
    : m_type(value.isValid() ? Type::Date : Type::Null)
    , m_date(value)
{
}

Variant Variant::integer(qint16 value)
{
    Variant v;
    v.m_type = Type::Integer;
    v.m_number = value;
    return v;
}

Variant Variant::single(float value)
{
    Variant v;
    v.m_type = Type::Single;
    v.m_number = value;
    return v;
}

bool Variant::isNumeric() const
{
    return m_type == Type::Integer || m_type == Type::Long || m_type == Type::Single
        || m_type == Type::Double;
}

double Variant::toDouble() const
{
    if (m_type == Type::Null)
        throw Error(err::InvalidUseOfNull);
    if (isNumeric())
        return m_number;
    if (m_type == Type::Text) {
        if (const auto number = parseNumber(m_text))
            return *number;
    }
    typeMismatch();
}

float Variant::toSingle() const
{
    const double value = toDouble();
    // Refused before the cast, because converting a finite double such as 1e39 to float is
    // undefined when it does not fit. Infinity passes through.
    if (std::isfinite(value) && std::fabs(value) > double(FLT_MAX))
        overflow();
    return float(value);
}

qint16 Variant::toInteger() const
{
    return qint16(roundWhole(
        toDouble(), std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
}

qint32 Variant::toLong() const
{
    return qint32(roundWhole(
        toDouble(), std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

QString Variant::toString() const
{
    switch (m_type) {
    case Type::Null:
        return QString();
    case Type::Integer:
    case Type::Long:
        return QString::number(qint64(m_number));
    case Type::Single:
        // A Single is kept as a double, so 0.1f is held as about 0.10000000149; seven digits give
        // back "0.1".
        return QString::number(m_number, 'g', 7);
    case Type::Double:
        return QString::number(m_number, 'g', 15);
    case Type::Text:
        return m_text;
    case Type::Date:
        return m_date.toString(QStringLiteral("yyyy/MM/dd"));
    }
    return QString();
}

QDate Variant::toDate() const
{
    if (m_type == Type::Null)
        throw Error(err::InvalidUseOfNull);
    if (m_type == Type::Date)
        return m_date;
    if (m_type == Type::Text) {
        if (const auto date = parseDateText(m_text))
            return *date;
    }
    typeMismatch();
}

// The types must match first: an Integer 1 and a Long 1 differ, and so do a Single and a Double of
// the same value. Two Nulls are equal.
bool Variant::operator==(const Variant &other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case Type::Null:
        return true;
    case Type::Text:
        return m_text == other.m_text;
    case Type::Date:
        return m_date == other.m_date;
    default:
        return m_number == other.m_number;
    }
}

std::optional<double> parseNumber(const QString &text)
{
    const auto value = numberWritten(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

bool beyondDouble(const QString &text)
{
    const auto value = numberWritten(text);
    return value && std::isinf(*value);
}

std::optional<QDate> parseDateText(const QString &text, int currentYear)
{
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{1,4})[/-]([0-9]{1,2})[/-]([0-9]{1,2})"
                       "(?:[ T]([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?$"));
    const auto match = pattern.match(trimBlanks(text));
    if (!match.hasMatch())
        return std::nullopt;
    const QString yearText = match.captured(1);
    int year = yearText.toInt();
    // The length of the text decides, not its value: "0024" is the year 24, while "24" goes
    // through the window below.
    if (yearText.size() == 3)
        return std::nullopt;
    if (yearText.size() <= 2) {
        // Two digits land in the hundred years that start 50 before currentYear. For 2024, low is
        // 1974 and the base is 1900: "74" gives 1974, while "73" gives 1973, which is below low
        // and becomes 2073.
        const int low = currentYear - 50;
        year += low - (low % 100);
        if (year < low)
            year += 100;
    }
    // A time out of range refuses the whole text; a valid one is dropped, as the result holds only
    // the date.
    if (match.hasCaptured(4)) {
        const int seconds = match.hasCaptured(6) ? match.captured(6).toInt() : 0;
        if (match.captured(4).toInt() > 23 || match.captured(5).toInt() > 59 || seconds > 59)
            return std::nullopt;
    }
    const QDate date(year, match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDate> parseDateText(const QString &text)
{
    // The window for two-digit years moves with today's date, so the same text may mean another
    // century in a later year.
    return parseDateText(text, QDate::currentDate().year());
}

} // namespace db
