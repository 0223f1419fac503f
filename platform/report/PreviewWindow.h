#pragma once
// The engine's preview of one job: pages through the laid-out report, zooms, prints it through the
// print dialog on the toolkit's printer and saves it as a PDF file.
#include "Report.h"

#include <QPrinter>
#include <QWidget>

class QLabel;
class QPrintPreviewWidget;

namespace report {

class PreviewWindow : public QWidget
{
    Q_OBJECT
public:
    // pdfFolder: where the print dialog's file output and the PDF save start.
    PreviewWindow(Pages pages, const QString &pdfFolder);

    Q_INVOKABLE int pageCount() const;
    Q_INVOKABLE int currentPage() const;
    Q_INVOKABLE void showPage(int page);
    Q_INVOKABLE bool saveAsPdf(const QString &path);

private:
    void print();
    void askPdf();
    void updatePageLabel();

    Pages m_pages;
    QString m_pdfFolder;
    QPrinter m_printer;
    QPrintPreviewWidget *m_view = nullptr; // child
    QLabel *m_pageLabel = nullptr; // child
};

} // namespace report
