// One pupil of a class that shares one results file: saves results of unit 31 and ranks the unit
// as the unit window does. Every box other than the completion of a save goes to stderr.
// Arguments: results file, pupil number, number of saves. Exit code 0 when nothing failed.
#include "common/CommonMod.h"
#include "db/Database.h"
#include "results/ResultsStore.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QLabel>

#include <iostream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const int pupil = args.at(2).toInt();
    const int saves = args.at(3).toInt();

    int failures = 0;
    ui::setMsgBoxHandler([&](const QString &text, int, const QString &) {
        if (text != QStringLiteral("成績の保存が完了しました。")) {
            std::cerr << text.toStdString() << std::endl;
            ++failures;
        }
        return int(ui::vbOK);
    });
    try {
        CommonMod::SeisekiDB = db::Database::open(args.at(1), db::Access::Write);
        ui::Form unit(QStringLiteral("FrmPro31"));
        auto *scor = new QLabel(unit.client());
        scor->setObjectName(QStringLiteral("Scor"));
        for (int i = 0; i < saves; ++i) {
            scor->setText(QString::number(pupil * 100 + i));
            CommonMod::Seiseki_save(&unit, 31, QStringLiteral("物質の三態"));
            if (i % 2 == 1) {
                CommonMod::Rank_set(31);
                CommonMod::Rank_DQ(31);
                // As the ranking window does when it closes.
                CommonMod::SeisekiDB->deleteQueryDef(CommonMod::RankQuery);
            }
        }
        CommonMod::SeisekiDB.reset();
    } catch (const std::exception &e) {
        std::cerr << e.what() << std::endl;
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
