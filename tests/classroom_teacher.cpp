// The teacher's copy of the program on a class's shared results file: compacts it again and again
// from the menu screen while the pupils work. Arguments: results file, its own program folder, the
// least number of attempts. Goes on past that until two compactions completed. Prints
// "compacted <ns> <ns>" (steady clock) for the span in which each completed one replaced the file,
// and "refused" for each refused one; any other box goes to stderr. Exit code 0 when nothing
// failed.
#include "common/CommonMod.h"
#include "db/Database.h"
#include "results/Maintenance.h"
#include "results/ResultsFile.h"
#include "ui/MsgBox.h"
#include "ui/Program.h"

#include <QApplication>

#include <chrono>
#include <iostream>
#include <thread>

namespace {

long long now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    using namespace CommonMod;
    ui::setProgramDir(args.at(2));
    CrLf = QStringLiteral("\r\n");
    SeisekiPath = args.at(1);
    const int attempts = args.at(3).toInt();

    int failures = 0;
    int completed = 0;
    bool refused = false;
    bool done = false;
    long long replacing = 0;
    long long replaced = 0;
    ui::setMsgBoxHandler([&](const QString &text, int style, const QString &) {
        if (style == ui::vbYesNo + ui::vbQuestion)
            return int(ui::vbYes);
        if (text == QStringLiteral("最適化が完了しました。"))
            done = true;
        else if (text.contains(QStringLiteral("使用中のため、最適化できません。")))
            refused = true;
        else {
            std::cerr << text.toStdString() << std::endl;
            ++failures;
        }
        return int(ui::vbOK);
    });
    // From the first step after the copy to the reopening, the file is being replaced.
    results::setCompactStepHook([&](results::CompactStep s) {
        if (s == results::CompactStep::ReplaceResults)
            replacing = now();
        else if (s == results::CompactStep::Reopen)
            replaced = now();
    });
    try {
        SeisekiDB = results::openResultsFile(SeisekiPath, db::Access::Write);
        for (int i = 0; i < attempts || completed < 2; ++i) {
            done = refused = false;
            Seiseki_compact();
            if (done && !refused) {
                ++completed;
                std::cout << "compacted " << replacing << ' ' << replaced << std::endl;
            } else if (refused && !done) {
                std::cout << "refused" << std::endl;
            } else {
                std::cerr << "neither completed nor refused" << std::endl;
                ++failures;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        SeisekiDB.reset();
    } catch (const std::exception &e) {
        std::cerr << e.what() << std::endl;
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
