/*
 * Keeps one process-wide choice of printer, paper and orientation and applies it to a QPrinter.
 * The first read fills it from the system's default printer, unless a choice was stored before;
 * later reads return a copy of what is stored. An empty printer name is what switches the output
 * to a PDF file.
 */
#include "ui/PrinterChoice.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

namespace ui {

namespace {

    std::optional<PrinterChoice> &current()
    {
        static std::optional<PrinterChoice> choice;
        return choice;
    }

    PrinterChoice systemDefault()
    {
        PrinterChoice choice;
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (!info.isNull()) {
            choice.printerName = info.printerName();
            // Without a valid default paper the A4 from the struct's initialiser stays.
            if (info.defaultPageSize().isValid())
                choice.pageSize = info.defaultPageSize();
        }
        return choice;
    }

} // namespace

PrinterChoice printerChoice()
{
    if (!current())
        current() = systemDefault();
    return *current();
}

void setPrinterChoice(const PrinterChoice &choice)
{
    current() = choice;
}

void applyPrinterChoice(QPrinter &printer, const QString &pdfFile)
{
    const PrinterChoice choice = printerChoice();
    if (choice.printerName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(choice.printerName);
    }
    printer.setPageSize(choice.pageSize);
    printer.setPageOrientation(choice.orientation);
}

} // namespace ui
