#pragma once
// Making and grading problems of the equation units 32 and 33 on rows of the test's own.
#include "UnitTest.h"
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

using namespace unittest;

const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);
const QString kInputError
    = QStringLiteral("未入力の解答欄があるか、数値以外の\n文字が入力されています！");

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
