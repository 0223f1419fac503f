/*
 * Shows the pages of a report in a window of its own and sends them to a printer or a PDF file.
 * The preview, printing and PDF saving all draw through the same Pages object and differ only in
 * the device they pass to it. The toolbar moves through the pages by way of showPage(), which
 * keeps the number in range and the label up to date.
 */
#include "PreviewWindow.h"

#include "ui/PrinterChoice.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace report {

namespace {
    // Zooming in and out use the same factor, so one step each way cancels out.
    constexpr double kZoomStep = 1.25;
}

PreviewWindow::PreviewWindow(Pages pages, const QString &pdfFolder)
    : QWidget(nullptr, Qt::Window)
    , m_pages(std::move(pages))
    , m_pdfFolder(pdfFolder)
    , m_printer(QPrinter::HighResolution)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the last preview must not end a program whose windows are all hidden.
    setAttribute(Qt::WA_QuitOnClose, false);
    ui::applyPrinterChoice(
        m_printer, QDir(m_pdfFolder).filePath(m_pages.title() + QStringLiteral(".pdf")));
    // Set after the printer choice, so that the report's own page layout is the one that holds.
    m_printer.setPageLayout(m_pages.layout());

    auto *bar = new QToolBar(this);
    m_view = new QPrintPreviewWidget(&m_printer, this);
    m_pageLabel = new QLabel(this);
    // The buttons need no disabling at either end, as showPage() limits the number: "前" on page 1
    // asks for page 0 and stays on 1.
    bar->addAction(QStringLiteral("先頭"), this, [this] { showPage(1); });
    bar->addAction(QStringLiteral("前"), this, [this] { showPage(currentPage() - 1); });
    bar->addAction(QStringLiteral("次"), this, [this] { showPage(currentPage() + 1); });
    bar->addAction(QStringLiteral("最後"), this, [this] { showPage(pageCount()); });
    bar->addWidget(m_pageLabel);
    bar->addSeparator();
    bar->addAction(QStringLiteral("拡大"), m_view, [this] { m_view->zoomIn(kZoomStep); });
    bar->addAction(QStringLiteral("縮小"), m_view, [this] { m_view->zoomOut(kZoomStep); });
    bar->addAction(QStringLiteral("全体"), m_view, &QPrintPreviewWidget::fitInView);
    bar->addSeparator();
    bar->addAction(QStringLiteral("印刷..."), this, &PreviewWindow::print);
    bar->addAction(QStringLiteral("PDF 保存..."), this, &PreviewWindow::askPdf);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);

    // Must be connected before updatePreview() below, which raises paintRequested; otherwise the
    // first preview would have no pages.
    connect(m_view, &QPrintPreviewWidget::paintRequested, this,
        [this](QPrinter *printer) { m_pages.paint(*printer); });
    // Keeps the label right when the page changes by scrolling in the view, without the toolbar.
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &PreviewWindow::updatePageLabel);
    // Pages are drawn here once; zooming and repainting reuse them.
    m_view->updatePreview();
    updatePageLabel();
}

int PreviewWindow::pageCount() const
{
    return m_view->pageCount();
}

int PreviewWindow::currentPage() const
{
    return m_view->currentPage();
}

void PreviewWindow::showPage(int page)
{
    m_view->setCurrentPage(qBound(1, page, pageCount()));
    updatePageLabel();
}

void PreviewWindow::updatePageLabel()
{
    m_pageLabel->setText(QStringLiteral(" %1 / %2 ").arg(currentPage()).arg(pageCount()));
}

// Writes through a QPdfWriter of its own, so the settings of m_printer play no part and stay
// unchanged. The result is that of painting the pages.
bool PreviewWindow::saveAsPdf(const QString &path)
{
    QPdfWriter pdf(path);
    pdf.setResolution(600);
    pdf.setTitle(m_pages.title());
    pdf.setPageLayout(m_pages.layout());
    return m_pages.paint(pdf);
}

void PreviewWindow::print()
{
    // The dialog works on m_printer itself, so the printer and options chosen are offered again
    // the next time.
    QPrintDialog dialog(&m_printer, this);
    if (dialog.exec() == QDialog::Accepted)
        m_pages.paint(m_printer);
}

void PreviewWindow::askPdf()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("PDF ファイルに保存"),
        QDir(m_pdfFolder).filePath(m_pages.title() + QStringLiteral(".pdf")),
        QStringLiteral("PDF ファイル (*.pdf)"));
    // The path is empty when the user cancels, and then nothing is written.
    if (!path.isEmpty())
        saveAsPdf(path);
}

} // namespace report
