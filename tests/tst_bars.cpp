// The toolbar and the status bar.
#include "ui/Clock.h"
#include "ui/CommonDialog.h"
#include "ui/Detail.h"
#include "ui/Error.h"
#include "ui/FXImage.h"
#include "ui/FXLabel.h"
#include "ui/Form.h"
#include "ui/Line.h"
#include "ui/MsgBox.h"
#include "ui/PictureClip.h"
#include "ui/Program.h"
#include "ui/StatusBar.h"
#include "ui/Testing.h"
#include "ui/Timer.h"
#include "ui/Toolbar.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "StandIns.h"

// Checks the toolbar and the status bar on plain parent windows that are never given an event loop
// of their own: positions, gaps, clicks, geometry and panel texts. Each test builds its own window
// and bar on the stack, the window first, so the bar goes before its parent. Buttons and panels
// are both counted from 1. The date and time panels read the replaceable clock, which cleanup puts
// back between tests.
class TestBars : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void toolbarClicksAndGaps();
    void toolbarFollowsParentWidth();
    void statusBarPanels();
    void statusBarIndexOutOfRange();
};

void TestBars::cleanup()
{
    ui::testing::destroyAllForms();
    // No event loop runs between tests, so pending deferred deletions are delivered here and
    // cannot reach into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::Clock::reset();
}

void TestBars::toolbarClicksAndGaps()
{
    QWidget window;
    window.resize(560, 400);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    const QList<QIcon> images { QIcon(red), QIcon(red), QIcon(red) };
    // The height is in twips: 630 / 15 = 42 pixels.
    ui::Toolbar bar(&window, images, 630);
    // Image number 0 makes a gap that still takes a position, so positions 1 and 4 are gaps and
    // image 3 lands at position 5.
    bar.addButton(0);
    bar.addButton(1, QStringLiteral("ﾌﾟﾚｲﾔｰの登録"));
    bar.addButton(2, QStringLiteral("成績の保存"));
    bar.addButton(0);
    bar.addButton(3, QStringLiteral("採点"));
    bar.setButtonEnabled(5, false);
    bar.setButtonEnabled(4, true); // a gap stays without action
    window.show();
    QCOMPARE(bar.buttonCount(), 5);
    QCOMPARE(bar.height(), 42);
    QCOMPARE(bar.button(0), nullptr);
    QCOMPARE(bar.button(6), nullptr);
    QCOMPARE(bar.button(2)->toolTip(), QStringLiteral("ﾌﾟﾚｲﾔｰの登録"));
    QVERIFY(bar.isGap(1) && bar.isGap(4) && !bar.isGap(2));
    QVERIFY(bar.button(1)->icon().isNull());

    QSignalSpy clicks(&bar, &ui::Toolbar::buttonClick);
    QTest::mouseClick(bar.button(3), Qt::LeftButton);
    QTest::mouseClick(bar.button(1), Qt::LeftButton);
    QTest::mouseClick(bar.button(4), Qt::LeftButton);
    QTest::mouseClick(bar.button(5), Qt::LeftButton);
    // Of the four clicks just position 3 reports: 1 and 4 are gaps and 5 is disabled.
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).toInt(), 3);

    bar.setButtonEnabled(5, true);
    QTest::mouseClick(bar.button(5), Qt::LeftButton);
    QCOMPARE(clicks.count(), 2);
    // The signal carries the position, 5, and not the image number, 3.
    QCOMPARE(clicks.at(1).at(0).toInt(), 5);
}

void TestBars::toolbarFollowsParentWidth()
{
    QWidget window;
    window.resize(300, 200);
    ui::Toolbar bar(&window, {}, 630);
    ui::StatusBar status(&window, 360);
    QCOMPARE(bar.geometry(), QRect(0, 0, 300, 42));
    QCOMPARE(status.geometry(), QRect(0, 176, 300, 24));
    window.resize(500, 300);
    // Qt holds back the resize event of a hidden window until it is shown, so the new geometry can
    // be checked only after this.
    window.show();
    QCOMPARE(bar.geometry(), QRect(0, 0, 500, 42));
    // The bar keeps to the bottom edge: 360 twips are 24 pixels, and 300 - 24 = 276.
    QCOMPARE(status.geometry(), QRect(0, 276, 500, 24));
}

void TestBars::statusBarPanels()
{
    ui::testing::FakeClock clock(QDateTime(QDate(2024, 4, 1), QTime(9, 5, 30)));
    QWidget window;
    window.resize(560, 400);
    ui::StatusBar bar(&window, 360);
    QCOMPARE(bar.panelCount(), 1);
    QCOMPARE(bar.panelText(1), QString());
    QCOMPARE(bar.addPanel(), 2);
    QCOMPARE(bar.addPanel(), 3);
    bar.setPanelStyle(1, ui::StatusBar::PanelStyle::Date);
    bar.setPanelStyle(2, ui::StatusBar::PanelStyle::Time);
    const QString text = QStringLiteral(" 問題作成ﾎﾞﾀﾝを押して下さい！");
    bar.setPanelText(3, text);
    bar.setPanelAutoSize(3, true);
    window.show();

    QCOMPARE(bar.panelText(1), QStringLiteral("2024/04/01"));
    QCOMPARE(bar.panelText(2), QStringLiteral("9:05"));
    QCOMPARE(bar.panelText(3), text);
    auto *third = bar.findChildren<QLabel *>().at(2);
    QVERIFY(third->width() >= third->fontMetrics().horizontalAdvance(text));

    // From 9:05:30, 30000 ms lead exactly to 9:06:00, so the minute shown must change.
    clock.step(30000);
    QCOMPARE(bar.panelText(2), QStringLiteral("9:06"));
    bar.setPanelText(3, QStringLiteral(" 正解です。"));
    QCOMPARE(bar.panelText(3), QStringLiteral(" 正解です。"));
}

void TestBars::statusBarIndexOutOfRange()
{
    QWidget window;
    ui::StatusBar bar(&window, 360);
    // A new bar has one panel, so 0 and 2 are the nearest indices on either side of the valid
    // range.
    QCOMPARE(errorNumber([&] { bar.setPanelText(0, QStringLiteral("x")); }), 35600);
    QCOMPARE(errorNumber([&] { bar.panelText(2); }), 35600);
}

QTEST_MAIN(TestBars)
#include "tst_bars.moc"
