// Message boxes and ending the program through their replaceable handlers.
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

// Checks ui::MsgBox and ui::End without opening a real box or leaving the process: a scoped
// recorder takes the handler's place, the test makes the call, then reads what the recorder
// caught. The message box tests follow text, style, title and answer through the handler and check
// that a closed scope gives back the handler it found. The last test runs shutdown hooks and the
// end handler beside a loaded form. Handlers and hooks outlive a test function, so a test that
// registers one must also take it back.
class TestMsgBox : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void msgBoxTitleAndAnswers_data();
    void msgBoxTitleAndAnswers();
    void msgBoxScriptRestoresPreviousHandler();
    void endRunsHooksAndHandlerButNoUnload();
};

void TestMsgBox::cleanup()
{
    ui::testing::destroyAllForms();
    // Delivers pending deleteLater() requests at once, so a form waiting for deletion is gone
    // before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::Clock::reset();
}

void TestMsgBox::msgBoxTitleAndAnswers_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<int>("queued");
    QTest::addColumn<int>("reply");
    QTest::newRow("no title") << 0 << QString() << "Nerinミレア" << 0 << int(ui::vbOK);
    QTest::newRow("own title") << 48 << "エラーメッセージ"
                               << "エラーメッセージ" << 0 << int(ui::vbOK);
    // With nothing queued, style 36 is answered vbYes where styles 0 and 48 get vbOK, so the
    // recorder's own answer depends on the style.
    QTest::newRow("yes/no default yes") << 36 << "確認メッセージ"
                                        << "確認メッセージ" << 0 << int(ui::vbYes);
    QTest::newRow("yes/no answered no")
        << 36 << QString() << "Nerinミレア" << int(ui::vbNo) << int(ui::vbNo);
}

void TestMsgBox::msgBoxTitleAndAnswers()
{
    QFETCH(int, style);
    QFETCH(QString, title);
    QFETCH(QString, shownTitle);
    QFETCH(int, queued);
    QFETCH(int, reply);
    ui::testing::MsgBoxScript boxes;
    // Zero marks a row that scripts no answer. A real one has to be queued before the call,
    // because MsgBox returns it directly.
    if (queued)
        boxes.answer(queued);
    const QString text = QStringLiteral("成績ファイルが見つかりません。\r\n初期設定をして下さい！");
    QCOMPARE(ui::MsgBox(text, style, title), reply);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, text);
    QCOMPARE(boxes.last().style, style);
    QCOMPARE(boxes.last().title, shownTitle);
}

void TestMsgBox::msgBoxScriptRestoresPreviousHandler()
{
    int outer = 0;
    ui::setMsgBoxHandler([&outer](const QString &, int, const QString &) {
        ++outer;
        return int(ui::vbNo);
    });
    {
        ui::testing::MsgBoxScript inner;
        ui::MsgBox(QStringLiteral("a"));
        QCOMPARE(inner.count(), 1);
    }
    QCOMPARE(ui::MsgBox(QStringLiteral("b"), 36), int(ui::vbNo));
    // Box "a" went to the inner script and "b" to the outer handler, hence exactly one call.
    QCOMPARE(outer, 1);
    // The handler holds a reference to the local outer, so it must be cleared before this function
    // returns.
    ui::setMsgBoxHandler({});
    QVERIFY(!ui::msgBoxHandler());
}

void TestMsgBox::endRunsHooksAndHandlerButNoUnload()
{
    auto *f = new ProbeForm;
    f->Show();
    QStringList order;
    const int first = ui::addShutdownHook([&order] { order << "db1"; });
    // Placed between the two recording hooks: "db2" in the order below shows that a throwing hook
    // does not stop the later ones.
    const int failing = ui::addShutdownHook([] { throw std::runtime_error("closing failed"); });
    const int second = ui::addShutdownHook([&order] { order << "db2"; });
    {
        ui::testing::EndRecorder ends;
        ui::End();
        QCOMPARE(ends.count(), 1);
    }
    ui::removeShutdownHook(first);
    ui::removeShutdownHook(failing);
    ui::removeShutdownHook(second);
    QCOMPARE(order, QStringList({ "db1", "db2" }));
    QCOMPARE(f->queries, 0);
    QCOMPARE(f->unloads, 0);
    QVERIFY(f->isLoadedForm());
    QVERIFY(!ui::endHandler());

    // Removed hooks no longer run.
    ui::testing::EndRecorder ends;
    ui::End();
    // Still the two entries of the first End(); a hook left registered would have added a third.
    QCOMPARE(order.size(), 2);
}

QTEST_MAIN(TestMsgBox)
#include "tst_msgbox.moc"
