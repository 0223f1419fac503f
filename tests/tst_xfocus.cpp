// The focus colours of the five units under a real window system: a new problem asked for while an
// answer box other than the first has the focus leaves exactly one box yellow, although the
// confirmation box took the activation and the boxes changed while the window was inactive.
#include "ProgramFolder.h"
#include "RealBoxes.h"
#include "XSession.h"
#include "ui/Widgets.h"
#include "units/FrmPro31.h"
#include "units/FrmPro32.h"
#include "units/FrmPro33.h"
#include "units/FrmPro34.h"
#include "units/FrmPro35.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include <functional>

namespace {

using OpenUnit = std::function<UnitFrame *()>;

const QColor kYellow(255, 255, 0);

QList<QLineEdit *> yellowBoxes(const QWidget *w)
{
    QList<QLineEdit *> out;
    for (QLineEdit *box : w->findChildren<QLineEdit *>())
        if (ui::backColor(box) == kYellow)
            out << box;
    return out;
}

// The boxes a pupil can tab to, in the window's tab order.
QList<QLineEdit *> tabBoxes(UnitFrame *w)
{
    QList<QLineEdit *> out;
    for (QLineEdit *box : w->findChildren<QLineEdit *>())
        if (box->isVisible() && box->isEnabled() && (box->focusPolicy() & Qt::TabFocus))
            out << box;
    return out;
}

// What the pupil sees: the box with the focus is the one yellow box; none when the focus is
// elsewhere.
QList<QLineEdit *> expectedYellow(const UnitFrame *w)
{
    auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (box && box->window() == w)
        return { box };
    return {};
}

void draw(double random)
{
    CommonMod::ClearDrawHistory();
    ui::Clock::setRandomValues({ random });
}

} // namespace

Q_DECLARE_METATYPE(OpenUnit)

class TestXFocus : public QObject
{
    Q_OBJECT
private slots:
    void newProblemLeavesOneYellowBox_data();
    void newProblemLeavesOneYellowBox();
};

void TestXFocus::newProblemLeavesOneYellowBox_data()
{
    QTest::addColumn<OpenUnit>("open");
    QTest::addColumn<int>("box"); // the box that has the focus, -1 the last one
    QTest::addColumn<double>("next"); // the draw of the second problem
    const OpenUnit u31 = [] { return ui::form<FrmPro31>(); };
    const OpenUnit u32 = [] { return ui::form<FrmPro32>(); };
    const OpenUnit u33 = [] { return ui::form<FrmPro33>(); };
    const OpenUnit u34 = [] { return ui::form<FrmPro34>(); };
    const OpenUnit u35 = [] { return ui::form<FrmPro35>(); };
    QTest::newRow("31, second box, same problem") << u31 << 1 << 0.0;
    QTest::newRow("31, last box") << u31 << -1 << 0.5;
    QTest::newRow("32, same problem") << u32 << 0 << 0.0;
    QTest::newRow("32, the box hidden by the next figure") << u32 << 0 << 0.4;
    QTest::newRow("33, same problem") << u33 << 3 << 0.0;
    QTest::newRow("33, the box hidden by the next figure") << u33 << 3 << 0.3;
    QTest::newRow("34, second box, same problem") << u34 << 1 << 0.0;
    QTest::newRow("34, last box") << u34 << -1 << 0.5;
    QTest::newRow("35, last box") << u35 << -1 << 0.5;
}

void TestXFocus::newProblemLeavesOneYellowBox()
{
    NC_REQUIRE_X();
    QFETCH(OpenUnit, open);
    QFETCH(int, box);
    QFETCH(double, next);
    ProgramFolder folder;
    QVERIFY(openSharedState());
    UnitFrame *w = open();
    w->Show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    {
        ui::testing::MsgBoxScript boxes;
        draw(0.0);
        w->make_prob();
    }
    const QList<QLineEdit *> boxes = tabBoxes(w);
    QVERIFY2(boxes.size() >= 2, "the problem shows at least two boxes");
    QLineEdit *focused = boxes.at(box < 0 ? boxes.size() - 1 : box);
    ui::setFocusTo(focused);
    QTRY_COMPARE(yellowBoxes(w), QList<QLineEdit *> { focused });

    xtest::RealBoxes real;
    draw(next);
    w->make_prob();
    QCOMPARE(real.seen().size(), 1);
    QVERIFY2(real.seen().first().active, "the confirmation box took the activation");
    QTRY_VERIFY(w->isActiveWindow());
    QTRY_COMPARE_WITH_TIMEOUT(yellowBoxes(w), expectedYellow(w), 1000);
    QTest::qWait(100);
    QCOMPARE(yellowBoxes(w), expectedYellow(w));
    QVERIFY(yellowBoxes(w).size() <= 1);
}

NC_X_TEST_MAIN(TestXFocus)
#include "tst_xfocus.moc"
