#include "ui/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

    MsgBoxHandler &handler()
    {
        static MsgBoxHandler h;
        return h;
    }

    constexpr int ButtonMask = 0x0f;
    constexpr int IconMask = 0x70;

    int realBox(const QString &text, int style, const QString &title)
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(title);
        box.setTextFormat(Qt::PlainText);
        // Two-line messages are joined with CR LF; the box wants bare line feeds.
        box.setText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        switch (style & IconMask) {
        case vbQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case vbExclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case vbInformation:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            box.setIcon(QMessageBox::NoIcon);
            break;
        }
        if ((style & ButtonMask) == vbYesNo) {
            // The keys of the Japanese system boxes: Y and N answer at once.
            QPushButton *yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
            QPushButton *no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
            box.setDefaultButton(yes);
            box.setEscapeButton(no);
            box.exec();
            return box.clickedButton() == yes ? vbYes : vbNo;
        }
        QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        box.exec();
        return vbOK;
    }

} // namespace

QString programTitle()
{
    return QStringLiteral("Nerinミレア");
}

int MsgBox(const QString &text, int style, const QString &title)
{
    const QString shown = title.isEmpty() ? programTitle() : title;
    if (handler())
        return handler()(text, style, shown);
    return showMsgBox(text, style, shown);
}

int showMsgBox(const QString &text, int style, const QString &title)
{
    return realBox(text, style, title);
}

void setMsgBoxHandler(MsgBoxHandler h)
{
    handler() = std::move(h);
}

MsgBoxHandler msgBoxHandler()
{
    return handler();
}

} // namespace ui
