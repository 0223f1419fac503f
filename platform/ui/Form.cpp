/*
 * Carries a window through loading, showing, activation and unloading, and sizes it from design
 * measures in twips. Show() loads the form if needed, brings it up, runs Form_Activate and, when
 * modal, waits in a nested event loop or hands over to the modal handler. Unload() asks both
 * hooks, then takes the form off the shared lists, hides it and leaves its deletion to the event
 * loop. The lists, the active form and the handler live in one FormsState shared by all forms.
 */
#include "ui/Form.h"

#include "Detail.h"
#include "ui/Error.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

namespace ui {

namespace {

    // A form is in live from its construction and in loaded from Load(); Unload() or the
    // destructor takes it out of both. active turns null by itself when its form is deleted.
    struct FormsState
    {
        QList<Form *> loaded;
        QList<Form *> live;
        QPointer<Form> active;
        ModalHandler modal;
    };

    FormsState &forms()
    {
        static FormsState s;
        return s;
    }

    // The frame the design tables' outer sizes assumed.
    constexpr int FrameWidth = 8;
    constexpr int FrameHeight = 27;
    constexpr int DesignMenuHeight = 20;

    QSize screenSize()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry().size() : QSize();
    }

    // Queued, so that a form shown right after the last one was unloaded keeps the program running.
    void endIfNoForms()
    {
        if (!detail::endWhenNoForms() || !QCoreApplication::instance())
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] {
                if (forms().loaded.isEmpty())
                    QCoreApplication::quit();
            },
            Qt::QueuedConnection);
    }

} // namespace

Form::Form(const QString &name, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_name(name)
    , m_client(new QWidget(this))
{
    setObjectName(name);
    // Unload() does the deleting, so closing must not.
    setAttribute(Qt::WA_DeleteOnClose, false);
    forms().live.append(this);
    detail::installButtonKeys();
}

Form::~Form()
{
    forms().loaded.removeAll(this);
    forms().live.removeAll(this);
    // Lets a modal Show() still waiting on this form return; its self pointer then tells it that
    // the form is gone.
    if (m_modalLoop)
        m_modalLoop->quit();
}

QMenuBar *Form::menuBar()
{
    if (!m_menuBar) {
        m_menuBar = new QMenuBar(this);
        // The menu bar changes the height worked out from the design. Without a design size this
        // call does nothing, hence the separate layout after it.
        applyDesignSize();
        layoutClient();
    }
    return m_menuBar;
}

void Form::layoutClient()
{
    int top = 0;
    if (m_menuBar) {
        top = m_menuBar->sizeHint().height();
        m_menuBar->setGeometry(0, 0, width(), top);
    }
    m_client->setGeometry(0, top, width(), qMax(0, height() - top));
}

void Form::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    layoutClient();
}

void Form::Load()
{
    if (m_loaded)
        return;
    // Set before Form_Load runs, so that a Show() or Load() from inside it does not load the form
    // twice.
    m_loaded = true;
    forms().loaded.append(this);
    Form_Load();
}

void Form::Show(Modal m)
{
    Load();
    // Form_Load may have unloaded the form.
    if (!m_loaded)
        return;
    QPointer<Form> self(this);
    if (m == Modal::Modal) {
        if (isVisible())
            throw Error(err::FormAlreadyShown,
                QStringLiteral("既に表示されているフォームはモーダル表示できません。"));
        // Set before show(), since Qt ignores a change of modality on a visible window.
        setWindowModality(Qt::ApplicationModal);
    }
    const bool wasVisible = isVisible();
    // A minimised window is not in front: bringing it forward restores it.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    // A window just shown is on top already; offscreen has no stacking order to change.
    if (wasVisible && QGuiApplication::platformName() != QLatin1String("offscreen"))
        raise();
    activateWindow();
    // Runs the handler at once; the queued check in event() then finds the form already active and
    // does not run it again.
    if (forms().active != this)
        activated();
    if (m == Modal::Modeless || !self)
        return;
    // A copy, so the handler may install another one while it runs.
    if (const ModalHandler handler = forms().modal) {
        handler(this);
    } else if (isVisible() && m_loaded) {
        // Entered only while the form is still up: Form_Activate may have hidden or unloaded it,
        // and nothing would then end the loop.
        QEventLoop loop;
        m_modalLoop = &loop;
        loop.exec(QEventLoop::DialogExec);
    }
    // The next Show() may be modeless. A form that the handler left visible keeps its modality.
    if (self && !isVisible())
        setWindowModality(Qt::NonModal);
}

void Form::Hide()
{
    hide();
    if (forms().active == this)
        forms().active = nullptr;
    if (m_modalLoop)
        m_modalLoop->quit();
}

bool Form::Unload(UnloadMode mode)
{
    if (!m_loaded)
        return true;
    // A hook that unloads its own form gets false instead of starting the hooks again.
    if (m_unloading)
        return false;
    // Clears the flag on every way out, exceptions included. It writes into the form, which
    // deleteLater() keeps alive until then.
    struct Guard
    {
        bool &flag;
        ~Guard() { flag = false; }
    } guard { m_unloading };
    m_unloading = true;
    bool cancel = false;
    Form_QueryUnload(cancel, mode);
    if (cancel)
        return false;
    Form_Unload(cancel);
    if (cancel)
        return false;
    m_loaded = false;
    forms().loaded.removeAll(this);
    // From here on form<T>() makes a new instance instead of returning this one, which only awaits
    // deletion.
    forms().live.removeAll(this);
    Hide();
    deleteLater();
    endIfNoForms();
    return true;
}

void Form::setDesignSize(int widthTwips, int heightTwips)
{
    m_design = QSize(widthTwips, heightTwips);
    applyDesignSize();
}

void Form::setFixedDesignSize(int widthTwips, int heightTwips)
{
    // The size is frozen as it stands after this call, so a menu bar has to exist beforehand to be
    // counted in.
    setDesignSize(widthTwips, heightTwips);
    // The dialog hint alone keeps a window from resizing only on Windows.
    setFixedSize(size());
}

void Form::applyDesignSize()
{
    if (m_design.isEmpty())
        return;
    // A framed design of 640 × 480 px gives 632 × 453. With a menu bar really 24 px high, the
    // height is 453 - 20 + 24 = 457, and the client keeps the designed 433 whatever the bar's real
    // height.
    const bool framed = !(windowFlags() & Qt::FramelessWindowHint);
    const int innerWidth = tw(m_design.width()) - (framed ? FrameWidth : 0);
    int innerHeight = tw(m_design.height()) - (framed ? FrameHeight : 0);
    int menuHeight = 0;
    if (m_menuBar) {
        innerHeight -= DesignMenuHeight;
        menuHeight = m_menuBar->sizeHint().height();
    }
    resize(qMax(1, innerWidth), qMax(1, innerHeight) + menuHeight);
    layoutClient();
}

QSize Form::outerSize() const
{
    // Preferred because frameGeometry() does not include the frame before the window has been
    // shown.
    if (!m_design.isEmpty())
        return QSize(tw(m_design.width()), tw(m_design.height()));
    return frameGeometry().size();
}

void Form::centreOnScreen()
{
    placeOnScreen(0.5, 0.5);
}

void Form::placeOnScreen(double fx, double fy)
{
    const QSize screen = screenSize();
    const QSize outer = outerSize();
    // On a screen 1920 px wide, a form 640 px wide with fx 0.5 gets left = 1280 * 0.5 = 640.
    move(qRound((screen.width() - outer.width()) * fx),
        qRound((screen.height() - outer.height()) * fy));
}

Form *Form::activeForm()
{
    Form *f = forms().active;
    // A form hidden by plain hide() instead of Hide() is still recorded as active, so its
    // visibility is checked too.
    return f && f->isVisible() ? f : nullptr;
}

QList<Form *> Form::loadedForms()
{
    return forms().loaded;
}

QList<Form *> Form::liveForms()
{
    return forms().live;
}

void Form::activated()
{
    // Recorded before the handler runs, so that a form shown from inside Form_Activate stays the
    // active one.
    forms().active = this;
    Form_Activate();
}

bool Form::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        // Decided once the window system's queue has been delivered: activations it still owed for
        // forms shown earlier arrive late and must not count once another form has come up.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_loaded && QApplication::activeWindow() == this && forms().active != this)
                    activated();
            },
            Qt::QueuedConnection);
        break;
    case QEvent::Show:
        if (!e->spontaneous())
            detail::askTitleOnly(this);
        break;
    case QEvent::Hide:
        if (m_modalLoop)
            m_modalLoop->quit();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void Form::closeEvent(QCloseEvent *e)
{
    if (m_unloading || !m_loaded) {
        e->accept();
        return;
    }
    if (Unload(UnloadMode::CloseBox))
        e->accept();
    else
        e->ignore();
}

void setModalHandler(ModalHandler h)
{
    forms().modal = std::move(h);
}

ModalHandler modalHandler()
{
    return forms().modal;
}

} // namespace ui
