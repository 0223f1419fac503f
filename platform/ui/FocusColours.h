#pragma once
// The focus colours of answer boxes: yellow while a box holds the focus, white otherwise.
#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>

class QEvent;
class QWidget;

namespace ui {

// A box that gets the focus turns yellow and every other box of its window white; a box turns
// white when the focus moves on to another control, and when it is hidden or disabled. A window
// losing activation (a message box, another window) or a menu opening leaves the colour as it is.
class FocusColours : public QObject
{
public:
    explicit FocusColours(QObject *parent);

    // The box starts white and follows the focus from now on.
    void watch(QWidget *box);

    static QColor focused() { return QColor(255, 255, 0); }
    static QColor unfocused() { return QColor(255, 255, 255); }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void whitenOthers(const QWidget *focus);

    QList<QPointer<QWidget>> m_boxes;
};

} // namespace ui
