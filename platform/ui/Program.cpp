/*
 * Sets up the QApplication and holds the program-wide state: the shutdown hooks, the end handler,
 * the program folder and the end-when-no-forms flag. End() runs the hooks in the order they were
 * added, then either calls the end handler and returns, or flushes the output streams and leaves
 * the process.
 */
#include "ui/Program.h"

#include "Detail.h"
#include "ui/Form.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>
#include <vector>

namespace ui {

namespace {

    struct ProgramState
    {
        std::vector<std::pair<int, std::function<void()>>> hooks;
        int nextHook = 1;
        EndHandler end;
        QString dir;
        bool endWhenNoForms = false;
    };

    ProgramState &state()
    {
        static ProgramState s;
        return s;
    }

} // namespace

void detail::setEndWhenNoForms(bool on)
{
    state().endWhenNoForms = on;
}

bool detail::endWhenNoForms()
{
    return state().endWhenNoForms;
}

void initApplication(QApplication &app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setFont(font(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    app.setQuitOnLastWindowClosed(true);
    // Qt's own dialogs (printing, saving a file) speak Japanese with the rest of the program.
    auto *qtJapanese = new QTranslator(&app);
    if (qtJapanese->load(QLocale(QLocale::Japanese), QStringLiteral("qt"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qtJapanese);
    detail::setEndWhenNoForms(true);
    // Deletes the remaining forms while the QApplication still exists, as widgets must not outlive
    // it.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [] {
        for (Form *f : Form::liveForms())
            delete f;
    });
}

void End()
{
    // A copy: a hook may add or remove hooks.
    const auto hooks = state().hooks;
    for (const auto &hook : hooks) {
        try {
            hook.second();
        } catch (...) {
            // The program ends anyway; the remaining hooks still close what they hold.
        }
    }
    if (state().end) {
        state().end();
        return;
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // _Exit runs no static destructors or atexit handlers and need not flush anything, hence the
    // flushes above.
    std::_Exit(0);
}

int addShutdownHook(std::function<void()> hook)
{
    // Ids start at 1 and are not reused, so removing a hook a second time does nothing and cannot
    // hit a later one.
    const int id = state().nextHook++;
    state().hooks.emplace_back(id, std::move(hook));
    return id;
}

void removeShutdownHook(int id)
{
    auto &hooks = state().hooks;
    for (auto it = hooks.begin(); it != hooks.end(); ++it) {
        if (it->first == id) {
            hooks.erase(it);
            return;
        }
    }
}

void setEndHandler(EndHandler h)
{
    state().end = std::move(h);
}

EndHandler endHandler()
{
    return state().end;
}

QString programDir()
{
    // Without a folder set, the executable's own is used, but only while an application object
    // exists; otherwise the result is empty.
    if (state().dir.isEmpty() && QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return state().dir;
}

void setProgramDir(const QString &dir)
{
    QString d = dir;
    // Stops at one character so that the root survives: "/opt/app//" becomes "/opt/app" and "//"
    // becomes "/".
    while (d.size() > 1 && d.endsWith(QLatin1Char('/')))
        d.chop(1);
    state().dir = d;
}

} // namespace ui
