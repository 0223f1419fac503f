#include "ui/MsgBox.h"

#include "Detail.h"
#include "ui/Form.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace ui {

namespace {

    MsgBoxHandler &handler()
    {
        static MsgBoxHandler h;
        return h;
    }

    // The low four bits choose the buttons and the next three the icon: 36 splits into 4 (yes/no)
    // and 32 (question).
    constexpr int ButtonMask = 0x0f;
    constexpr int IconMask = 0x70;

    // The window the box stands over. A box just closed leaves no active window until the window
    // system gives the activation back, so the form activated last counts too: a completion box
    // then stands where its question stood.
    QWidget *owner()
    {
        if (QWidget *modal = QApplication::activeModalWidget())
            return modal;
        if (QWidget *active = QApplication::activeWindow())
            return active;
        return Form::activeForm();
    }

    // Centred on its owner's inner area once its size is known; Qt's own placement leaves room for
    // a frame above it and stands the box higher.
    class OwnedBox : public QMessageBox
    {
    public:
        using QMessageBox::QMessageBox;

    protected:
        void showEvent(QShowEvent *e) override
        {
            QMessageBox::showEvent(e);
            if (e->spontaneous())
                return;
            if (const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr) {
                QRect place(QPoint(), size());
                place.moveCenter(owner->geometry().center());
                // On the screen still, when the owner stands at its edge.
                const QRect screen = owner->screen()->availableGeometry();
                move(qBound(screen.left(), place.left(), screen.right() + 1 - width()),
                    qBound(screen.top(), place.top(), screen.bottom() + 1 - height()));
            }
            detail::askTitleOnly(this);
        }
    };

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
    OwnedBox box(owner());
    // A title bar with no minimise or maximise box; a question has no close box either, since
    // closing it would answer it without a choice.
    const bool question = (style & ButtonMask) == vbYesNo;
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::MSWindowsFixedSizeDialogHint
        | (question ? Qt::WindowFlags() : Qt::WindowFlags(Qt::WindowCloseButtonHint)));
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
    if (question) {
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

void setMsgBoxHandler(MsgBoxHandler h)
{
    handler() = std::move(h);
}

MsgBoxHandler msgBoxHandler()
{
    return handler();
}

} // namespace ui
