#pragma once
// Making and grading problems of the equation units 32 and 33 on rows of the test's own.
#include "ProgramFolder.h"
#include "db/Variant.h"
#include "ui/MsgBox.h"
#include "ui/StatusBar.h"
#include "ui/Widgets.h"
#include "units/EquationUnit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <utility>

namespace equation {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 80, 0);
const QColor kBlack(0, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);
const QString kAllRight = QStringLiteral(" 全問正解です！良く頑張りましたね。");
const QString kCorrect = QStringLiteral(" 間違った箇所を訂正しましょう！");
const QString kInputError
    = QStringLiteral("未入力の解答欄があるか、数値以外の\n文字が入力されています！");

// One problem row: its field values; a field left out is Null.
using Row = QList<std::pair<QString, db::Variant>>;

// Replaces a problem table of the folder's problem file by these rows, numbered from 1.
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

template <class Unit> Unit *openUnit()
{
    if (!openSharedState())
        return nullptr;
    Unit *w = ui::form<Unit>();
    w->Show();
    return w;
}

// Opens the unit on a table of these rows.
template <class Unit>
Unit *openWith(ProgramFolder &folder, const QString &table, const QList<Row> &rows)
{
    writeRows(folder, table, rows);
    return openUnit<Unit>();
}

inline bool isTabStop(const QWidget *w)
{
    return w->focusPolicy() & Qt::TabFocus;
}

// The boxes of a made problem: the shown ones visible, every box enabled, each shown box but the
// prefilled one a tab stop.
inline void checkShownBoxes(EquationUnit *w, const QList<int> &shown, int prefilled)
{
    for (int n = 1; n <= w->boxCount(); ++n) {
        QCOMPARE(w->box(n)->isHidden(), !shown.contains(n));
        QVERIFY(w->box(n)->isEnabled());
        QCOMPARE(isTabStop(w->box(n)), shown.contains(n) && n != prefilled);
    }
}

// Makes problem no of a table of rows rows, answering Yes; the boxes shown are returned.
inline QList<ui::testing::ShownBox> make(EquationUnit *w, int no, int rows)
{
    CommonMod::ClearDrawHistory();
    ui::Clock::setRandomValues({ (no - 0.5) / rows });
    ui::testing::MsgBoxScript boxes;
    w->make_prob();
    return boxes.shown();
}

inline QList<ui::testing::ShownBox> grade(EquationUnit *w)
{
    ui::testing::MsgBoxScript boxes;
    w->marking();
    return boxes.shown();
}

inline QString status(EquationUnit *w)
{
    return w->StatusBar1->panelText(3);
}

// Wrong values in every box, over the symbol and in hidden boxes too: only the ring is graded.
inline void checkOnlyTheRingGraded(EquationUnit *w, const QList<int> &ring)
{
    for (int n = 1; n <= w->boxCount(); ++n)
        w->box(n)->setText(QStringLiteral("999"));
    QVERIFY(grade(w).isEmpty());
    for (int n = 1; n <= w->boxCount(); ++n)
        QCOMPARE(ui::foreColor(w->box(n)), ring.contains(n) ? kRed : kBlack);
    QCOMPARE(status(w), kCorrect);
}

// Whether grading showed the input error alone.
inline bool showedInputError(const QList<ui::testing::ShownBox> &boxes)
{
    return boxes.size() == 1 && boxes[0].text == kInputError && boxes[0].style == 48
        && boxes[0].title == QStringLiteral("入力エラー");
}

// The number of the box with the focus, 0 for none.
inline int focusedBox(EquationUnit *w)
{
    for (int n = 1; n <= w->boxCount(); ++n) {
        if (QApplication::focusWidget() == w->box(n))
            return n;
    }
    return 0;
}

// Where Enter leads from box n.
inline int enterFrom(EquationUnit *w, int n)
{
    ui::setFocusTo(w->box(n));
    QTest::keyClick(w->box(n), Qt::Key_Return);
    return focusedBox(w);
}

} // namespace equation
