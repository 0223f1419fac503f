/*
 * Starts the application: registers the closing of the databases and the factory for the menu
 * screen, shows the opening window and runs the event loop until the program ends.
 */
#include "app/FrmMain.h"
#include "app/FrmOpen.h"
#include "common/CommonMod.h"
#include "ui/Program.h"
#include "ui/Widgets.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ui::initApplication(app);
    app.setWindowIcon(ui::svgIcon(QStringLiteral(":/pictures/program.svg")));
    ui::addShutdownHook(&CommonMod::CloseDatabases);
    CommonMod::MenuForm = [] { return ui::form<FrmMain>(); };
    ui::form<FrmOpen>()->Show();
    const int rc = app.exec();
    CommonMod::CloseDatabases();
    return rc;
}
