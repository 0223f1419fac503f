#pragma once

#include <QString>

#include <functional>

class QApplication;

namespace ui {

// Fusion style, IPAPGothic as the default font, Qt's Japanese translations for its own dialogs
// and menus, quit when the last window closes (or when the last loaded form has been unloaded).
void initApplication(QApplication &app);

// Ends the program at once: runs the shutdown hooks (closing the databases cleanly) in the order
// they were added, then the end handler. No form's unload handler runs. The default handler
// flushes the standard streams and exits the process; a test handler returns, so callers
// return right after End().
void End();

// Returns an id for removeShutdownHook.
int addShutdownHook(std::function<void()> hook);
void removeShutdownHook(int id);

// An empty handler brings back the default (exit the process).
using EndHandler = std::function<void()>;
void setEndHandler(EndHandler h);
EndHandler endHandler();

// The program folder as the platform reports it: no trailing "/" except for the root "/".
// Defaults to the folder of the executable; tests set their own.
QString programDir();
void setProgramDir(const QString &dir);

} // namespace ui
