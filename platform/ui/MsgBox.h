#pragma once

#include <QString>

#include <functional>

namespace ui {

enum
{
    vbOK = 1,
    vbYes = 6,
    vbNo = 7
};

// The styles of a box by name, with the runtime's numbers: the buttons plus the icon. The program
// uses 0 (vbOKOnly), 36 (vbYesNo + vbQuestion), 48 (vbExclamation) and 64 (vbInformation).
enum MsgStyle
{
    vbOKOnly = 0,
    vbYesNo = 4,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64
};

// The program's title, shown by a box without a title of its own.
QString programTitle();

// An empty title shows "Nerinミレア".
// Returns vbOK, vbYes or vbNo. Waits for the answer.
int MsgBox(const QString &text, int style = 0, const QString &title = QString());

// The real box, whatever handler is set: a test's handler shows it to see it under a window system.
int showMsgBox(const QString &text, int style, const QString &title);

// Replaces the real box (tests answer and record boxes); the handler gets the title as shown.
// An empty handler brings back the real QMessageBox.
using MsgBoxHandler = std::function<int(const QString &text, int style, const QString &title)>;
void setMsgBoxHandler(MsgBoxHandler h);
MsgBoxHandler msgBoxHandler();

} // namespace ui
