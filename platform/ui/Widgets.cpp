#include "ui/Widgets.h"

#include "ui/Error.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextEdit>
#include <QWidget>

namespace ui {

QString fontFamily(const QString &face)
{
    static const QHash<QString, QString> families = {
        { QStringLiteral("ＭＳ 明朝"), QStringLiteral("Noto Serif CJK JP") },
        { QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic") },
        { QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("Noto Serif CJK JP") },
        { QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic") },
    };
    return families.value(face, QStringLiteral("IPAPGothic"));
}

QString printFontFamily(const QString &face)
{
    static const QHash<QString, QString> families = {
        { QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho") },
        { QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho") },
    };
    return families.value(face, fontFamily(face));
}

QFont font(const QString &face, double points, bool bold, bool italic)
{
    QFont f(fontFamily(face));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

namespace {

    // The palette role each kind of widget paints its face with.
    QPalette::ColorRole backRole(const QWidget *w)
    {
        if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w))
            return QPalette::Base;
        if (qobject_cast<const QAbstractButton *>(w))
            return QPalette::Button;
        return QPalette::Window;
    }

    QPalette::ColorRole foreRole(const QWidget *w)
    {
        if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w))
            return QPalette::Text;
        if (qobject_cast<const QAbstractButton *>(w))
            return QPalette::ButtonText;
        return QPalette::WindowText;
    }

} // namespace

void setBackColor(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    // setColor() without a group writes the active, inactive and disabled groups, so the colour
    // also holds while the widget is disabled.
    for (QPalette::ColorRole role : { QPalette::Window, QPalette::Base, QPalette::Button })
        pal.setColor(role, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

void setForeColor(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
        for (QPalette::ColorRole role :
            { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
            pal.setColor(group, role, c);
    w->setPalette(pal);
}

QColor backColor(const QWidget *w)
{
    return w->palette().color(QPalette::Active, backRole(w));
}

QColor foreColor(const QWidget *w)
{
    // setForeColor() leaves the disabled group alone, so the active one is read: a disabled widget
    // still reports the colour it was given.
    return w->palette().color(QPalette::Active, foreRole(w));
}

void setFocusTo(QWidget *w)
{
    // isVisible() is also false while a parent is hidden, so a widget on a window not yet shown is
    // refused. A null pointer raises the same error.
    if (!w || !w->isVisible() || !w->isEnabled())
        throw Error(err::InvalidCall);
    QWidget *window = w->window();
    if (QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
    w->setFocus(Qt::OtherFocusReason);
}

void setPointer(QWidget *window, Pointer p)
{
    // pointer() reads this property, not the cursor. Before the first call the property is an
    // invalid variant, toInt() gives 0 and the answer is Normal.
    window->setProperty("uiPointer", int(p));
    if (p == Pointer::Hourglass)
        window->setCursor(Qt::WaitCursor);
    else
        window->unsetCursor();
}

Pointer pointer(const QWidget *window)
{
    return window->property("uiPointer").toInt() == int(Pointer::Hourglass) ? Pointer::Hourglass
                                                                            : Pointer::Normal;
}

QAction *addMenuEntry(QMenu *menu, const QString &caption)
{
    if (caption == QLatin1String("-"))
        return menu->addSeparator();
    return menu->addAction(caption);
}

namespace {

    QPixmap drawPicture(const QString &path, QSize size)
    {
        if (!path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
            QPixmap picture(path);
            if (picture.isNull() || size.isEmpty())
                return picture;
            return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        QSvgRenderer renderer(path);
        if (!renderer.isValid())
            return {};
        QPixmap picture(size.isEmpty() ? renderer.defaultSize() : size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        renderer.render(&painter);
        return picture;
    }

    // Each picture is drawn once for the process. One drawn afresh for every new window comes with
    // a new cache key, and Qt's pixmap cache would keep what it derives from it (a disabled
    // button's picture, a scaled icon) for every window ever built.
    struct Pictures
    {
        QHash<QString, QPixmap> pixmaps; // by path and size
        QHash<QString, QIcon> icons; // by path

        Pictures();
    };

    Pictures &pictures()
    {
        static Pictures kept;
        return kept;
    }

    Pictures::Pictures()
    {
        // Pixmaps must go before the application that they belong to.
        qAddPostRoutine([] {
            pictures().pixmaps.clear();
            pictures().icons.clear();
        });
    }

} // namespace

QPixmap svgPixmap(const QString &path, QSize size)
{
    const QString key = QStringLiteral("%1 %2x%3").arg(path).arg(size.width()).arg(size.height());
    QHash<QString, QPixmap> &kept = pictures().pixmaps;
    if (const auto found = kept.constFind(key); found != kept.constEnd())
        return *found;
    return kept.insert(key, drawPicture(path, size)).value();
}

QIcon svgIcon(const QString &path)
{
    QHash<QString, QIcon> &kept = pictures().icons;
    if (const auto found = kept.constFind(path); found != kept.constEnd())
        return *found;
    QIcon icon;
    for (int side : { 16, 24, 32, 48 }) {
        const QPixmap picture = svgPixmap(path, QSize(side, side));
        if (!picture.isNull())
            icon.addPixmap(picture);
    }
    return kept.insert(path, icon).value();
}

} // namespace ui
