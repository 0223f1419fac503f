#pragma once
// The help engine's window: the contents and the keyword index of a compiled help file beside the
// page shown. Built on the Qt Help framework.
#include "error/Error.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

class QHelpContentWidget;
class QHelpEngine;
class QHelpIndexWidget;
class QLineEdit;
class QTabWidget;
class QTextBrowser;
class QUrl;

namespace help {

// A help file that is missing or cannot be read is the platform's error; text() is the message
// for the user.
using Error = platform::Error;
namespace err = platform::err;

// The help calls of the common dialog.
enum Command
{
    Contents = 3,
    PartialKey = 261
};

class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    // Registers the file in a fresh collection of its own; Error when the file is no help file.
    explicit HelpWindow(const QString &helpFile);
    ~HelpWindow() override;

    QString helpFile() const { return m_helpFile; }
    // Contents: the contents tab and the first topic. PartialKey: the keyword tab with an empty key
    // to type into; the index lists every keyword that holds the typed text.
    void run(int command);

    QHelpEngine *engine() const { return m_engine; }
    QTabWidget *tabs = nullptr;
    QHelpContentWidget *contents = nullptr;
    QLineEdit *keyEdit = nullptr;
    QHelpIndexWidget *index = nullptr;
    QTextBrowser *page = nullptr;

private:
    void showPage(const QUrl &url);
    void showFirstTopic();

    QString m_helpFile;
    QTemporaryDir m_collectionDir;
    QHelpEngine *m_engine = nullptr; // child
};

// Where a help window of the given frame size stands beside the program window `program`: to
// its right, else to its left, else centred on it, always inside `screen` (available area).
QPoint placeBeside(const QRect &program, const QSize &frame, const QRect &screen);

// Shows the help file with a help command in the one help window, made for the file on first use
// and brought forward afterwards. A new window stands beside the active program window. Error when
// the file is missing or cannot be read.
void show(const QString &helpFile, int command);
// The help window, or nullptr while none is open.
HelpWindow *window();

} // namespace help
