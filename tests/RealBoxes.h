#pragma once
// The program's real message boxes under a window system: each box is shown as the program shows
// it, and answered by a click once the window manager has taken it and made it the active window,
// so the windows under it see the events of a real box. What each box looked like is recorded.
#include "XProperties.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QRect>
#include <QTimer>

#include <deque>

namespace xtest {

class RealBoxes
{
public:
    struct Seen
    {
        QString text;
        QRect place; // the box's inner area on the screen
        QWidget *owner; // the window the box stands over (its parent's window), or nullptr
        SizeHints size;
        MotifHints motif;
        QStringList actions;
        bool active; // the window manager made it the active window before it was answered
    };

    RealBoxes()
        : m_previous(ui::msgBoxHandler())
    {
        ui::setMsgBoxHandler([this](const QString &text, int style, const QString &title) {
            int reply = (style & 0x0f) == ui::vbYesNo ? ui::vbYes : ui::vbOK;
            if (!m_answers.empty()) {
                reply = m_answers.front();
                m_answers.pop_front();
            }
            const QDeadlineTimer deadline(10000);
            QTimer::singleShot(
                0, qApp, [this, reply, deadline] { answerWhenShown(reply, deadline); });
            return ui::showMsgBox(text, style, title);
        });
    }
    ~RealBoxes() { ui::setMsgBoxHandler(m_previous); }
    RealBoxes(const RealBoxes &) = delete;
    RealBoxes &operator=(const RealBoxes &) = delete;

    void answer(int reply) { m_answers.push_back(reply); }
    const QList<Seen> &seen() const { return m_seen; }

private:
    void answerWhenShown(int reply, QDeadlineTimer deadline)
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        const bool managed = box && box->isVisible() && !allowedActions(box).isEmpty();
        if (!(managed && box->isActiveWindow()) && !deadline.hasExpired()) {
            QTimer::singleShot(
                20, qApp, [this, reply, deadline] { answerWhenShown(reply, deadline); });
            return;
        }
        if (!box)
            return;
        QWidget *owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        m_seen << Seen { box->text(), screenRect(box), owner, sizeHints(box), motifHints(box),
            allowedActions(box), box->isActiveWindow() };
        const QMessageBox::ButtonRole role = reply == ui::vbYes ? QMessageBox::YesRole
            : reply == ui::vbNo                                 ? QMessageBox::NoRole
                                                                : QMessageBox::AcceptRole;
        for (QAbstractButton *b : box->buttons())
            if (box->buttonRole(b) == role)
                b->click();
    }

    std::deque<int> m_answers;
    QList<Seen> m_seen;
    ui::MsgBoxHandler m_previous;
};

} // namespace xtest
