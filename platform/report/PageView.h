#pragma once
// One page of a report on screen, drawn when it is shown: a long list costs no more to open than
// a short one, and nothing of the other pages is held.
#include "Report.h"

#include <QWidget>

namespace report {

class PageView : public QWidget
{
    Q_OBJECT
public:
    PageView(const Pages &pages, QWidget *parent);

    int page() const { return m_page; } // from 1
    void setPage(int page);
    double zoom() const { return m_zoom; } // 1: the paper at its size on this screen
    void setZoom(double zoom);
    // The zoom at which the whole page fits the given area.
    double zoomToFit(const QSize &area) const;
    QSize sizeHint() const override;

signals:
    void pageDrawn(int page);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF paperPixels() const; // at zoom 1

    const Pages &m_pages;
    int m_page = 1;
    double m_zoom = 1;
};

} // namespace report
