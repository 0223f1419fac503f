/*
 * Routes help and printer setup requests to a handler shared by the whole program, or to the
 * built-in windows while none is set. Setting an empty handler brings the built-in windows back.
 */
#include "ui/CommonDialog.h"

#include "help/HelpWindow.h"
#include "ui/MsgBox.h"
#include "ui/PrinterSetupDialog.h"

#include <QApplication>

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
    // Works on a copy, so the running handler stays alive even if it installs another one.
    if (const HelpHandler h = help()) {
        h(m_helpFile, m_helpCommand);
        return;
    }
    try {
        help::show(m_helpFile, m_helpCommand);
    } catch (const help::Error &e) {
        MsgBox(e.text(), vbExclamation);
    }
}

void CommonDialog::showPrinter()
{
    if (const PrinterSetupHandler h = printerSetup()) {
        h();
        return;
    }
    // The dialog is modal to the active window, and its result is not passed on.
    PrinterSetupDialog dialog(QApplication::activeWindow());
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
