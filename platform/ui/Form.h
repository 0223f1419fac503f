#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QEventLoop;
class QMenuBar;

namespace ui {

enum class Modal
{
    Modeless = 0,
    Modal = 1
};
enum class UnloadMode
{
    CloseBox = 0,
    Code = 1
};

// Base of every window: a top-level widget with a name, the load / activate / query-unload /
// unload hooks and a place in the list of loaded forms.
//
// Activation is tracked by the layer: Form_Activate runs when a form becomes the program's active
// form, that is when Show() brings it up (at once, on every platform, offscreen included), or when
// the window system activates a form other than the one last activated (run from the event loop
// once the window system's pending events have been delivered, so late activations of forms shown
// earlier do not count). Switching to another program and back does not count; hiding or unloading
// the active form clears it, so the form activated next runs its handler.
class Form : public QWidget
{
    Q_OBJECT
public:
    explicit Form(const QString &name, QWidget *parent = nullptr);
    ~Form() override;

    QString name() const { return m_name; }

    // The inner area below the menu bar; controls are its children, placed in twips.
    QWidget *client() { return m_client; }
    // Created on first use.
    QMenuBar *menuBar();

    // Loads the form first when it is not loaded; a loaded form is brought up as it is (restored
    // when minimised).
    // Modal: returns when the form is hidden or unloaded (or, with a modal handler installed,
    // when the handler returns).
    void Show(Modal m = Modal::Modeless);
    void Hide();
    // Runs Form_QueryUnload and Form_Unload; either may cancel (returns false). Otherwise the form
    // leaves the loaded list at once, hides and is deleted later. Unloading a form that is not
    // loaded does nothing and returns true.
    bool Unload(UnloadMode mode = UnloadMode::Code);
    bool isLoadedForm() const { return m_loaded; }
    // Runs Form_Load once; the form is in the loaded list while it runs.
    void Load();

    // Designed outer size in twips. The inner area gets that size less the frame the design
    // assumed (8 px across, 27 px down, 20 px more with a menu bar; none for a frameless window).
    void setDesignSize(int widthTwips, int heightTwips);
    // The same for a window with a fixed border: its minimum and maximum sizes are the size, so
    // that no window manager offers to resize or maximise it.
    void setFixedDesignSize(int widthTwips, int heightTwips);
    void centreOnScreen();
    void placeOnScreen(
        double fx, double fy); // left = (screen w - w) * fx, top = (screen h - h) * fy

    // The form activated last that is still shown, or nullptr: the window a message box opened
    // now belongs to, also while the window system has not yet given back the activation that
    // a box just closed took.
    static Form *activeForm();
    static QList<Form *> loadedForms(); // in load order
    static QList<Form *>
    liveForms(); // constructed and not unloaded, loaded or not, in creation order

protected:
    virtual void Form_Load() { }
    virtual void Form_Activate() { }
    virtual void Form_QueryUnload(bool &cancel, UnloadMode mode)
    {
        (void)cancel;
        (void)mode;
    }
    virtual void Form_Unload(bool &cancel) { (void)cancel; }

    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void activated();
    void applyDesignSize();
    void layoutClient();
    QSize outerSize() const;

    QString m_name;
    QWidget *m_client = nullptr; // child
    QMenuBar *m_menuBar = nullptr; // child
    QPointer<QEventLoop> m_modalLoop;
    QSize m_design; // twips; empty when not set
    bool m_loaded = false;
    bool m_unloading = false;
};

// Modal showing without a nested event loop: the handler gets the form loaded and shown and
// drives it (clicks, texts), usually hiding or unloading it. Empty = real nested event loop.
using ModalHandler = std::function<void(Form *)>;
void setModalHandler(ModalHandler h);
ModalHandler modalHandler();

// The loaded instance of T, or the one already made and not yet loaded, or a new one (made here,
// not loaded; Show or Load loads it). The layer owns it and deletes it when it is unloaded.
template <class T> T *form()
{
    for (Form *f : Form::liveForms())
        if (auto *t = dynamic_cast<T *>(f))
            return t;
    return new T();
}

// The loaded instance of T, or nullptr.
template <class T> T *loadedForm()
{
    for (Form *f : Form::loadedForms())
        if (auto *t = dynamic_cast<T *>(f))
            return t;
    return nullptr;
}

} // namespace ui
