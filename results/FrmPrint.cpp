#include "results/FrmPrint.h"

#include "common/CommonMod.h"
#include "results/Crpe32.h"
#include "results/PrintLock.h"
#include "results/PrintQuery.h"
#include "results/ResultsStore.h"
#include "ui/MsgBox.h"
#include "ui/Program.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <cstring>

using namespace CommonMod;

namespace {
constexpr int kWidth = 4080;
constexpr int kHeight = 2115;
constexpr int kEnter = 13;
// The table number shared by the type call and the location calls in CRW_print(), so they speak of
// the same table.
constexpr int16_t kTable = 1;
const char *const kReportFile = "report.rpt";
const char *const kPreviewTitle = "Nerinﾐﾚｱ（成績ﾌﾟﾚﾌﾞｭｰ）";

QLabel *makeLabel(const QString &caption, QWidget *parent, int left, int top, int width, int height)
{
    auto *label = new QLabel(caption, parent);
    ui::place(label, left, top, width, height);
    label->setFont(ui::font(QStringLiteral("ＭＳ Ｐ明朝"), 12, true));
    // Leaves the label's background unpainted, so the form shows through.
    label->setAutoFillBackground(false);
    return label;
}

QLineEdit *makeBox(
    const QString &name, QWidget *parent, int left, int top, int width, int maxLength)
{
    auto *box = new QLineEdit(parent);
    // The design's name is kept as the object name, since "class" cannot be a C++ member name.
    box->setObjectName(name);
    ui::place(box, left, top, width, 375);
    box->setMaxLength(maxLength);
    box->setAlignment(Qt::AlignCenter);
    box->setFont(ui::font(QStringLiteral("ＭＳ Ｐ明朝"), 12, true));
    return box;
}

QPushButton *makeButton(const QString &caption, QWidget *parent, int top)
{
    auto *button = new QPushButton(caption, parent);
    ui::place(button, 2580, top, 1230, 375);
    button->setFont(ui::font(QStringLiteral("ＭＳ Ｐゴシック"), 11.25, true));
    button->setAutoDefault(false);
    return button;
}

// The results file's path, a NUL and blanks to the end of the field; a path of 256 bytes or more
// leaves no room for the NUL, and the engine refuses it.
PETableLocation locationOf(const QString &path)
{
    PETableLocation location {};
    // The structure carries its own size, which must be set before the engine is given it; the
    // braces above zero the remaining fields.
    location.StructSize = PE_SIZEOF_TABLE_LOCATION;
    // The appended NUL counts in size(), so it is copied too. A path of 20 bytes gives 21: the NUL
    // lands at index 20 and the blanks begin at 21. Length is counted in UTF-8 bytes, where one
    // kanji usually takes three.
    const QByteArray text = path.toUtf8() + '\0';
    // The blanks go in first and the path over them; the other way round the path would be wiped
    // out.
    std::memset(location.Location, ' ', sizeof location.Location);
    std::memcpy(location.Location, text.constData(),
        std::min(sizeof location.Location, size_t(text.size())));
    return location;
}
} // namespace

FrmPrint::FrmPrint()
    : ui::Form(QStringLiteral("FrmPrint"))
{
    setWindowTitle(QStringLiteral("成績の印刷"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QWidget *c = client();

    Label3 = makeLabel(QStringLiteral("成績一覧表を印刷する学年・組・実施日を指定して下さい。"), c,
        240, 60, 3660, 465);
    Label3->setFont(ui::font(QStringLiteral("ＭＳ Ｐゴシック"), 9.75, true, true));
    // The caption runs over two lines; the label is a pixel wider and higher than designed, as a
    // line may not begin with a closing mark and the second line's ink reaches below 435 twips.
    Label3->setWordWrap(true);
    gakunen = makeBox(QStringLiteral("gakunen"), c, 240, 660, 495, 2);
    Label1 = makeLabel(QStringLiteral("年"), c, 780, 720, 315, 315);
    class_ = makeBox(QStringLiteral("class"), c, 1320, 660, 495, 2);
    Label2 = makeLabel(QStringLiteral("組"), c, 1860, 720, 315, 315);
    Label4 = makeLabel(QStringLiteral("実施日"), c, 180, 1200, 795, 315);
    pracday = makeBox(QStringLiteral("pracday"), c, 960, 1140, 1335, 8);
    Cmd1 = makeButton(QStringLiteral("印刷"), c, 660);
    Cmd2 = makeButton(QStringLiteral("閉じる"), c, 1140);

    QWidget::setTabOrder(gakunen, class_);
    QWidget::setTabOrder(class_, pracday);
    QWidget::setTabOrder(pracday, Cmd1);
    QWidget::setTabOrder(Cmd1, Cmd2);
    for (QLineEdit *box : { gakunen, class_, pracday })
        box->installEventFilter(this);

    connect(Cmd1, &QPushButton::clicked, this, &FrmPrint::Cmd1_Click);
    connect(Cmd2, &QPushButton::clicked, this, &FrmPrint::Cmd2_Click);
    setFixedDesignSize(kWidth, kHeight);
}

void FrmPrint::Form_Load()
{
    try {
        if (Crpe32::routines().PEOpenEngine() == 0) {
            ui::MsgBox(QStringLiteral("The Print Engine is not available"));
            ui::End();
            return;
        }
        m_engineOpen = true;
        setDesignSize(kWidth, kHeight);
        centreOnScreen();
        ui::setPointer(this, ui::Pointer::Normal);
    } catch (const std::exception &e) {
        // An engine library that cannot be bound fails every later call the same way: it is told
        // once, and printing is offered no more.
        ui::MsgBox(ErrorText(e));
        Cmd1->setEnabled(false);
    }
    gakunen->setFocus();
}

void FrmPrint::Form_Unload(bool &cancel)
{
    (void)cancel;
    if (!m_engineOpen)
        return;
    try {
        Crpe32::routines().PECloseEngine();
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e));
    }
}

bool FrmPrint::eventFilter(QObject *watched, QEvent *event)
{
    const std::array<QLineEdit *, 3> boxes { gakunen, class_, pracday };
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        for (int i = 0; i < int(boxes.size()); ++i) {
            // Both the main Enter key and the one on the number pad count. The index passed on
            // starts at 0 here.
            if (watched == boxes[size_t(i)] && (key == Qt::Key_Return || key == Qt::Key_Enter))
                Text_KeyPress(i, kEnter);
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void FrmPrint::Text_KeyPress(int index, int key)
{
    const std::array<QLineEdit *, 3> boxes { gakunen, class_, pracday };
    // The focus goes round the three boxes: 0 leads to 1, 1 to 2, and 2 gives 3 % 3 = 0, back to
    // gakunen. The buttons are not part of this circle.
    if (key == kEnter && index >= 0 && index < int(boxes.size()))
        ui::setFocusTo(boxes[size_t((index + 1) % 3)]);
}

void FrmPrint::Cmd1_Click()
{
    // Until the engine has read the rows, no other copy replaces the query.
    const results::PrintLock lock(SeisekiPath);
    if (Print_DQ2(PrintNo, gakunen->text(), class_->text(), pracday->text()))
        CRW_print();
}

void FrmPrint::Cmd2_Click()
{
    Unload();
}

bool FrmPrint::Print_DQ2(qint16 ProNo, const QString &nen, const QString &kumi, const QString &pday)
{
    try {
        const auto filter = results::readPrintFilter(nen, kumi, pday);
        if (!filter) {
            ui::MsgBox(
                QStringLiteral("学年・組は半角の数値で、実施日は yy/m/d の形で入力して下さい！"),
                ui::vbExclamation, QStringLiteral("エラーメッセージ"));
            return false;
        }
        results::replacePrintQuery(results::seisekiDB(), results::printQuerySql(ProNo, *filter));
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e));
    }
    return true;
}

void FrmPrint::CRW_print()
{
    try {
        const Crpe32::Routines &pe = Crpe32::routines();
        // The bytes need a named variable: constData() points into them, and a temporary would be
        // gone before the call below.
        const QByteArray report = (AppDir() + QLatin1String(kReportFile)).toUtf8();
        const int16_t job = pe.PEOpenPrintJob(report.constData());
        // The bare digits in these messages tell which step failed; after a message the method
        // goes on to the next step.
        if (job == 0)
            ui::MsgBox(QStringLiteral("1"));

        PETableType type {};
        type.StructSize = PE_SIZEOF_TABLE_TYPE;
        pe.PEGetNthTableType(job, kTable, &type);

        int32_t saved = 0;
        pe.PEHasSavedData(job, &saved);
        // Rows saved inside a report would be previewed in place of those now in the results file,
        // so they are dropped.
        if (saved == 1)
            pe.PEDiscardSavedData(job);

        PETableLocation current {};
        current.StructSize = PE_SIZEOF_TABLE_LOCATION;
        if (pe.PEGetNthTableLocation(job, kTable, &current) != 1)
            ui::MsgBox(QStringLiteral("2"));

        const PETableLocation location = locationOf(SeisekiPath);
        if (pe.PESetNthTableLocation(job, kTable, &location) != 1) {
            // A refused location is set once more, and the message shows what this second call
            // returned.
            const int16_t again = pe.PESetNthTableLocation(job, kTable, &location);
            ui::MsgBox(QStringLiteral("ﾛｹｰｼｮﾝ　ｴﾗｰ　") + QString::number(again));
        }

        // The destination has to be chosen before PEStartPrintJob(), which produces the output
        // there.
        if (pe.PEOutputToWindow(job, kPreviewTitle, 100, 100, 450, 300, 0, 0) == 0)
            ui::MsgBox(QStringLiteral("4"));
        if (pe.PEStartPrintJob(job, 1) != 1)
            ui::MsgBox(QStringLiteral("5"));
        pe.PEClosePrintJob(job);
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e));
    }
}
