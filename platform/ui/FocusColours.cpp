#include "ui/FocusColours.h"

#include "ui/Widgets.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace ui {

FocusColours::FocusColours(QObject *parent)
    : QObject(parent)
{
    // Focus set while a window is inactive moves no focus-out to the box that had it: when the
    // window comes back, the control that then takes the focus is the only one that may be yellow.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now)
            whitenOthers(now);
    });
}

void FocusColours::watch(QWidget *box)
{
    setBackColor(box, unfocused());
    box->installEventFilter(this);
    m_boxes.append(box);
}

void FocusColours::whitenOthers(const QWidget *focus)
{
    for (QWidget *box : std::as_const(m_boxes))
        if (box && box != focus && box->window() == focus->window())
            setBackColor(box, unfocused());
}

bool FocusColours::eventFilter(QObject *watched, QEvent *e)
{
    auto *box = static_cast<QWidget *>(watched);
    switch (e->type()) {
    case QEvent::FocusIn:
        whitenOthers(box);
        setBackColor(box, focused());
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<const QFocusEvent *>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            setBackColor(box, unfocused());
        break;
    }
    case QEvent::Hide:
        // Only the box's own hiding: a window hidden or minimised keeps its focus box.
        if (box->isHidden())
            setBackColor(box, unfocused());
        break;
    case QEvent::EnabledChange:
        if (!box->isEnabled())
            setBackColor(box, unfocused());
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, e);
}

} // namespace ui
