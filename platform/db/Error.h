#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// The one exception of the database layer. number() carries the engine's error
// number that callers test (3421, 3315, 3197, 3021, ...); text() is the message
// shown to the user as it stands.
class Error : public std::runtime_error
{
public:
    Error(int number, const QString &text);

    int number() const { return m_number; }
    QString text() const { return m_text; }

private:
    int m_number;
    QString m_text;
};

// Error numbers raised by the layer.
namespace err {
    constexpr int Overflow = 6;
    constexpr int TypeMismatch = 13;
    constexpr int PathFileAccess = 75;
    constexpr int Generic = 3000;
    constexpr int InvalidArgument = 3001;
    constexpr int ObjectExists = 3012;
    constexpr int UpdateWithoutEdit = 3020;
    constexpr int NoCurrentRecord = 3021;
    constexpr int DuplicateKey = 3022;
    constexpr int FileNotFound = 3024;
    constexpr int ReadOnly = 3027;
    constexpr int NoTransaction = 3034;
    constexpr int DiskError = 3043;
    constexpr int InvalidPath = 3044;
    constexpr int Corrupt = 3049;
    constexpr int CannotOpen = 3051;
    constexpr int SelectNotExecutable = 3065;
    constexpr int NoSuchTableOrQuery = 3078;
    constexpr int RecordDeleted = 3167;
    constexpr int ChangedByOther = 3197;
    constexpr int DatabaseExists = 3204;
    constexpr int InvalidOperation = 3219;
    constexpr int Locked = 3260;
    constexpr int ItemNotFound = 3265;
    constexpr int FieldRequired = 3314;
    constexpr int ZeroLengthText = 3315;
    constexpr int UnrecognisedFormat = 3343;
    constexpr int ObjectInvalid = 3420;
    constexpr int ConversionError = 3421;
} // namespace err

} // namespace db
