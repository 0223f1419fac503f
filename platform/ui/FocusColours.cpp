/*
 * Recolours watched boxes as the focus comes and goes, through one event filter shared by all of
 * them.
 */
#include "ui/FocusColours.h"

#include "ui/Widgets.h"

#include <QFocusEvent>
#include <QWidget>

namespace ui {

FocusColours::FocusColours(QObject *parent)
    : QObject(parent)
{
}

void FocusColours::watch(QWidget *box)
{
    setBackColor(box, unfocused());
    box->installEventFilter(this);
}

bool FocusColours::eventFilter(QObject *watched, QEvent *e)
{
    // The cast holds because watch() installs the filter on widgets.
    auto *box = static_cast<QWidget *>(watched);
    if (e->type() == QEvent::FocusIn) {
        setBackColor(box, focused());
    } else if (e->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<const QFocusEvent *>(e)->reason();
        // These two reasons mean the focus is due to return to the box, so its colour is kept.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            setBackColor(box, unfocused());
    }
    return QObject::eventFilter(watched, e);
}

} // namespace ui
