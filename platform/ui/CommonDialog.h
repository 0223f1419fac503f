#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace ui {

// Help calls and printer setup. Both go through replaceable handlers so the help engine can take
// over the help calls and tests can watch both.
class CommonDialog : public QObject
{
    Q_OBJECT
public:
    explicit CommonDialog(QObject *parent);

    void setHelpFile(const QString &file) { m_helpFile = file; }
    QString helpFile() const { return m_helpFile; }
    void setHelpCommand(int command) { m_helpCommand = command; }
    int helpCommand() const { return m_helpCommand; }

    // Hands the help file and command to the help handler. Without one, tells the user that help
    // is not available (information box).
    void showHelp();
    // The printer setup handler, or else the platform's printer dialog.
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
