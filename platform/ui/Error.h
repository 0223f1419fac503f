#pragma once

#include <QString>

#include <stdexcept>

namespace ui {

// A run-time error of the toolkit: the number callers test and the text shown to the user.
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

} // namespace ui
