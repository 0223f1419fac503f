#pragma once
// Making and grading problems of a unit window on problem rows of the test's own.
#include "ProgramFolder.h"
#include "db/Variant.h"
#include "ui/MsgBox.h"
#include "ui/StatusBar.h"
#include "ui/Widgets.h"
#include "units/UnitFrame.h"

#include <QColor>
#include <QString>

#include <utility>

namespace unittest {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 80, 0);
const QColor kBlack(0, 0, 0);
const QString kAllRight = QStringLiteral(" 全問正解です！良く頑張りましたね。");
const QString kCorrect = QStringLiteral(" 間違った箇所を訂正しましょう！");
const QString kTyping = QStringLiteral(" テンキーで答えを入力して下さい！ ");

// One problem row: its field values; a field left out is Null.
using Row = QList<std::pair<QString, db::Variant>>;

// Replaces a problem table of the folder's problem file by these rows, numbered from 1 unless a
// row names its own 問題No.
inline void writeRows(ProgramFolder &folder, const QString &table, const QList<Row> &rows)
{
    auto pro = db::Database::open(folder.path(QStringLiteral("nerinchem.pro")));
    pro->executeSql(QStringLiteral("DELETE FROM \"%1\"").arg(table));
    auto rs = pro->openRecordset(table);
    for (int k = 0; k < rows.size(); ++k) {
        rs->addNew();
        rs->setField(QStringLiteral("問題No"), db::Variant::integer(qint16(k + 1)));
        for (const auto &[field, value] : rows[k])
            rs->setField(field, value);
        rs->update();
    }
}

// The shared state as start-up leaves it, then the unit window shown.
template <class Unit> Unit *openUnit()
{
    if (!openSharedState())
        return nullptr;
    Unit *w = ui::form<Unit>();
    w->Show();
    return w;
}

// Makes problem no of a table of rows rows, answering Yes; the boxes shown are returned.
// The draw history is cleared first, so that the draw takes that number.
inline QList<ui::testing::ShownBox> make(UnitFrame *w, int no, int rows)
{
    CommonMod::ClearDrawHistory();
    ui::Clock::setRandomValues({ (no - 0.5) / rows });
    ui::testing::MsgBoxScript boxes;
    w->make_prob();
    return boxes.shown();
}

inline QList<ui::testing::ShownBox> grade(UnitFrame *w)
{
    ui::testing::MsgBoxScript boxes;
    w->marking();
    return boxes.shown();
}

inline QString status(UnitFrame *w)
{
    return w->StatusBar1->panelText(3);
}

} // namespace unittest
