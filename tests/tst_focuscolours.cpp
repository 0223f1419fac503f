// The focus colours of answer boxes: they follow focus moves between controls, not the window's
// activation.
#include "ui/FocusColours.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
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
        button = new QPushButton(QStringLiteral("OK"));
        layout->addWidget(button);
    }
    void show()
    {
        widget.show();
        QApplication::setActiveWindow(&widget);
    }
    QWidget widget;
    std::array<QLineEdit *, 2> boxes {};
    QPushButton *button = nullptr;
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
    void changesWhileInactive_data();
    void changesWhileInactive();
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

// While a message box holds the activation, the yellow box is hidden or disabled, or the focus is
// set elsewhere (no focus-out reaches the box then): once the window is back, no box but the one
// with the focus is yellow.
void TestFocusColours::changesWhileInactive_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("box hidden") << 0;
    QTest::newRow("box disabled") << 1;
    QTest::newRow("focus set to the other box") << 2;
    QTest::newRow("focus set to a button") << 3;
}

void TestFocusColours::changesWhileInactive()
{
    QFETCH(int, change);
    Window w;
    w.show();
    ui::setFocusTo(w.boxes[0]);
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QCOMPARE(ui::backColor(w.boxes[0]), kYellow);
    switch (change) {
    case 0:
        w.boxes[0]->hide();
        break;
    case 1:
        w.boxes[0]->setEnabled(false);
        break;
    case 2:
        w.boxes[1]->setFocus(Qt::OtherFocusReason);
        break;
    default:
        w.button->setFocus(Qt::OtherFocusReason);
        break;
    }
    QApplication::setActiveWindow(&w.widget);
    QCOMPARE(ui::backColor(w.boxes[0]), kWhite);
    QCOMPARE(
        ui::backColor(w.boxes[1]), QApplication::focusWidget() == w.boxes[1] ? kYellow : kWhite);
}

QTEST_MAIN(TestFocusColours)
#include "tst_focuscolours.moc"
