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

// The program's title, shown by a box without a title of its own.
QString programTitle();

// Styles: 0 OK alone, 36 Yes/No with the question icon, 48 OK with the exclamation icon,
// 64 OK with the information icon. An empty title shows "Nerinミレア".
// Returns vbOK, vbYes or vbNo. Waits for the answer.
int MsgBox(const QString &text, int style = 0, const QString &title = QString());

// Replaces the real box (tests answer and record boxes); the handler gets the title as shown.
// An empty handler brings back the real QMessageBox.
using MsgBoxHandler = std::function<int(const QString &text, int style, const QString &title)>;
void setMsgBoxHandler(MsgBoxHandler h);
MsgBoxHandler msgBoxHandler();

} // namespace ui
