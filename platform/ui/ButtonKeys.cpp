#include "Detail.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace ui::detail {

namespace {

    // Enter on a focused command button presses it, as in the toolkit the windows were designed
    // for; Qt leaves the key to a button only when it is a dialog's auto-default button.
    class EnterPressesButton : public QObject
    {
    protected:
        bool eventFilter(QObject *watched, QEvent *e) override
        {
            if (e->type() != QEvent::KeyPress)
                return false;
            const auto *key = static_cast<QKeyEvent *>(e);
            if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
                return false;
            if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
                return false;
            auto *button = qobject_cast<QPushButton *>(watched);
            if (!button || !button->hasFocus() || !button->isEnabled())
                return false;
            if (!key->isAutoRepeat())
                button->click();
            return true;
        }
    };

} // namespace

void installButtonKeys()
{
    static QPointer<QObject> filter; // gone with the application that owns it
    if (filter || !QCoreApplication::instance())
        return;
    filter = new EnterPressesButton;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace ui::detail
