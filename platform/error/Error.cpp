/*
 * Ties error numbers to the runtime's texts and carries both in one exception type. Code that
 * raises by number gets its text from the table, and a catch block can get the number back without
 * naming the type.
 */
#include "error/Error.h"

namespace platform {

namespace {

    struct RuntimeText
    {
        int number;
        const char *text;
    };

    // The texts of the Japanese runtime, word for word.
    const RuntimeText kTexts[] = {
        { err::InvalidCall, "プロシージャの呼び出し、または引数が不正です。" },
        { err::Overflow, "オーバーフローしました。" },
        { err::SubscriptOutOfRange, "インデックスが有効範囲にありません。" },
        { err::DivisionByZero, "0 で除算しました。" },
        { err::TypeMismatch, "型が一致しません。" },
        { err::ObjectNotSet, "オブジェクト変数または With ブロック変数が設定されていません。" },
        { err::InvalidUseOfNull, "Null の使い方が不正です。" },
        { err::InvalidPropertyValue, "プロパティの値が不正です。" },
    };

} // namespace

QString runtimeText(int number)
{
    for (const RuntimeText &t : kTexts) {
        if (t.number == number)
            return QString::fromUtf8(t.text);
    }
    // A number without an entry still makes a valid Error, just one with empty text.
    return QString();
}

int handledErrorNumber()
{
    // Rethrows the current exception to sort it by type. With none being handled, the bare throw
    // would end the program through std::terminate().
    try {
        throw;
    } catch (const Error &e) {
        return e.number();
    } catch (...) {
        return 0;
    }
}

Error::Error(int number)
    : Error(number, runtimeText(number))
{
}

// The base class gets a UTF-8 copy, so handlers that know only std::exception can read the text
// through what().
Error::Error(int number, const QString &text)
    : std::runtime_error(text.toStdString())
    , m_number(number)
    , m_text(text)
{
}

} // namespace platform
