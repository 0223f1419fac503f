#include "ui/Line.h"

#include "ui/Twips.h"

#include <QPainter>

namespace ui {

Line::Line(
    QWidget *parent, int x1, int y1, int x2, int y2, int borderWidth, const QColor &borderColor)
    : QWidget(parent)
    , m_ends(tw(x1), tw(y1), tw(x2), tw(y2))
    , m_width(std::max(borderWidth, 1))
    , m_colour(borderColor)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The widget covers the line's box widened by the pen on every side.
    const int half = (m_width + 1) / 2;
    setGeometry(QRect(m_ends.p1(), m_ends.p2()).normalized().adjusted(-half, -half, half, half));
}

void Line::paintEvent(QPaintEvent *e)
{
    (void)e;
    QPainter p(this);
    p.setPen(QPen(m_colour, m_width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(m_ends.translated(-pos()));
}

} // namespace ui
