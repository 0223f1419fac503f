#pragma once
// The toolkit's printer: the printer, paper and orientation chosen in the printer set-up. It lives
// in a shared library of its own, so that the listings and the report engine's previews, loaded at
// run time, use the same choice.
#include <QPageLayout>
#include <QPageSize>
#include <QString>

class QPrinter;

#if defined(NC_PRINTER_BUILD)
#define NC_PRINTER_EXPORT __attribute__((visibility("default")))
#else
#define NC_PRINTER_EXPORT
#endif

namespace ui {

struct PrinterChoice
{
    QString printerName; // empty: no printer; documents go to PDF files
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

// Starts as the system's default printer with its default paper, upright; without a default
// printer, no printer and A4.
NC_PRINTER_EXPORT PrinterChoice printerChoice();
NC_PRINTER_EXPORT void setPrinterChoice(const PrinterChoice &choice);
// Points printer at the choice; without a printer it writes a PDF file to pdfFile.
NC_PRINTER_EXPORT void applyPrinterChoice(QPrinter &printer, const QString &pdfFile);

} // namespace ui
