/*
 * Shows the rows of the stored query named in RankQuery in a grid, and deletes that query when the
 * window closes. The constructor lays out the controls and binds the grid to the data control;
 * loading then points the control at the results file and the query, and refreshes it. RankQuery
 * is shared with Rank_DQ, which must have stored the query before the window loads. It must also
 * keep its value until the window unloads, since the deletion goes by that name.
 */
#include "results/Ranking.h"

#include "common/CommonMod.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "results/ResultsStore.h"
#include "ui/DataGrid.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QPushButton>

#include <array>
#include <utility>

using namespace CommonMod;

namespace {
constexpr int kWidth = 9255;
constexpr int kHeight = 7020;
// Matches the fields that bestTwentySql selects, from [順位] at 0 to [ﾃｰﾌﾞﾙ名] at 8; a field added
// there needs this count and the widths below changed too.
constexpr int kQueryColumns = 9;
// The name and unit-title columns have widths of our own, so that a name or title of five
// characters reads whole; the score column keeps the grid's default width, the room they leave.
const std::array<std::pair<int, int>, 8> kColumnWidths = { { { 0, 800 }, { 1, 600 }, { 2, 600 },
    { 3, 600 }, { 4, 1275 }, { 6, 1200 }, { 7, 1200 }, { 8, 1275 } } };

// The two captions differ only in place and colour, and the small offset gives the edge. The
// background stays unfilled so that the lower caption shows around the upper one.
QLabel *makeTitle(QWidget *parent, int left, int top, const QColor &colour)
{
    auto *title = new QLabel(QStringLiteral("成績ベスト２０"), parent);
    ui::place(title, left, top, 7695, 435);
    title->setFont(ui::font(QStringLiteral("ＭＳ 明朝"), 15.75, true, true));
    ui::setForeColor(title, colour);
    title->setAutoFillBackground(false);
    return title;
}
} // namespace

Ranking::Ranking()
    : ui::Form(QStringLiteral("Ranking"))
{
    setWindowTitle(QStringLiteral("成績ベストランキング表示"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    QWidget *c = client();
    // Title2 first, so that the red caption lies over its white edge.
    Title2 = makeTitle(c, 480, 165, ui::rgb(255, 255, 255));
    Title1 = makeTitle(c, 525, 180, ui::rgb(192, 0, 0));

    DBGrid1 = new ui::DataGrid(c);
    ui::place(DBGrid1, 240, 675, 8670, 5190);
    DBGrid1->setFont(ui::font(QStringLiteral("ＭＳ Ｐゴシック"), 12, true));
    DBGrid1->setHeadFont(ui::font(QStringLiteral("ＭＳ Ｐゴシック"), 12, true, true));
    DBGrid1->setHeadLines(1.5);

    Data1 = new ui::DataControl(c);
    ui::place(Data1, 450, 5955, 1755, 375);
    Data1->setText(QStringLiteral("Data1"));
    // Form_Load replaces this name with RankQuery before it refreshes.
    Data1->setRecordSource(QStringLiteral("Q_成績ベスト２０"));
    DBGrid1->setDataSource(Data1);

    Cmd1 = new QPushButton(QStringLiteral("戻る"), c);
    ui::place(Cmd1, 6600, 6000, 1575, 375);
    connect(Cmd1, &QPushButton::clicked, this, &Ranking::Cmd1_Click);

    setFixedDesignSize(kWidth, kHeight);
}

void Ranking::Form_Load()
{
    try {
        Data1->setDatabaseName(SeisekiPath);
        Data1->setRecordSource(RankQuery);
        Data1->refresh();
        for (int i = 0; i < kQueryColumns; ++i)
            DBGrid1->setAllowSizing(i, false);
        for (const auto &[column, twips] : kColumnWidths)
            DBGrid1->setColumnWidthTwips(column, twips);
        db::Recordset *rs = Data1->recordset();
        // The query keeps to one ProNo, so the first row's title serves for the whole list. With
        // no rows both captions stay as built, without a unit title.
        if (!rs->eof()) {
            rs->moveFirst();
            const QString caption = QStringLiteral("成績ベスト２０（")
                + rs->field(QStringLiteral("ﾃｰﾌﾞﾙ名")).toString() + QStringLiteral("）");
            Title1->setText(caption);
            Title2->setText(caption);
        }
        placeOnScreen(0.25, 0.25);
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e));
    }
}

// cancel is left untouched, so a failed deletion is reported but does not ask for the window to
// stay open.
void Ranking::Form_Unload(bool &cancel)
{
    (void)cancel;
    // The control lets go of the query before the query is deleted.
    Data1->close();
    // A query whose creation failed has nothing to delete; closing the window says nothing then.
    if (!SeisekiDB || RankQuery.isEmpty())
        return;
    try {
        // Rank_DQ sets the name before it creates the query, so a name alone does not prove that
        // the query exists.
        if (results::hasQueryDef(*SeisekiDB, RankQuery))
            SeisekiDB->deleteQueryDef(RankQuery);
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e));
    }
}

void Ranking::Cmd1_Click()
{
    Unload();
}
