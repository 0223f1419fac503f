#pragma once
// How an answer box's text is read as a number, for the grading of every unit.
#include <QString>

#include <optional>

namespace units {

// Reads a typed answer as the Japanese runtime reads a number: full-width digits, signs, decimal
// point and blanks count as their half-width forms (the input method may be on), and separators
// "," between the digits of the whole part are allowed ("1,000"). Otherwise as the engine reads a
// number. No number: nullopt. A number beyond the range of a Double raises the overflow error (6),
// as the runtime's conversion does, and as one beyond a Single does when it is graded.
std::optional<double> answerNumber(const QString &text);

} // namespace units
