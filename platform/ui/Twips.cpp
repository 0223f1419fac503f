/*
 * Converts between twips and pixels, at 15 twips to a pixel, for placing widgets and measuring the
 * screen.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

void place(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(tw(left), tw(top), tw(width), tw(height));
}

QSize screenSizeTwips()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen the result is a default QSize, -1 by -1, which is not valid.
    if (!screen)
        return {};
    return screen->geometry().size() * 15;
}

} // namespace ui
