#pragma once

// Internals shared by the layer's own sources; not part of the public interface.

#include "ui/Timer.h"

#include <QtGlobal>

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

// Set by initApplication: the program ends once no form is loaded any more.
void setEndWhenNoForms(bool on);
bool endWhenNoForms();

} // namespace ui::detail
