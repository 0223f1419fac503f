#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace ui {

// Help calls and printer setup. Both go through replaceable handlers so tests can watch them.
class CommonDialog : public QObject
{
    Q_OBJECT
public:
    explicit CommonDialog(QObject *parent);

    void setHelpFile(const QString &file) { m_helpFile = file; }
    QString helpFile() const { return m_helpFile; }
    void setHelpCommand(int command) { m_helpCommand = command; }
    int helpCommand() const { return m_helpCommand; }

    // Hands the help file and command to the help handler, or else to the help engine: command 3
    // the contents, 261 the keyword index. A missing or unreadable help file is reported
    // (exclamation box) and the call returns.
    void showHelp();
    // The printer setup handler, or else the printer set-up dialog.
    void showPrinter();

private:
    QString m_helpFile;
    int m_helpCommand = 0;
};

using HelpHandler = std::function<void(const QString &helpFile, int command)>;
void setHelpHandler(HelpHandler h);
HelpHandler helpHandler();

using PrinterSetupHandler = std::function<void()>;
void setPrinterSetupHandler(PrinterSetupHandler h);
PrinterSetupHandler printerSetupHandler();

} // namespace ui
