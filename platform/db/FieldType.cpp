/*
 * Converts field values to the form kept in SQLite and back, guided by the type a column was
 * declared with. fieldTypeFromDecl() picks the type, toStored() checks and converts a value on its
 * way in, and fromStored() rebuilds it on its way out. Both directions share one convention: text
 * and dates travel as UTF-8 in a QByteArray, numbers as a qlonglong or double, and null as an
 * empty QVariant. Writing is strict and raises on a value that does not fit, while reading returns
 * what is there in the nearest type that holds it.
 */
#include "FieldType.h"

#include "Error.h"

#include <cmath>
#include <limits>

namespace db::detail {

namespace {

    [[noreturn]] void notConvertible(const QString &name, const Variant &value)
    {
        throw Error(err::ConversionError,
            QStringLiteral("データ型変換エラーです。フィールド '%1' に値 '%2' を型変換できません。")
                .arg(name, value.toString()));
    }

    // Text counts as a number if parseNumber() accepts it; other values that are not numeric, such
    // as dates, raise.
    double numberFor(const QString &name, const Variant &value)
    {
        if (value.isNumeric())
            return value.toDouble();
        if (value.type() == Variant::Type::Text) {
            if (const auto number = parseNumber(value.toString()))
                return *number;
        }
        notConvertible(name, value);
    }

    qlonglong wholeFor(const QString &name, const Variant &value, double low, double high)
    {
        // Rounds before the range test, in the default mode with halves going to the even number:
        // 2.5 gives 2 and 3.5 gives 4. For a 16-bit field 32767.4 still fits, but 32767.5 becomes
        // 32768 and raises.
        const double rounded = std::nearbyint(numberFor(name, value));
        // Written as a negated test so that NaN, for which both comparisons are false, is refused
        // too.
        if (!(rounded >= low && rounded <= high))
            notConvertible(name, value);
        return qlonglong(rounded);
    }

    QVariant storedText(const QString &text)
    {
        // The QByteArray type is what marks text for fromStored(). Empty text keeps that type and
        // so stays distinct from null.
        return QVariant(text.toUtf8());
    }

    QVariant storedDate(const QDate &date)
    {
        // ISO dates such as 2024-02-03 sort as text in date order.
        return storedText(date.toString(Qt::ISODate));
    }

} // namespace

FieldType fieldTypeFromDecl(const QString &declaredType)
{
    // Case and extra spaces do not matter, but the whole declaration must match: "text  nonempty"
    // is known, while "TEXT(20)" ends up Untyped. SMALLINT is the 16-bit Integer, and INTEGER the
    // 32-bit Long.
    const QString t = declaredType.simplified().toUpper();
    if (t == u"SMALLINT")
        return FieldType::Integer;
    if (t == u"INTEGER" || t == u"INT")
        return FieldType::Long;
    if (t == u"FLOAT")
        return FieldType::Single;
    if (t == u"DOUBLE")
        return FieldType::Double;
    if (t == u"TEXT")
        return FieldType::Text;
    if (t == u"TEXT NONEMPTY")
        return FieldType::TextNonEmpty;
    if (t == u"DATE")
        return FieldType::Date;
    return FieldType::Untyped;
}

QVariant toStored(FieldType type, const QString &name, const Variant &value)
{
    // Comes before the types, so null is accepted for each of them, TextNonEmpty included.
    if (value.isNull())
        return QVariant();
    switch (type) {
    case FieldType::Integer:
        return wholeFor(
            name, value, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    case FieldType::Long:
        return wholeFor(
            name, value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case FieldType::Single: {
        const double number = numberFor(name, value);
        // Tested before the cast, because converting a double beyond the range of float is
        // undefined.
        if (std::fabs(number) > double(std::numeric_limits<float>::max()))
            notConvertible(name, value);
        // Keeps float precision in the stored double: 0.1 is stored as about 0.100000001490116.
        return double(float(number));
    }
    case FieldType::Double:
        return numberFor(name, value);
    case FieldType::Text:
        return storedText(value.toString());
    case FieldType::TextNonEmpty:
        if (value.toString().isEmpty())
            throw Error(err::ZeroLengthText,
                QStringLiteral("フィールド '%1' には長さ 0 の文字列を入力できません。").arg(name));
        return storedText(value.toString());
    case FieldType::Date:
        if (value.type() == Variant::Type::Date)
            return storedDate(value.toDate());
        if (value.type() == Variant::Type::Text) {
            if (const auto date = parseDateText(value.toString()))
                return storedDate(*date);
        }
        notConvertible(name, value);
    case FieldType::Untyped:
        break;
    }
    // An Untyped field sets no rule, so the value's own type chooses the form.
    switch (value.type()) {
    case Variant::Type::Integer:
    case Variant::Type::Long:
        return qlonglong(value.toLong());
    case Variant::Type::Single:
    case Variant::Type::Double:
        return value.toDouble();
    case Variant::Type::Date:
        return storedDate(value.toDate());
    default:
        return storedText(value.toString());
    }
}

Variant fromStored(FieldType type, const QVariant &stored)
{
    const int id = stored.typeId();
    if (id == QMetaType::UnknownType)
        return Variant();
    const bool isText = id == QMetaType::QByteArray;
    // Empty text in a number or date column reads as null; text and untyped columns keep it as
    // empty text.
    if (isText && type != FieldType::Text && type != FieldType::TextNonEmpty
        && type != FieldType::Untyped && stored.toByteArray().isEmpty())
        return Variant();
    if (!isText) {
        const double number = stored.toDouble();
        switch (type) {
        case FieldType::Integer:
            // A number that does not fit the declared type is not cut down but leaves the switch:
            // a whole 40000 in a SMALLINT column comes back as a 32-bit number, and 1.5 as a
            // double.
            if (number >= std::numeric_limits<qint16>::min()
                && number <= std::numeric_limits<qint16>::max() && number == std::trunc(number))
                return Variant::integer(qint16(number));
            break;
        case FieldType::Long:
            if (number >= std::numeric_limits<qint32>::min()
                && number <= std::numeric_limits<qint32>::max() && number == std::trunc(number))
                return Variant(int(number));
            break;
        case FieldType::Single:
            return Variant::single(float(number));
        case FieldType::Double:
            return Variant(number);
        case FieldType::Text:
        case FieldType::TextNonEmpty:
            // Fifteen digits hide binary rounding: 0.1 + 0.2 reads as "0.3".
            return Variant(QString::number(number, 'g', 15));
        default:
            break;
        }
        // Whole numbers outside 32 bits, such as 3000000000, are returned as double.
        if (id == QMetaType::LongLong && number >= std::numeric_limits<qint32>::min()
            && number <= std::numeric_limits<qint32>::max())
            return Variant(int(stored.toLongLong()));
        return Variant(number);
    }
    const QString text = QString::fromUtf8(stored.toByteArray());
    // Text that is no date is returned unchanged as text, as is text found in a number column.
    if (type == FieldType::Date) {
        if (const auto date = parseDateText(text))
            return Variant(*date);
    }
    return Variant(text);
}

} // namespace db::detail
