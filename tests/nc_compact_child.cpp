// Runs one compaction of the results file in the program folder argv[1] and dies by SIGKILL at the
// step numbered argv[2], as a power cut or a killed program would: just before the step, or, with
// a delay argv[3] in microseconds, that long after the step began, wherever the work then is.
#include "common/CommonMod.h"
#include "db/Database.h"
#include "results/Maintenance.h"
#include "ui/MsgBox.h"
#include "ui/Program.h"

#include <QApplication>

#include <chrono>
#include <csignal>
#include <thread>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3 && argc != 4)
        return 2;
    using namespace CommonMod;
    ui::setProgramDir(QString::fromLocal8Bit(argv[1]));
    CrLf = QStringLiteral("\r\n");
    SeisekiPath = AppDir() + QStringLiteral("seiseki.dat");
    SeisekiDB = db::Database::open(SeisekiPath);
    const int killAt = QString::fromLocal8Bit(argv[2]).toInt();
    const int delay = argc == 4 ? QString::fromLocal8Bit(argv[3]).toInt() : -1;
    ui::setMsgBoxHandler([](const QString &, int, const QString &) { return int(ui::vbYes); });
    results::setCompactStepHook([killAt, delay](results::CompactStep s) {
        if (int(s) != killAt)
            return;
        if (delay < 0)
            std::raise(SIGKILL);
        std::thread([delay] {
            std::this_thread::sleep_for(std::chrono::microseconds(delay));
            std::raise(SIGKILL);
        }).detach();
    });
    Seiseki_compact();
    // A delayed kill still comes, after the compaction if it finished first.
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}
