/*
 * Builds the error from a number and a text, keeping the text both as UTF-8 for what() and as a
 * QString.
 */
#include "ui/Error.h"

namespace ui {

Error::Error(int number, const QString &text)
    : std::runtime_error(text.toStdString())
    , m_number(number)
    , m_text(text)
{
}

} // namespace ui
