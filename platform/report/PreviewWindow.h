#pragma once
// The engine's preview of one job: pages through the laid-out report, zooms, prints it through the
// print dialog on the toolkit's printer and saves it as a PDF file.
#include "PageView.h"
#include "Report.h"

#include <QWidget>

class QLabel;
class QScrollArea;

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
    Q_INVOKABLE double zoom() const;
    Q_INVOKABLE void setZoom(double zoom);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void print();
    void askPdf();
    void fitInView();
    void updatePageLabel();

    Pages m_pages;
    QString m_pdfFolder;
    QScrollArea *m_scroll = nullptr; // child
    PageView *m_view = nullptr; // child of m_scroll
    QLabel *m_pageLabel = nullptr; // child
    bool m_fitWidth = true; // until the user zooms
};

} // namespace report
