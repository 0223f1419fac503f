// The focus colours of answer boxes: they follow focus moves between controls, not the window's
// activation.
#include "ui/FocusColours.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <array>

namespace {

const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);

struct Window
{
    Window()
    {
        auto *layout = new QVBoxLayout(&widget);
        auto *colours = new ui::FocusColours(&widget);
        for (QLineEdit *&box : boxes) {
            box = new QLineEdit;
            layout->addWidget(box);
            colours->watch(box);
        }
    }
    void show()
    {
        widget.show();
        QApplication::setActiveWindow(&widget);
    }
    QWidget widget;
    std::array<QLineEdit *, 2> boxes {};
};

} // namespace

class TestFocusColours : public QObject
{
    Q_OBJECT
private slots:
    void boxesStartWhite();
    void focusMovesChangeTheColours_data();
    void focusMovesChangeTheColours();
    void anotherWindowKeepsTheColour_data();
    void anotherWindowKeepsTheColour();
};

void TestFocusColours::boxesStartWhite()
{
    Window w;
    QCOMPARE(ui::backColor(w.boxes[0]), kWhite);
    QCOMPARE(ui::backColor(w.boxes[1]), kWhite);
    // Shown, the window gives its first box the focus.
    w.show();
    QCOMPARE(ui::backColor(w.boxes[0]), kYellow);
    QCOMPARE(ui::backColor(w.boxes[1]), kWhite);
}

void TestFocusColours::focusMovesChangeTheColours_data()
{
    QTest::addColumn<int>("reason");
    QTest::newRow("tab") << int(Qt::TabFocusReason);
    QTest::newRow("mouse") << int(Qt::MouseFocusReason);
    QTest::newRow("code") << int(Qt::OtherFocusReason);
}

void TestFocusColours::focusMovesChangeTheColours()
{
    QFETCH(int, reason);
    Window w;
    w.show();
    w.boxes[0]->setFocus(Qt::FocusReason(reason));
    QCOMPARE(ui::backColor(w.boxes[0]), kYellow);
    w.boxes[1]->setFocus(Qt::FocusReason(reason));
    QCOMPARE(ui::backColor(w.boxes[0]), kWhite);
    QCOMPARE(ui::backColor(w.boxes[1]), kYellow);
}

// A message box or another window of the program takes the activation; the box keeps its yellow,
// also once its window is active again, until a click moves the focus on.
void TestFocusColours::anotherWindowKeepsTheColour_data()
{
    QTest::addColumn<bool>("click");
    QTest::newRow("back") << false;
    QTest::newRow("back, then a click on the other box") << true;
}

void TestFocusColours::anotherWindowKeepsTheColour()
{
    QFETCH(bool, click);
    Window w;
    w.show();
    ui::setFocusTo(w.boxes[0]);
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QCOMPARE(QApplication::activeWindow(), &other);
    QCOMPARE(ui::backColor(w.boxes[0]), kYellow);
    QApplication::setActiveWindow(&w.widget);
    if (click)
        QTest::mouseClick(w.boxes[1], Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), w.boxes[click ? 1 : 0]);
    QCOMPARE(ui::backColor(w.boxes[0]), click ? kWhite : kYellow);
    QCOMPARE(ui::backColor(w.boxes[1]), click ? kYellow : kWhite);
}

QTEST_MAIN(TestFocusColours)
#include "tst_focuscolours.moc"
