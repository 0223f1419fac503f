/*
 * Builds a small fixed-size version window and fills its title and subtitle from the ValTeble
 * table of the shared problem database. The constructor creates the controls and leaves
 * placeholder texts in ValName and ValSname, which Form_Load replaces. An error during loading is
 * shown in a message box and does not leave Form_Load, so the window keeps the texts it had
 * reached by then. The button unloads the window.
 */
#include "common/FrmVer.h"

#include "common/CommonMod.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QPushButton>

using namespace CommonMod;

namespace {
// The parent widget owns the label, so callers keep the pointer but never delete it.
QLabel *label(QWidget *parent, const QString &text, int left, int top, int width, int height,
    const QFont &font)
{
    auto *l = new QLabel(text, parent);
    ui::place(l, left, top, width, height);
    l->setFont(font);
    return l;
}
} // namespace

FrmVer::FrmVer()
    : ui::Form(QStringLiteral("FrmVer"))
{
    setWindowTitle(QStringLiteral("Nerin ﾐﾚｱのﾊﾞｰｼﾞｮﾝ情報"));
    // Replaces the whole set of window flags, which leaves a dialog with a title and a close
    // button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint);
    QWidget *c = client();
    Image2 = new QLabel(c);
    ui::place(Image2, 480, 240, 480, 480);
    // The picture is rendered at the label's current size, so place() has to come first.
    Image2->setPixmap(ui::svgPixmap(QStringLiteral(":/pictures/program.svg"), Image2->size()));
    const QFont nerin = ui::font(QStringLiteral("ＦＡ ぽぽる"), 14.25, true, true);
    const QFont mirea = ui::font(QStringLiteral("ＦＡ ぽぽる"), 20.25, true);
    // Each caption is drawn twice, slightly offset, for a shadowed look.
    Label1[0] = label(c, QStringLiteral("Nerin"), 1320, 180, 1035, 315, nerin);
    Label1[1] = label(c, QStringLiteral("Nerin"), 1290, 180, 1035, 315, nerin);
    for (QLabel *l : Label1)
        ui::setForeColor(l, ui::rgb(0, 0, 128));
    // Widgets created later lie on top of their siblings, so the darker second copy covers the
    // brighter first one, which shows at the edges.
    Label2[0] = label(c, QStringLiteral("ミレア"), 1560, 480, 2835, 435, mirea);
    Label2[1] = label(c, QStringLiteral("ミレア"), 1590, 495, 2835, 435, mirea);
    ui::setForeColor(Label2[0], ui::rgb(192, 0, 0));
    ui::setForeColor(Label2[1], ui::rgb(128, 0, 0));
    ValName = label(c, QStringLiteral("ValName"), 600, 1260, 4515, 315,
        ui::font(QStringLiteral("ＭＳ 明朝"), 14.25, true, true));
    ValName->setAlignment(Qt::AlignCenter);
    ValSname = label(c, QStringLiteral("ValSname"), 540, 1620, 4635, 435,
        ui::font(QStringLiteral("ＭＳ 明朝"), 14.25, false, true));
    ValSname->setAlignment(Qt::AlignCenter);
    Label7 = new QLabel(c);
    // At 4935 wide and only 75 high, this framed label acts as a dividing line below the subtitle.
    ui::place(Label7, 360, 2100, 4935, 75);
    ui::setBackColor(Label7, ui::rgb(192, 192, 192));
    Label7->setFrameStyle(QFrame::Box | QFrame::Plain);
    const QFont small = ui::font(QStringLiteral("ＭＳ Ｐ明朝"), 9.75, true);
    Label8 = label(c, QStringLiteral("Product Version  Ver1.2"), 840, 3840, 3015, 285, small);
    Label9 = label(c, QStringLiteral("Product Data      97.1.10"), 840, 4080, 3015, 285, small);
    Command1 = new QPushButton(QStringLiteral("ＯＫ"), c);
    ui::place(Command1, 4440, 3840, 900, 420);
    Command1->setFont(ui::font(QStringLiteral("ＭＳ Ｐゴシック"), 12, true));
    connect(Command1, &QPushButton::clicked, this, &FrmVer::Command1_Click);
    setFixedDesignSize(5715, 4815);
}

void FrmVer::Form_Load()
{
    try {
        // An unset ProDB and a recordset that could not be had both end as a null rs, so one check
        // reports the two cases.
        auto rs = ProDB ? ProDB->openRecordset(QStringLiteral("ValTeble")) : nullptr;
        if (!rs)
            throw db::Error(db::err::ObjectNotSet);
        rs->moveFirst();
        // The title is checked for Null before either label is changed, so a Null leaves both
        // placeholders in place. The subtitle has no such check and is put between full-width
        // parentheses.
        const db::Variant name = rs->field(QStringLiteral("ValName"));
        if (name.isNull())
            throw db::Error(db::err::InvalidUseOfNull);
        ValName->setText(name.toString());
        ValSname->setText(QStringLiteral("（") + rs->field(QStringLiteral("ValSname")).toString()
            + QStringLiteral("）"));
        rs->close();
        // Sized before centring, because the centred position depends on the size.
        setDesignSize(5715, 4815);
        centreOnScreen();
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e));
    }
}

void FrmVer::Command1_Click()
{
    Unload();
}
