/*
 * Shows a laid-out report in a window of its own, with a tool bar for paging, zooming, printing
 * and saving. The window owns the pages; the view inside the scroll area draws from them, and the
 * printer and the PDF writer are painted from the same layout. Until a zoom is chosen, resizing
 * fits the page to the window's width.
 */
#include "PreviewWindow.h"

#include "ui/PrinterChoice.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

namespace report {

namespace {
    constexpr double kZoomStep = 1.25;
}

PreviewWindow::PreviewWindow(Pages pages, const QString &pdfFolder)
    : QWidget(nullptr, Qt::Window)
    , m_pages(std::move(pages))
    , m_pdfFolder(pdfFolder)
{
    // Closing deletes the window, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the last preview must not end a program whose windows are all hidden.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto *bar = new QToolBar(this);
    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(m_pages, m_scroll);
    m_scroll->setWidget(m_view);
    m_pageLabel = new QLabel(this);
    bar->addAction(QStringLiteral("先頭"), this, [this] { showPage(1); });
    // Stepping back from page 1 asks for page 0, which the view clamps to 1; stepping past the end
    // is held the same way.
    bar->addAction(QStringLiteral("前"), this, [this] { showPage(currentPage() - 1); });
    bar->addAction(QStringLiteral("次"), this, [this] { showPage(currentPage() + 1); });
    bar->addAction(QStringLiteral("最後"), this, [this] { showPage(pageCount()); });
    bar->addWidget(m_pageLabel);
    bar->addSeparator();
    bar->addAction(QStringLiteral("拡大"), this, [this] { setZoom(zoom() * kZoomStep); });
    bar->addAction(QStringLiteral("縮小"), this, [this] { setZoom(zoom() / kZoomStep); });
    bar->addAction(QStringLiteral("全体"), this, &PreviewWindow::fitInView);
    bar->addSeparator();
    bar->addAction(QStringLiteral("印刷..."), this, &PreviewWindow::print);
    bar->addAction(QStringLiteral("PDF 保存..."), this, &PreviewWindow::askPdf);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll, 1);
    updatePageLabel();
}

int PreviewWindow::pageCount() const
{
    return m_pages.count();
}

int PreviewWindow::currentPage() const
{
    return m_view->page();
}

void PreviewWindow::showPage(int page)
{
    m_view->setPage(page);
    // Read back after the view has clamped the number, so the label shows the page really
    // displayed.
    updatePageLabel();
}

double PreviewWindow::zoom() const
{
    return m_view->zoom();
}

void PreviewWindow::setZoom(double zoom)
{
    // Ends the fitting to width. fitInView() passes through here too, so a whole-page fit is not
    // renewed on resizing.
    m_fitWidth = false;
    m_view->setZoom(zoom);
}

void PreviewWindow::fitInView()
{
    setZoom(m_view->zoomToFit(m_scroll->viewport()->size()));
}

void PreviewWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_fitWidth)
        return;
    const QSize area = m_scroll->viewport()->size();
    // The height is made so large that the width decides: for A4 at 96 dpi, a width of 818 gives
    // about 1.0 across and 72 down. Calling the view directly leaves m_fitWidth set.
    m_view->setZoom(m_view->zoomToFit(QSize(area.width(), area.width() * 100)));
}

void PreviewWindow::updatePageLabel()
{
    m_pageLabel->setText(QStringLiteral(" %1 / %2 ").arg(currentPage()).arg(pageCount()));
}

bool PreviewWindow::saveAsPdf(const QString &path)
{
    QPdfWriter pdf(path);
    pdf.setResolution(600);
    pdf.setTitle(m_pages.title());
    pdf.setPageLayout(m_pages.layout());
    // False when the file cannot be painted on.
    return m_pages.paint(pdf);
}

void PreviewWindow::print()
{
    // Made only when asked for: a printer reads the system's printer list.
    QPrinter printer(QPrinter::HighResolution);
    ui::applyPrinterChoice(
        printer, QDir(m_pdfFolder).filePath(m_pages.title() + QStringLiteral(".pdf")));
    // Pages::paint() expects a device with the report's own layout, so it is set after the printer
    // choice.
    printer.setPageLayout(m_pages.layout());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        m_pages.paint(printer);
}

void PreviewWindow::askPdf()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("PDF ファイルに保存"),
        QDir(m_pdfFolder).filePath(m_pages.title() + QStringLiteral(".pdf")),
        QStringLiteral("PDF ファイル (*.pdf)"));
    // The path is empty when the dialog is cancelled.
    if (!path.isEmpty())
        saveAsPdf(path);
}

} // namespace report
