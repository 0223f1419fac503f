#pragma once

#include <QSize>
#include <QtGlobal>

class QWidget;

namespace ui {

// The design tables are in twips; the screen has 15 twips to a pixel.
constexpr int tw(int twips)
{
    return qRound(twips / 15.0);
}

// Places w within its parent (or on the screen for a window); all four values in twips.
void place(QWidget *w, int left, int top, int width, int height);

// Size of the primary screen in twips.
QSize screenSizeTwips();

} // namespace ui
