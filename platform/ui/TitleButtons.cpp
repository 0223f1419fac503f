// The decorations a title bar without buttons asks of an X window manager.
#include "Detail.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace ui::detail {

namespace {

    // _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
    constexpr quint32 HintsFunctions = 1, HintsDecorations = 2;
    constexpr quint32 FuncMove = 4;
    constexpr quint32 DecorBorder = 2, DecorTitle = 8;

    // True for the flags of a Yes/No message box; a box with only OK has the close button and
    // fails here.
    bool titleWithoutButtons(Qt::WindowFlags f)
    {
        return (f & Qt::CustomizeWindowHint) && (f & Qt::WindowTitleHint)
            && !(f & Qt::FramelessWindowHint)
            && !(f
                & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                    | Qt::WindowCloseButtonHint));
    }

} // namespace

void askTitleOnly(QWidget *window)
{
    if (!titleWithoutButtons(window->windowFlags()))
        return;
    // Null when the application does not run on X11; the window is then left as it is.
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    static const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t *atom
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    if (!atom)
        return;
    // Move is the only function listed, which leaves out resizing, minimising, maximising and
    // closing; border and title are the only decorations.
    const quint32 hints[5]
        = { HintsFunctions | HintsDecorations, FuncMove, DecorBorder | DecorTitle, 0, 0 };
    // The property's type is the same atom as its name, and its data are five 32-bit values.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), atom->atom,
        atom->atom, 32, 5, hints);
    std::free(atom);
}

} // namespace ui::detail
