/*
 * Lets the user choose where the results file lives: the program folder or another folder. Loading
 * reads the stored choice from the first ValTeble row in ProDB into the radio buttons and path
 * box. Confirming writes the choice back to that row, rebuilds the shared SeisekiPath and, if a
 * file is there, replaces the shared SeisekiDB. Both steps need ProDB open and AppDir() and
 * SeisekiFile valid.
 */
#include "app/FrmInit.h"

#include "common/CommonMod.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "results/ResultsFile.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace CommonMod;

namespace {
constexpr int kWidth = 6270;
constexpr int kHeight = 4200;

// Gives both the load and the save a recordset standing on the first settings row. The dialog also
// appears after a failed start, when ProDB may still be null, so that case becomes an exception
// the callers show as a message.
std::unique_ptr<db::Recordset> openSettings()
{
    if (!ProDB)
        throw db::Error(db::err::ObjectNotSet);
    auto rs = ProDB->openRecordset(QStringLiteral("ValTeble"));
    rs->moveFirst();
    return rs;
}
} // namespace

FrmInit::FrmInit()
    : ui::Form(QStringLiteral("FrmInit"))
{
    setWindowTitle(QStringLiteral("初期設定（成績ファイルのパス変更）"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint);
    QWidget *c = client();
    Label1 = new QLabel(
        QStringLiteral(
            "成績ファイルをカレントフォルダー以外にコピーして利用する場合、別フォルダーを選択し、"
            "そのパス名を設定して下さい。"),
        c);
    ui::place(Label1, 540, 300, 4935, 1035);
    Label1->setWordWrap(true);
    Label1->setFont(ui::font(QStringLiteral("ＭＳ 明朝"), 12));
    ui::setForeColor(Label1, ui::rgb(0, 0, 128));

    Frame1 = new QGroupBox(QStringLiteral("成績ファイル場所の設定"), c);
    ui::place(Frame1, 540, 1290, 4875, 615);
    Option1[0] = new QRadioButton(Frame1);
    ui::place(Option1[0], 240, 240, 255, 255);
    Option1[0]->setChecked(true);
    Label3 = new QLabel(QStringLiteral("カレントフォルダー"), Frame1);
    ui::place(Label3, 540, 270, 1455, 195);
    // Shares the parent Frame1 with the first button, which makes Qt treat the two as exclusive:
    // checking one unchecks the other, so the code only ever sets one.
    Option1[1] = new QRadioButton(Frame1);
    ui::place(Option1[1], 2715, 240, 255, 255);
    Label4 = new QLabel(QStringLiteral("別フォルダー"), Frame1);
    ui::place(Label4, 3000, 270, 1665, 225);

    const QFont bold12 = ui::font(QStringLiteral("ＭＳ Ｐゴシック"), 12, true);
    Label2 = new QLabel(QStringLiteral("パスの設定"), c);
    ui::place(Label2, 555, 2055, 1635, 315);
    Label2->setFont(bold12);
    Text1 = new QLineEdit(QStringLiteral("Text1"), c);
    ui::place(Text1, 540, 2370, 4890, 375);
    Text1->setFont(ui::font(QStringLiteral("ＭＳ Ｐゴシック"), 11.25, true));
    Command2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), c);
    ui::place(Command2, 2520, 3000, 1395, 435);
    Command2->setFont(bold12);
    Cmd1 = new QPushButton(QStringLiteral("設　定"), c);
    ui::place(Cmd1, 4020, 3000, 1395, 435);
    Cmd1->setFont(bold12);
    connect(Cmd1, &QPushButton::clicked, this, &FrmInit::Cmd1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmInit::Command2_Click);
}

void FrmInit::Form_Load()
{
    setFixedDesignSize(kWidth, kHeight);
    centreOnScreen();
    try {
        auto rs = openSettings();
        const qint16 pathflag = rs->field(QStringLiteral("pathflag")).toInteger();
        const QString pathname = rs->field(QStringLiteral("pathname")).toString();
        rs->close();
        // Only flag 1 uses the stored path. With any other value the box shows the current program
        // folder, even if the row holds an older one.
        if (pathflag == 1) {
            Option1[1]->setChecked(true);
            Text1->setText(pathname);
        } else {
            Option1[0]->setChecked(true);
            Text1->setText(AppDir());
        }
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e));
    }
}

void FrmInit::Cmd1_Click()
{
    if (ui::MsgBox(QStringLiteral("データファイルのパスを更新します。よろしいですか？"),
            ui::vbYesNo + ui::vbQuestion, QStringLiteral("確認メッセージ"))
        != ui::vbYes)
        return;
    try {
        const bool other = Option1[1]->isChecked();
        QString folder = other ? Text1->text() : AppDir();
        const qint16 flag = other ? 1 : 0;
        // The file name is appended directly, so the folder must end in a slash: "/data/res"
        // becomes "/data/res/", giving "/data/res/seiseki.dat".
        const QString trimmed = TrimBlanks(folder);
        if (!trimmed.endsWith(QLatin1Char('/')))
            folder = trimmed + QLatin1Char('/');

        auto rs = openSettings();
        // The field changes belong between edit() and update(), which writes them to the row.
        rs->edit();
        rs->setField(QStringLiteral("pathflag"), db::Variant::integer(flag));
        rs->setField(QStringLiteral("pathname"), folder);
        rs->update();
        rs->close();

        SeisekiPath = (flag == 1 ? folder : AppDir()) + SeisekiFile;
        // A folder of that name is no file.
        if (!QFileInfo(SeisekiPath).isFile()) {
            MissingResultsFile();
        } else {
            // Opened before the old database is closed: if this throws, SeisekiDB still holds the
            // previous one. The settings row and SeisekiPath have already changed by then.
            auto opened = results::openResultsFile(SeisekiPath, db::Access::Write);
            if (SeisekiDB)
                SeisekiDB->close();
            SeisekiDB = std::move(opened);
        }
        ui::MsgBox(QStringLiteral("設定の更新が完了しました！"), ui::vbInformation,
            QStringLiteral("確認メッセージ"));
        // Reached only without an exception; after an error the dialog stays open for another try.
        Unload();
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e));
    }
}

// Nothing is stored before Cmd1_Click, so closing is enough to drop the edits.
void FrmInit::Command2_Click()
{
    Unload();
}
