#pragma once
// The run-time error of the whole platform: the number the callers test and the text shown.
#include <QString>

#include <stdexcept>

namespace platform {

class Error : public std::runtime_error
{
public:
    // The runtime's own text for the number.
    explicit Error(int number);
    Error(int number, const QString &text);

    int number() const { return m_number; }
    QString text() const { return m_text; }

private:
    int m_number;
    QString m_text;
};

// The runtime's own text for a number it raises; empty for a number it has no text for.
QString runtimeText(int number);

// The number of the error being handled, 0 for an exception that is not a platform error. Only
// within a catch block.
int handledErrorNumber();

// The numbers the platform raises and its callers test.
namespace err {
    // The language runtime.
    constexpr int InvalidCall = 5;
    constexpr int Overflow = 6;
    constexpr int SubscriptOutOfRange = 9;
    constexpr int DivisionByZero = 11;
    constexpr int TypeMismatch = 13;
    constexpr int DllLoadFailed = 48;
    constexpr int NoSuchFile = 53;
    constexpr int PathFileAccess = 75;
    constexpr int ObjectNotSet = 91;
    constexpr int InvalidUseOfNull = 94;
    constexpr int BadFileFormat = 321;
    constexpr int NoSuchArrayElement = 340;
    constexpr int InvalidPropertyValue = 380;
    constexpr int FormAlreadyShown = 400;
    constexpr int NoEntryPoint = 453;
    constexpr int InvalidPicture = 481;
    constexpr int PrinterError = 482;
    constexpr int ControlNotFound = 730;
    constexpr int IndexOutOfBounds = 35600;
    // The database engine.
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
    constexpr int FileInUse = 3045;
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

} // namespace platform
