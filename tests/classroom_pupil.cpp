// One pupil of a class that shares one results file: registers as player "生徒<number>" (year 1,
// class 1) in the first session; in each session opens the file as start-up does, saves results
// of unit 31, ranks the unit as the unit window does, prints its list if asked
// to, and closes the file again. Every box other than the completion of a save goes to stderr.
// Arguments: results file, pupil number, saves per session, sessions (1), "print" to print.
// Prints "open <ns>" and "close <ns>" (steady clock) around each session and "saved <score>" for
// each save reported done. Exit code 0 when nothing failed.
#include "common/CommonMod.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "results/F_Player.h"
#include "results/PrintLock.h"
#include "results/PrintQuery.h"
#include "results/ResultsFile.h"
#include "results/ResultsStore.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSet>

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

// Opens the print query as the report engine does, on a connection of its own, under the lock the
// print dialog holds; false when a save reported done is missing from the list.
bool printed(const QString &results, const QSet<int> &saved)
{
    const results::PrintLock lock(results);
    results::replacePrintQuery(results::seisekiDB(), results::unfilteredPrintQuerySql(31));
    auto engine = db::Database::openReadOnly(results);
    auto rows = engine->openRecordset(results::kPrintQuery, db::RecordsetType::Dynaset);
    QSet<int> listed;
    for (; !rows->eof(); rows->moveNext())
        listed.insert(rows->field(QStringLiteral("得点")).toLong());
    return listed.contains(saved);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4 || args.size() > 6)
        return 2;
    const QString results = args.at(1);
    const int pupil = args.at(2).toInt();
    const int saves = args.at(3).toInt();
    const int sessions = args.size() > 4 ? args.at(4).toInt() : 1;
    const bool prints = args.size() > 5 && args.at(5) == u"print";

    int failures = 0;
    bool done = false;
    ui::setMsgBoxHandler([&](const QString &text, int, const QString &) {
        if (text == QStringLiteral("成績の保存が完了しました。")) {
            done = true;
        } else if (text != QStringLiteral("プレイヤーの登録完了！")) {
            std::cerr << text.toStdString() << std::endl;
            ++failures;
        }
        return int(ui::vbOK);
    });
    QSet<int> saved;
    try {
        ui::Form unit(QStringLiteral("FrmPro31"));
        auto *scor = new QLabel(unit.client());
        scor->setObjectName(QStringLiteral("Scor"));
        int next = 0;
        for (int session = 0; session < sessions; ++session) {
            CommonMod::SeisekiDB = results::openResultsFile(results, db::Access::Write);
            std::cout << "open " << now() << std::endl;
            if (session == 0) {
                auto *player = ui::form<F_Player>();
                player->Text1->setText(QStringLiteral("1"));
                player->Text2->setText(QStringLiteral("1"));
                player->Text3->setText(QString::number(pupil));
                player->Text4->setText(QStringLiteral("生徒%1").arg(pupil));
                player->Cmd2_Click();
            }
            for (int i = 0; i < saves; ++i) {
                const int score = pupil * 1000 + next++;
                scor->setText(QString::number(score));
                done = false;
                CommonMod::Seiseki_save(&unit, 31, QStringLiteral("物質の三態"));
                if (done) {
                    saved.insert(score);
                    std::cout << "saved " << score << std::endl;
                }
                if (i % 2 == 1) {
                    CommonMod::Rank_set(31);
                    CommonMod::Rank_DQ(31);
                    // As the ranking window does when it closes.
                    CommonMod::SeisekiDB->deleteQueryDef(CommonMod::RankQuery);
                }
            }
            if (prints && !printed(results, saved)) {
                std::cerr << "a save reported done is missing from the printed list" << std::endl;
                ++failures;
            }
            std::cout << "close " << now() << std::endl;
            CommonMod::SeisekiDB.reset();
            if (session + 1 < sessions)
                std::this_thread::sleep_for(std::chrono::milliseconds(40 + 13 * (pupil % 5)));
        }
    } catch (const std::exception &e) {
        std::cerr << e.what() << std::endl;
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
