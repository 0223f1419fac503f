#include "app/FrmOpen.h"

#include "app/FrmInit.h"
#include "app/FrmMain.h"
#include "common/CommonMod.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "results/ResultsFile.h"
#include "ui/Clock.h"
#include "ui/FXLabel.h"
#include "ui/MsgBox.h"
#include "ui/Program.h"
#include "ui/Timer.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"

#include <QFileInfo>
#include <QLabel>

#include <cmath>

using namespace CommonMod;

namespace {
constexpr int kTitleWidth = 6525;
constexpr int kTitleHeight = 2600;
constexpr int kSecondsPerDay = 86400;

// The label serves as a store for a pixmap and stays hidden; its parent owns it. The design size
// is turned into pixels by ui::tw before the picture is drawn.
QLabel *hiddenPicture(QWidget *parent, const QString &svg)
{
    auto *pic = new QLabel(parent);
    pic->setPixmap(ui::svgPixmap(svg, QSize(ui::tw(kTitleWidth), ui::tw(kTitleHeight))));
    pic->hide();
    return pic;
}
} // namespace

FrmOpen::FrmOpen()
    : ui::Form(QStringLiteral("FrmOpen"))
{
    setWindowTitle(QStringLiteral("オープニング"));
    // An opening screen: no border, no title bar, no task-bar entry. As a splash window it also
    // keeps its place in the toolkit's eyes, so that a box it opens stands over it.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    ui::setBackColor(this, ui::rgb(0, 0, 0));
    ui::setBackColor(client(), ui::rgb(0, 0, 0));
    Timer1 = new ui::Timer(this);
    Timer1->setInterval(150);
    Timer1->setEnabled(false);
    connect(Timer1, &ui::Timer::timer, this, &FrmOpen::Timer1_Timer);
    for (int i = 0; i < 4; ++i)
        fire[i] = hiddenPicture(client(), QStringLiteral(":/pictures/fire%1.svg").arg(i + 1));
    fxblue = hiddenPicture(client(), QStringLiteral(":/pictures/fxblue.svg"));
    FXLabel1 = new ui::FXLabel(client());
    FXLabel1->setFont(ui::font(QStringLiteral("ＭＳ Ｐゴシック"), 54, true));
    FXLabel1->setAlignment(Qt::AlignCenter);
    FXLabel1->hide();
}

void FrmOpen::Form_Load()
{
    try {
        setDesignSize(kTitleWidth, kTitleHeight);
        centreOnScreen();
        // The title fills the client area, so this must follow setDesignSize, which settles that
        // area.
        FXLabel1->setGeometry(client()->rect());
        for (QLabel *pic : fire)
            pic->raise();
        fxblue->raise();
        startTitle();
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e), ui::vbOKOnly, QStringLiteral("Nerinミレア"));
    }
    // Even after a failed load the timer must run, or the program would never reach its set-up.
    Timer1->setEnabled(true);
    // Rounding to a whole second moves the end by up to half a second: a start at 100.6 is stored
    // as 101, so the title ends after 105, about 4.4 seconds later.
    m_startTime = qint32(std::nearbyint(ui::Clock::secondsSinceMidnight()));
}

void FrmOpen::startTitle()
{
    FXLabel1->setPicture(fxblue->pixmap());
    FXLabel1->setEffectValue(QStringLiteral("Outline"), 2);
    FXLabel1->setColor1(ui::rgb(255, 0, 255));
    FXLabel1->setColor2(ui::rgb(255, 0, 0));
    FXLabel1->setCaption(QStringLiteral("クオネ"));
    FXLabel1->setEffectValue(QStringLiteral("Shadow"), 3);
    // The caption and picture set from here on replace the ones above while the label is still
    // hidden, so these are what show() brings up.
    FXLabel1->setCaption(QStringLiteral("ルクサ"));
    FXLabel1->setColor2(ui::rgb(255, 0, 0));
    FXLabel1->setPicture(fire[3]->pixmap());
    FXLabel1->show();
    FXLabel1->start();
}

void FrmOpen::Timer1_Timer()
{
    FXLabel1->setEffectValue(QStringLiteral("Flicker"), 0);
    // Runs 1, 2, 3, 4 and back to 1. The member starts at 0, so the first tick shows fire[0].
    if (++m_picture > 4)
        m_picture = 1;
    FXLabel1->setPicture(fire[m_picture - 1]->pixmap());
    // The time of day starts again at midnight; counting the wrap keeps a start just before
    // midnight from waiting forever.
    double elapsed = ui::Clock::secondsSinceMidnight() - m_startTime;
    // With a start at 86398 and a clock now at 3, the difference is -86395, and adding a day gives
    // 5. The half-day limit leaves alone the tiny negative values that come from rounding the
    // start time up.
    if (elapsed < -kSecondsPerDay / 2)
        elapsed += kSecondsPerDay;
    if (elapsed > 4) {
        // Stopped before CheckStart, which can open message boxes and a modal dialog. Their event
        // loops would otherwise deliver more ticks and run the set-up again.
        Timer1->setEnabled(false);
        CheckStart();
    }
}

void FrmOpen::CheckStart()
{
    ui::setPointer(this, ui::Pointer::Hourglass);
    const bool ok = OpenInitial();
    // OpenInitial has already reported the missing problem file and asked for the end, so no
    // further window may be opened.
    if (m_ended)
        return;
    if (ok) {
        ui::form<FrmMain>()->Show();
        Unload();
        return;
    }
    Unload();
    ui::form<FrmInit>()->Show(ui::Modal::Modal);
    // After a failed start the settings dialog is the only window; its closing ends the program.
    ui::End();
}

bool FrmOpen::OpenInitial()
{
    try {
        CrLf = QStringLiteral("\r\n");
        ProFile = QStringLiteral("nerinchem.pro");
        SeisekiFile = QStringLiteral("seiseki.dat");
        HelpPath = AppDir() + QStringLiteral("nerinchem.hlp");
        ProPath = AppDir() + ProFile;
        // A folder of that name is no file.
        if (!QFileInfo(ProPath).isFile()) {
            ui::MsgBox(QStringLiteral("問題ファイルが見つかりません。") + CrLf
                    + QStringLiteral("強制終了します！"),
                ui::vbExclamation, QStringLiteral("エラーメッセージ"));
            m_ended = true;
            ui::End();
            return false;
        }
        ProDB = db::Database::open(ProPath);
        auto rs = ProDB->openRecordset(QStringLiteral("ValTeble"));
        rs->moveFirst();
        const qint16 pathflag = rs->field(QStringLiteral("pathflag")).toInteger();
        QString pathname = rs->field(QStringLiteral("pathname")).toString();
        rs->close();
        const QString trimmed = TrimBlanks(pathname);
        if (!trimmed.endsWith(QLatin1Char('/')))
            pathname = trimmed + QLatin1Char('/');
        SeisekiPath = (pathflag == 1 ? pathname : AppDir()) + SeisekiFile;
        if (!QFileInfo(SeisekiPath).isFile()) {
            MissingResultsFile();
        } else {
            // Saving must not fail on a file that can only be read: refuse it here.
            SeisekiDB = results::openResultsFile(SeisekiPath, db::Access::Write);
        }
        return true;
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e), ui::vbOKOnly, QStringLiteral("Nerinミレア"));
        return false;
    }
}

QString FrmOpen::MediaDir() const
{
    return ui::programDir() + QStringLiteral("/../Media/");
}

void FrmOpen::Form_Unload(bool &cancel)
{
    (void)cancel;
    // Takes back the hourglass that CheckStart set.
    ui::setPointer(this, ui::Pointer::Normal);
}
