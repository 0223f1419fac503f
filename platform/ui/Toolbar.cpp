/*
 * Lays out flat tool buttons from the left along the parent's top edge and reports a click as
 * buttonClick() with the button's number. Gaps are narrow, disabled buttons that take a number
 * too, so m_buttons and m_gaps grow together and share their indexes. The parent's resize events,
 * seen through an event filter, keep the bar as wide as the parent.
 */
#include "ui/Toolbar.h"

#include "ui/Twips.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace ui {

namespace {

    constexpr int ButtonWidth = 34;
    constexpr int GapWidth = 12;
    constexpr int IconSide = 24;

} // namespace

Toolbar::Toolbar(QWidget *parent, const QList<QIcon> &imageList, int heightTwips)
    : QWidget(parent)
    , m_images(imageList)
    , m_row(new QHBoxLayout(this))
{
    setFixedHeight(tw(heightTwips));
    m_row->setContentsMargins(2, 2, 2, 2);
    m_row->setSpacing(0);
    m_row->addStretch(1);
    parent->installEventFilter(this);
    follow();
}

void Toolbar::addButton(int imageIndex, const QString &tooltip)
{
    auto *b = new QToolButton(this);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    // The 4 pixels are the row's top and bottom margins of 2 each.
    b->setFixedHeight(height() - 4);
    // An index outside the image list also makes a gap: with 5 images, 1 to 5 give a button, 0 and
    // 6 a gap.
    const bool gap = imageIndex <= 0 || imageIndex > m_images.size();
    if (gap) {
        b->setFixedWidth(GapWidth);
        b->setEnabled(false);
    } else {
        b->setFixedWidth(ButtonWidth);
        b->setIcon(m_images.at(imageIndex - 1));
        b->setIconSize(QSize(IconSide, IconSide));
        b->setToolTip(tooltip);
        const int index = int(m_buttons.size()) + 1;
        connect(b, &QToolButton::clicked, this, [this, index] { emit buttonClick(index); });
    }
    m_row->insertWidget(m_row->count() - 1, b);
    m_buttons.push_back(b);
    m_gaps.push_back(gap);
}

QAbstractButton *Toolbar::button(int index) const
{
    if (index < 1 || index > buttonCount())
        return nullptr;
    return m_buttons[std::size_t(index - 1)];
}

bool Toolbar::isGap(int index) const
{
    return index >= 1 && index <= buttonCount() && m_gaps[std::size_t(index - 1)];
}

void Toolbar::setButtonEnabled(int index, bool on)
{
    // Gaps stay disabled whatever is asked, and an index out of range is ignored.
    if (QAbstractButton *b = button(index); b && !isGap(index))
        b->setEnabled(on);
}

bool Toolbar::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == parent() && e->type() == QEvent::Resize)
        follow();
    return QWidget::eventFilter(watched, e);
}

void Toolbar::follow()
{
    setGeometry(0, 0, parentWidget()->width(), height());
}

} // namespace ui
