#pragma once

// Internals shared by the layer's own sources; not part of the public interface.

#include "ui/Timer.h"

#include <QtGlobal>

class QWidget;

namespace ui::detail {

struct TimerAccess
{
    static qint64 &due(Timer &t) { return t.m_due; }
    static quint64 &order(Timer &t) { return t.m_order; }
    static void rearm(Timer &t) { t.rearm(); }
};

void registerTimer(Timer *t);
void unregisterTimer(Timer *t);
qint64 fakeElapsed(); // msecs the fake clock has been stepped since setFake
quint64 nextTimerOrder();

// Once per application, at the first form: Enter on a focused command button presses it.
void installButtonKeys();

// A window whose title bar has no minimise, maximise or close box: under X, names its decorations
// (border and title) and functions (moving) itself. Qt leaves the decorations out for such a
// window, and window managers then draw every box. Call it before the window is mapped.
void askTitleOnly(QWidget *window);

// Set by initApplication: the program ends once no form is loaded any more.
void setEndWhenNoForms(bool on);
bool endWhenNoForms();

} // namespace ui::detail
