#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace db {

// A field value: Null or one typed value. The to*() conversions but toString()
// raise Error 94 (invalid use of Null) for Null, Error 13 (type mismatch) for
// text that is not a number or date, and Error 6 (overflow) when a number does
// not fit the target type.
class Variant
{
public:
    enum class Type
    {
        Null,
        Integer,
        Long,
        Single,
        Double,
        Text,
        Date
    };

    Variant() = default; // Null
    Variant(int value); // Long (32-bit)
    Variant(double value); // Double
    Variant(const QString &value); // Text
    Variant(const char *value); // Text, UTF-8
    Variant(QDate value); // Date; an invalid QDate gives Null

    static Variant integer(qint16 value); // Integer (16-bit)
    static Variant single(float value); // Single

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isNumeric() const;

    // Whole numbers are rounded half to even, as the engine does.
    qint16 toInteger() const;
    qint32 toLong() const;
    float toSingle() const;
    double toDouble() const;
    // Null reads as the empty text; numbers in plain decimal form ("3", "0.1"),
    // dates as "yyyy/MM/dd".
    QString toString() const;
    QDate toDate() const;

    bool operator==(const Variant &other) const;
    bool operator!=(const Variant &other) const { return !(*this == other); }

private:
    Type m_type = Type::Null;
    double m_number = 0;
    QString m_text;
    QDate m_date;
};

// Reads a number as the engine does: "." as decimal separator, leading and
// trailing blanks allowed, exponent allowed ("1e3"); half-width digits only.
std::optional<double> parseNumber(const QString &text);
// Whether text is written as a number that lies beyond the range of a Double
// ("1e400"): parseNumber reads none, where the runtime's conversion overflows.
bool beyondDouble(const QString &text);

// Reads a date written year, month, day: "yy/m/d", "yyyy/m/d", ISO
// "yyyy-mm-dd" (optionally with a time of day, which is dropped). A two-digit
// year falls in the hundred years from currentYear - 50 to currentYear + 49.
std::optional<QDate> parseDateText(const QString &text, int currentYear);
// The same with the current year of the system clock.
std::optional<QDate> parseDateText(const QString &text);

} // namespace db
