#include "ui/CommonDialog.h"

#include "ui/MsgBox.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace ui {

namespace {

    HelpHandler &help()
    {
        static HelpHandler h;
        return h;
    }

    PrinterSetupHandler &printerSetup()
    {
        static PrinterSetupHandler h;
        return h;
    }

} // namespace

CommonDialog::CommonDialog(QObject *parent)
    : QObject(parent)
{
}

void CommonDialog::showHelp()
{
    if (const HelpHandler h = help()) {
        h(m_helpFile, m_helpCommand);
        return;
    }
    MsgBox(QStringLiteral("ヘルプはまだ利用できません。"), 64);
}

void CommonDialog::showPrinter()
{
    if (const PrinterSetupHandler h = printerSetup()) {
        h();
        return;
    }
    QPrinter printer;
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.exec();
}

void setHelpHandler(HelpHandler h)
{
    help() = std::move(h);
}

HelpHandler helpHandler()
{
    return help();
}

void setPrinterSetupHandler(PrinterSetupHandler h)
{
    printerSetup() = std::move(h);
}

PrinterSetupHandler printerSetupHandler()
{
    return printerSetup();
}

} // namespace ui
