#pragma once
// What a window asks of the X window manager and what the manager allows it, read from the
// server through the application's own xcb connection.
#include <QGuiApplication>
#include <QList>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace xtest {

inline xcb_connection_t *connection()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

inline xcb_atom_t atom(const char *name)
{
    xcb_connection_t *c = connection();
    xcb_intern_atom_reply_t *r
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, quint16(qstrlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// The 32-bit items of a property, empty when the window has none.
inline QList<quint32> property(WId window, const char *name)
{
    xcb_connection_t *c = connection();
    QList<quint32> out;
    xcb_get_property_reply_t *r = xcb_get_property_reply(c,
        xcb_get_property(c, 0, xcb_window_t(window), atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
        nullptr);
    if (r && r->format == 32) {
        const auto *items = static_cast<const quint32 *>(xcb_get_property_value(r));
        for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i)
            out << items[i];
    }
    std::free(r);
    return out;
}

inline QString atomName(quint32 a)
{
    xcb_connection_t *c = connection();
    xcb_get_atom_name_reply_t *r = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr);
    QString name;
    if (r)
        name = QString::fromLatin1(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r));
    std::free(r);
    return name;
}

// Where the server has the window's inner area, in root coordinates: what the pupil sees, whatever
// the toolkit believes.
inline QRect screenRect(const QWidget *w)
{
    xcb_connection_t *c = connection();
    const auto window = xcb_window_t(w->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    xcb_translate_coordinates_reply_t *t = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
    QRect out;
    if (g && t)
        out = QRect(t->dst_x, t->dst_y, g->width, g->height);
    std::free(g);
    std::free(t);
    return out;
}

// What the window manager lets the user do with a window it manages, without the
// "_NET_WM_ACTION_" prefix (MOVE, RESIZE, MINIMIZE, MAXIMIZE_HORZ, CLOSE, ...).
inline QStringList allowedActions(const QWidget *w)
{
    QStringList out;
    for (quint32 a : property(w->winId(), "_NET_WM_ALLOWED_ACTIONS"))
        out << atomName(a).remove(QStringLiteral("_NET_WM_ACTION_"));
    return out;
}

// WM_NORMAL_HINTS: the minimum and maximum size, empty when not given.
struct SizeHints
{
    QSize min;
    QSize max;
};

inline SizeHints sizeHints(const QWidget *w)
{
    const QList<quint32> h = property(w->winId(), "WM_NORMAL_HINTS");
    SizeHints out;
    if (h.size() < 9)
        return out;
    constexpr quint32 PMinSize = 1 << 4, PMaxSize = 1 << 5;
    if (h[0] & PMinSize)
        out.min = QSize(int(h[5]), int(h[6]));
    if (h[0] & PMaxSize)
        out.max = QSize(int(h[7]), int(h[8]));
    return out;
}

// _MOTIF_WM_HINTS: the decorations and functions the window asks for; a part the window does not
// give leaves the window manager's full set.
struct MotifHints
{
    enum
    {
        FuncAll = 1,
        FuncResize = 2,
        FuncMinimize = 8,
        FuncMaximize = 16,
        FuncClose = 32,
        DecorAll = 1,
        DecorMinimize = 32,
        DecorMaximize = 64
    };
    bool present = false;
    quint32 flags = 0, functions = 0, decorations = 0;

    bool function(quint32 f) const
    {
        if (!present || !(flags & 1))
            return true;
        return (functions & FuncAll) ? !(functions & f) : bool(functions & f);
    }
    bool decoration(quint32 d) const
    {
        if (!present || !(flags & 2))
            return true;
        return (decorations & DecorAll) ? !(decorations & d) : bool(decorations & d);
    }
    // Names its decorations: a window manager draws its full set for a window that does not.
    bool namesDecorations() const { return present && (flags & 2); }
    bool minimiseBox() const { return function(FuncMinimize) && decoration(DecorMinimize); }
    bool maximiseBox() const { return function(FuncMaximize) && decoration(DecorMaximize); }
    // Motif has no decoration of its own for the close box: it follows the function.
    bool closeBox() const { return function(FuncClose); }
};

inline MotifHints motifHints(const QWidget *w)
{
    const QList<quint32> h = property(w->winId(), "_MOTIF_WM_HINTS");
    MotifHints out;
    if (h.size() >= 3) {
        out.present = true;
        out.flags = h[0];
        out.functions = h[1];
        out.decorations = h[2];
    }
    return out;
}

inline void sendClientMessage(xcb_window_t to, xcb_window_t about, xcb_atom_t type,
    std::initializer_list<quint32> data, quint32 mask)
{
    xcb_client_message_event_t e {};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = about;
    e.type = type;
    int i = 0;
    for (quint32 d : data)
        e.data.data32[i++] = d;
    xcb_send_event(connection(), 0, to, mask, reinterpret_cast<const char *>(&e));
    xcb_flush(connection());
}

// What the close box and Alt+F4 do: ask the window manager to close the window.
inline void askManagerToClose(const QWidget *w)
{
    xcb_connection_t *c = connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    sendClientMessage(root, xcb_window_t(w->winId()), atom("_NET_CLOSE_WINDOW"), { 0, 2 },
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
}

// What a window manager sends when it closes a window: WM_DELETE_WINDOW to the window itself.
inline void deleteWindow(const QWidget *w)
{
    const auto window = xcb_window_t(w->winId());
    sendClientMessage(window, window, atom("WM_PROTOCOLS"),
        { atom("WM_DELETE_WINDOW"), XCB_CURRENT_TIME }, XCB_EVENT_MASK_NO_EVENT);
}

} // namespace xtest
