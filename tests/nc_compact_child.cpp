// Runs one compaction of the results file in the program folder argv[1] and dies by SIGKILL just
// before the step numbered argv[2], as a power cut or a killed program would.
#include "common/CommonMod.h"
#include "db/Database.h"
#include "results/Maintenance.h"
#include "ui/MsgBox.h"
#include "ui/Program.h"

#include <QApplication>

#include <csignal>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    using namespace CommonMod;
    ui::setProgramDir(QString::fromLocal8Bit(argv[1]));
    CrLf = QStringLiteral("\r\n");
    SeisekiPath = AppDir() + QStringLiteral("seiseki.dat");
    SeisekiDB = db::Database::open(SeisekiPath);
    const int killAt = QString::fromLocal8Bit(argv[2]).toInt();
    ui::setMsgBoxHandler([](const QString &, int, const QString &) { return int(ui::vbYes); });
    results::setCompactStepHook([killAt](results::CompactStep s) {
        if (int(s) == killAt)
            std::raise(SIGKILL);
    });
    Seiseki_compact();
    return 0;
}
