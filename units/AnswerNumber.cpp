/*
 * Turns typed answer text into a number in steps that must keep their order: fold full-width
 * characters to half-width, drop the digit separators, then check the range and parse.
 */
#include "units/AnswerNumber.h"

#include "db/Error.h"
#include "db/Variant.h"

namespace units {

namespace {

    constexpr char16_t kFullWidthFirst = 0xFF01; // "！", the first of the full-width ASCII forms
    constexpr char16_t kFullWidthLast = 0xFF5E; // "～"
    // Each full-width form lies this far above its ASCII character: "１" is 0xFF11, and 0xFF11 -
    // 0xFEE0 = 0x31, "1".
    constexpr char16_t kFullWidthOffset = 0xFEE0;
    constexpr char16_t kIdeographicSpace = 0x3000;
    constexpr char16_t kMinusSign = 0x2212;

    QString halfWidth(const QString &text)
    {
        QString out;
        out.reserve(text.size());
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u >= kFullWidthFirst && u <= kFullWidthLast)
                out += QChar(char16_t(u - kFullWidthOffset));
            else if (u == kIdeographicSpace)
                out += u' ';
            else if (u == kMinusSign)
                out += u'-';
            else
                out += c;
        }
        return out;
    }

    // Drops the separators that follow a digit of the whole part; any other "," stays and makes
    // the text no number.
    QString withoutSeparators(const QString &text)
    {
        QString out;
        out.reserve(text.size());
        bool wholePart = true;
        for (const QChar c : text) {
            if (c == u'.' || c == u'e' || c == u'E')
                wholePart = false;
            // The test looks at what was kept, not at the input, so "1,,000" gives "1000", while
            // ",5" and "1.5,0" keep their comma.
            if (c == u',' && wholePart && !out.isEmpty() && out.back().isDigit())
                continue;
            out += c;
        }
        return out;
    }

} // namespace

std::optional<double> answerNumber(const QString &text)
{
    const QString plain = withoutSeparators(halfWidth(text));
    // Tested before parsing, so a number too large ends as the overflow error and not as a parse
    // result.
    if (db::beyondDouble(plain))
        throw db::Error(db::err::Overflow);
    return db::parseNumber(plain);
}

} // namespace units
