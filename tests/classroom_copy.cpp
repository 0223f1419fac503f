// One copy of the program in a classroom that shares the results file of the program folder
// argv[1], driven line by line on stdin, so that a test can interleave several copies exactly:
//   player <year> <class> <number> <name>   the player dialog's OK with these texts
//   save <unit> <score>                     saving a result from the unit's window
//   print <unit> <year> <times>             the print dialog's print button, pressed times times;
//                                           each preview's page count is written as "pages <n>"
//   print <unit> <year> 1 pause             one print that writes "reading" just before the report
//                                           engine reads the rows, and goes on at the next line
// After each command every message box shown is written as "box <text>", then "end".
#include "common/CommonMod.h"
#include "db/Database.h"
#include "results/Crpe32.h"
#include "results/F_Player.h"
#include "results/FrmPrint.h"
#include "results/ResultsStore.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"
#include "ui/Program.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>

#include <iostream>

namespace {

void say(const QString &line)
{
    std::cout << line.toStdString() << std::endl;
}

QList<QWidget *> previews()
{
    QList<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Nerinﾐﾚｱ（成績ﾌﾟﾚﾌﾞｭｰ）"))
            out << w;
    return out;
}

void print(qint16 unit, const QString &year, int times, QTextStream *pause)
{
    Crpe32::Routines routines = Crpe32::libraryRoutines();
    if (pause) {
        routines.PEStartPrintJob
            = [start = routines.PEStartPrintJob, pause](int16_t job, int16_t wait) {
                  say(QStringLiteral("reading"));
                  pause->readLine();
                  return start(job, wait);
              };
    }
    Crpe32::setRoutines(routines);
    CommonMod::PrintNo = unit;
    auto *dialog = ui::form<FrmPrint>();
    dialog->Show();
    dialog->gakunen->setText(year);
    for (int i = 0; i < times; ++i) {
        dialog->Cmd1_Click();
        for (QWidget *preview : previews()) {
            int pages = 0;
            QMetaObject::invokeMethod(preview, "pageCount", Q_RETURN_ARG(int, pages));
            say(QStringLiteral("pages %1").arg(pages));
            preview->close();
            preview->deleteLater();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    dialog->Unload();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    using namespace CommonMod;
    ui::setProgramDir(QString::fromLocal8Bit(argv[1]));
    SeisekiPath = AppDir() + QStringLiteral("seiseki.dat");
    ui::setMsgBoxHandler([](const QString &text, int, const QString &) {
        say(QStringLiteral("box ") + text);
        return int(ui::vbOK);
    });
    SeisekiDB = db::Database::open(SeisekiPath);
    ui::Form unit(QStringLiteral("FrmPro31"));
    auto *scor = new QLabel(unit.client());
    scor->setObjectName(QStringLiteral("Scor"));

    QTextStream in(stdin);
    say(QStringLiteral("ready"));
    for (QString line; in.readLineInto(&line);) {
        const QStringList words = line.split(QLatin1Char(' '));
        const QString command = words.value(0);
        if (command == QStringLiteral("player") && words.size() == 5) {
            auto *dialog = ui::form<F_Player>();
            dialog->Show();
            const QList<QLineEdit *> boxes { dialog->Text1, dialog->Text2, dialog->Text3,
                dialog->Text4 };
            for (int i = 0; i < 4; ++i)
                boxes[i]->setText(words.at(i + 1));
            dialog->Cmd2_Click();
        } else if (command == QStringLiteral("save") && words.size() == 3) {
            scor->setText(words.at(2));
            Seiseki_save(&unit, qint16(words.at(1).toInt()), QStringLiteral("物質の三態"));
        } else if (command == QStringLiteral("print") && (words.size() == 4 || words.size() == 5)) {
            print(qint16(words.at(1).toInt()), words.at(2), words.at(3).toInt(),
                words.size() == 5 ? &in : nullptr);
        } else if (command == QStringLiteral("quit")) {
            break;
        } else {
            say(QStringLiteral("unknown ") + line);
        }
        say(QStringLiteral("end"));
    }
    CloseDatabases();
    return 0;
}
