#pragma once

#include <QColor>
#include <QWidget>

namespace ui {

// A straight line drawn on its parent, from one end point to the other (both in twips within the
// parent), with a width in pixels. It takes no mouse clicks and never the focus.
class Line : public QWidget
{
    Q_OBJECT
public:
    Line(QWidget *parent, int x1, int y1, int x2, int y2, int borderWidth = 1,
        const QColor &borderColor = Qt::black);

    QLine ends() const { return m_ends; } // in pixels within the parent
    int borderWidth() const { return m_width; }
    QColor borderColor() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QLine m_ends;
    int m_width;
    QColor m_colour;
};

} // namespace ui
