/*
 * Draws the current page of a Pages object as a white sheet on a dark ground, scaled to the zoom.
 * Page number and zoom are clamped when set, so callers may pass values beyond the ends. The Pages
 * object is held by reference and must outlive the view.
 */
#include "PageView.h"

#include <QPainter>

namespace report {

namespace {
    constexpr int kGap = 12; // grey around the paper, pixels
    constexpr double kPointsPerInch = 72;
    constexpr double kTwipsPerInch = 1440;
    constexpr double kMinZoom = 0.1;
    constexpr double kMaxZoom = 8;
}

PageView::PageView(const Pages &pages, QWidget *parent)
    : QWidget(parent)
    , m_pages(pages)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
}

void PageView::setPage(int page)
{
    m_page = qBound(1, page, m_pages.count());
    update();
}

void PageView::setZoom(double zoom)
{
    m_zoom = qBound(kMinZoom, zoom, kMaxZoom);
    resize(sizeHint());
    updateGeometry();
    update();
}

QSizeF PageView::paperPixels() const
{
    // Points become pixels: A4, 595 points wide, is about 793 pixels at 96 dpi.
    return m_pages.layout().fullRect(QPageLayout::Point).size() * (logicalDpiX() / kPointsPerInch);
}

// A tiny area can give a negative result; setZoom() raises it to the minimum.
double PageView::zoomToFit(const QSize &area) const
{
    const QSizeF paper = paperPixels();
    return std::min(
        (area.width() - 2 * kGap) / paper.width(), (area.height() - 2 * kGap) / paper.height());
}

QSize PageView::sizeHint() const
{
    return (paperPixels() * m_zoom).toSize() + QSize(2 * kGap, 2 * kGap);
}

void PageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QSizeF paper = paperPixels() * m_zoom;
    const QRectF sheet(QPointF((width() - paper.width()) / 2, kGap), paper);
    painter.fillRect(sheet.translated(3, 3), Qt::darkGray);
    painter.fillRect(sheet, Qt::white);
    const double scale = m_zoom * logicalDpiX() / kTwipsPerInch;
    // At 1440 dots per inch a pixel is a twip, so the margin shares the unit of paintPage(). At 96
    // dpi and zoom 1 the scale is 1/15.
    const QPointF margin
        = m_pages.layout().paintRectPixels(qRound(kTwipsPerInch)).topLeft() * scale;
    painter.translate(sheet.topLeft() + margin);
    painter.scale(scale, scale);
    m_pages.paintPage(painter, m_page - 1);
    emit pageDrawn(m_page);
}

} // namespace report
