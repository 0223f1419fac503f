// The player dialog and saving a result.
#include "ProgramFolder.h"
#include "results/F_Player.h"
#include "results/ResultsStore.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace CommonMod;
using ui::testing::FakeClock;
using ui::testing::MsgBoxScript;

namespace {

// Holds the values themselves, so a row can be examined after its recordset is gone.
struct Row
{
    db::Variant year, klass, number, name;
};

// Reads the stored row afresh, so a test sees what was saved and not what the dialog shows. The
// index counts from 0 and the row must exist.
Row playerRow(int index = 0)
{
    auto rs = SeisekiDB->openRecordset(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録"));
    rs->moveFirst();
    for (int i = 0; i < index; ++i)
        rs->moveNext();
    return { rs->field(QStringLiteral("年")), rs->field(QStringLiteral("組")),
        rs->field(QStringLiteral("番")), rs->field(QStringLiteral("氏名")) };
}

int rowCount(const QString &table)
{
    auto rs = SeisekiDB->openRecordset(table);
    return rs->recordCount();
}

// Takes the SET list of an SQL statement as it stands, with columns in double quotes and texts in
// single ones. The smallest rowid limits the change to the first row; otherwise every player would
// be overwritten.
void setPlayer(const QString &values)
{
    SeisekiDB->executeSql(QStringLiteral("UPDATE \"T_ﾌﾟﾚｲﾔｰ登録\" SET %1 WHERE rowid = "
                                         "(SELECT min(rowid) FROM \"T_ﾌﾟﾚｲﾔｰ登録\")")
                              .arg(values));
}

// ui::form() returns the dialog already loaded, hidden or not, and makes a new one only after it
// was unloaded. The pointer is borrowed and is not to be used after Unload().
F_Player *showPlayer()
{
    auto *dlg = ui::form<F_Player>();
    dlg->Show();
    return dlg;
}

// Sets the texts directly, without key presses, so the focus stays where it was and the handling
// of Enter is not involved.
void type(F_Player *dlg, const QString &year, const QString &klass, const QString &number,
    const QString &name)
{
    dlg->Text1->setText(year);
    dlg->Text2->setText(klass);
    dlg->Text3->setText(number);
    dlg->Text4->setText(name);
}

// The last results row, field by field.
std::unique_ptr<db::Recordset> lastResult()
{
    // At least one result must be stored. The caller owns the recordset, which stands on the last
    // row when it is returned.
    auto rs = SeisekiDB->openRecordset(QStringLiteral("T_成績記録"));
    rs->moveLast();
    return rs;
}

} // namespace

class TestPlayer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void freshDialogLayout();
    void badNumbersFocusYear_data();
    void badNumbersFocusYear();
    void emptyNameFocusesName();
    void okStoresFirstRowInPlace_data();
    void okStoresFirstRowInPlace();
    void okWithoutResultsDatabaseShowsOwnText();
    void cancelKeepsTypedTexts();
    void windowCloseOnlyHides();
    void newVisitStartsFresh();
    void enterMovesThroughBoxesToOk();
    void enterChainEndsByPressingOk();
    void focusColours();

    void saveStoresPlayerScoreDateAndTime();
    void minutesRoundHalvesToEven_data();
    void minutesRoundHalvesToEven();
    void saveAcrossMidnight();
    void dateReadsBackAsToday_data();
    void dateReadsBackAsToday();
    void twoSavesMakeTwoRows();
    void saveWithoutResultsDatabase();
    void saveWithBadPlayerOrScore_data();
    void saveWithBadPlayerOrScore();
    void saveWithEmptyPlayerTable();
    void saveAfterTheResultsFileWentFromItsPlace_data();
    void saveAfterTheResultsFileWentFromItsPlace();

private:
    // Held by pointer so that init() can make a new folder for each test and cleanup() can drop
    // it.
    std::unique_ptr<ProgramFolder> m_folder;
};

// The folder comes first, because the shared state, SeisekiDB among it, is opened from the files
// in it. If opening fails, the test itself is not run.
void TestPlayer::init()
{
    m_folder = std::make_unique<ProgramFolder>();
    QVERIFY(openSharedState());
}

void TestPlayer::cleanup()
{
    m_folder.reset();
}

void TestPlayer::freshDialogLayout()
{
    auto *dlg = showPlayer();
    QCOMPARE(dlg->windowTitle(), QStringLiteral("プレイヤーの登録"));
    // Without a close box the user leaves by one of the two buttons.
    QVERIFY(!(dlg->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(dlg->windowFlags() & Qt::WindowMinMaxButtonsHint));
    QCOMPARE(dlg->Label1->text(), QStringLiteral("プレイヤー名を入力して下さい！"));
    QVERIFY(dlg->Label1->font().italic());
    QCOMPARE(dlg->Cmd1->text(), QStringLiteral("キャンセル"));
    QCOMPARE(dlg->Cmd2->text(), QStringLiteral("ＯＫ"));
    // Enter in a box moves to the next field. A default button would claim that key and press
    // itself at once.
    QVERIFY(!dlg->Cmd1->isDefault() && !dlg->Cmd2->isDefault());
    QVERIFY(dlg->Text1->text().isEmpty() && dlg->Text2->text().isEmpty()
        && dlg->Text3->text().isEmpty());
    // The name starts as one blank, not empty, and one blank passes as a name. On a fresh dialog
    // it is therefore the numbers that are refused.
    QCOMPARE(dlg->Text4->text(), QStringLiteral(" "));
    QCOMPARE(dlg->focusWidget(), dlg->Text1);
    // QApplication::focusWidget(), used from here on, needs the window to be active, whereas the
    // dialog's own focusWidget() above does not.
    ui::setFocusTo(dlg->Text1);
    const QList<QWidget *> tabOrder = { dlg->Text2, dlg->Text3, dlg->Text4, dlg->Cmd1, dlg->Cmd2 };
    for (QWidget *next : tabOrder) {
        // The key goes to whichever widget has the focus now, so each step rests on the one
        // before, and a wrong turn shows at the first wrong widget.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TestPlayer::badNumbersFocusYear_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("klass");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("fresh dialog") << ""
                                  << ""
                                  << ""
                                  << " ";
    QTest::newRow("empty year") << ""
                                << "2"
                                << "3"
                                << "山田";
    QTest::newRow("letters in class") << "1"
                                      << "A"
                                      << "3"
                                      << "山田";
    // Digits count only in their half-width form; the wide １５ is refused like a letter.
    QTest::newRow("full-width number") << "1"
                                       << "2"
                                       << "１５"
                                       << "山田";
    // Both the class and the name are wrong here. The message about the numbers must come, since
    // they are checked before the name.
    QTest::newRow("before an empty name") << "1"
                                          << ""
                                          << "3"
                                          << "";
}

void TestPlayer::badNumbersFocusYear()
{
    QFETCH(QString, year);
    QFETCH(QString, klass);
    QFETCH(QString, number);
    QFETCH(QString, name);
    auto *dlg = showPlayer();
    type(dlg, year, klass, number, name);
    // The focus starts on OK, so finding it on the year box afterwards proves that the handler
    // moved it.
    ui::setFocusTo(dlg->Cmd2);
    MsgBoxScript boxes;
    dlg->Cmd2_Click();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("年･組･番は半角の数値を入力して下さい！"));
    QCOMPARE(boxes.last().style, 48);
    QCOMPARE(boxes.last().title, QStringLiteral("エラーメッセージ"));
    QCOMPARE(QApplication::focusWidget(), dlg->Text1);
    QVERIFY(dlg->isVisible());
    // A refused entry stays in the boxes to be corrected.
    QCOMPARE(dlg->Text3->text(), number);
    // The stored row must still hold what the shipped file has: year 1 and a wide blank as the
    // name.
    const Row row = playerRow();
    QCOMPARE(row.year.toInteger(), qint16(1));
    QCOMPARE(row.name.toString(), QString(QStringLiteral("　")));
}

// The numbers are valid here, so the check of the name is reached. An empty text is refused,
// although a single blank is accepted.
void TestPlayer::emptyNameFocusesName()
{
    auto *dlg = showPlayer();
    type(dlg, "2", "3", "4", "");
    MsgBoxScript boxes;
    dlg->Cmd2_Click();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("氏名を入力して下さい！"));
    QCOMPARE(boxes.last().style, 48);
    QCOMPARE(boxes.last().title, QStringLiteral("エラーメッセージ"));
    // The focus goes to the box at fault, the name this time and not the year.
    QCOMPARE(QApplication::focusWidget(), dlg->Text4);
    QVERIFY(dlg->isVisible());
    // The edit was dropped: year, class and number keep their old values too.
    const Row row = playerRow();
    QCOMPARE(row.year.toInteger(), qint16(1));
    QCOMPARE(row.klass.toInteger(), qint16(1));
    QCOMPARE(row.number.toInteger(), qint16(1));
}

void TestPlayer::okStoresFirstRowInPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("one blank") << " ";
    QTest::newRow("name") << "山田　花子";
}

void TestPlayer::okStoresFirstRowInPlace()
{
    QFETCH(QString, name);
    // With a second player in the table the checks can tell a change of the first row from an
    // added row or a change to all rows: the count must stay 2 and 二行目 must keep its name.
    SeisekiDB->executeSql(
        QStringLiteral("INSERT INTO \"T_ﾌﾟﾚｲﾔｰ登録\" VALUES (9, 9, 9, '二行目')"));
    auto *dlg = showPlayer();
    type(dlg, "2", "3", "15", name);
    MsgBoxScript boxes;
    dlg->Cmd2_Click();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("プレイヤーの登録完了！"));
    QCOMPARE(boxes.last().style, 64);
    QCOMPARE(boxes.last().title, QStringLiteral("確認メッセージ"));
    // OK hides the dialog but leaves it loaded, which is why its texts are still there when it is
    // shown again.
    QVERIFY(!dlg->isVisible());
    QVERIFY(FormLoaded(QStringLiteral("F_Player")));
    QCOMPARE(rowCount(QStringLiteral("T_ﾌﾟﾚｲﾔｰ登録")), 2);
    const Row row = playerRow();
    QCOMPARE(row.year.toInteger(), qint16(2));
    QCOMPARE(row.klass.toInteger(), qint16(3));
    QCOMPARE(row.number.toInteger(), qint16(15));
    QCOMPARE(row.name.toString(), QString(name));
    QCOMPARE(playerRow(1).name.toString(), QString(QStringLiteral("二行目")));
    // Shown again within the visit: the same texts.
    dlg->Show();
    QCOMPARE(dlg->Text3->text(), QStringLiteral("15"));
    QCOMPARE(dlg->Text4->text(), name);
}

void TestPlayer::okWithoutResultsDatabaseShowsOwnText()
{
    // Takes away the shared database before the dialog is used, so that storing fails.
    SeisekiDB.reset();
    auto *dlg = showPlayer();
    type(dlg, "2", "3", "4", "山田");
    MsgBoxScript boxes;
    dlg->Cmd2_Click();
    QCOMPARE(boxes.count(), 1);
    // The click handler turns the failure into a box itself; no exception reaches the caller, and
    // the dialog stays open with its entry.
    QCOMPARE(boxes.last().text,
        QStringLiteral("オブジェクト変数または With ブロック変数が設定されていません。"));
    QCOMPARE(boxes.last().style, 0);
    QVERIFY(dlg->isVisible());
}

void TestPlayer::cancelKeepsTypedTexts()
{
    auto *dlg = showPlayer();
    type(dlg, "5", "6", "7", "鈴木");
    MsgBoxScript boxes;
    // Cancel neither stores nor asks, so no box may appear.
    dlg->Cmd1->click();
    QCOMPARE(boxes.count(), 0);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(playerRow().year.toInteger(), qint16(1));
    // The same pointer means that Cancel hid the dialog and did not unload it, so the typed texts
    // live on.
    QCOMPARE(ui::form<F_Player>(), dlg);
    dlg->Show();
    QCOMPARE(dlg->Text1->text(), QStringLiteral("5"));
    QCOMPARE(dlg->Text4->text(), QStringLiteral("鈴木"));
}

// The dialog has no close box, but a window manager may still close it (Alt+F4): it is hidden as
// by Cancel, and the program's own unloading still unloads it.
void TestPlayer::windowCloseOnlyHides()
{
    auto *dlg = showPlayer();
    type(dlg, "5", "6", "7", "鈴木");
    MsgBoxScript boxes;
    // close() returns false because the request to close is refused, yet the dialog disappears: it
    // is hidden instead.
    QVERIFY(!dlg->close());
    QCOMPARE(boxes.count(), 0);
    QVERIFY(!dlg->isVisible());
    QVERIFY(FormLoaded(QStringLiteral("F_Player")));
    QCOMPARE(playerRow().year.toInteger(), qint16(1));
    dlg->Show();
    QCOMPARE(dlg->Text1->text(), QStringLiteral("5"));
    QCOMPARE(dlg->Text4->text(), QStringLiteral("鈴木"));
    // Unload() must succeed where close() was refused, or the program could not get rid of the
    // dialog.
    QVERIFY(dlg->Unload());
}

void TestPlayer::newVisitStartsFresh()
{
    auto *dlg = showPlayer();
    type(dlg, "2", "3", "4", "山田");
    {
        // The script takes the message of success, so that nobody has to press its button; it is
        // needed for this one click alone.
        MsgBoxScript boxes;
        dlg->Cmd2_Click();
    }
    QVERIFY(dlg->Unload());
    // Deferred deletion waits for the event loop, which does not run here, so the pending
    // deletions are carried out by hand. After this line dlg points to nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!FormLoaded(QStringLiteral("F_Player")));
    // The form has to be asked for again, which makes a new dialog with its starting texts.
    auto *next = showPlayer();
    QVERIFY(next->Text1->text().isEmpty() && next->Text2->text().isEmpty()
        && next->Text3->text().isEmpty());
    QCOMPARE(next->Text4->text(), QStringLiteral(" "));
    // The stored row is not read back into the boxes.
    QCOMPARE(playerRow().name.toString(), QString(QStringLiteral("山田")));
}

void TestPlayer::enterMovesThroughBoxesToOk()
{
    auto *dlg = showPlayer();
    ui::setFocusTo(dlg->Text1);
    // The spy shows whether the box still receives Enter, which it would not if the move of the
    // focus swallowed the key.
    QSignalSpy returned(dlg->Text1, &QLineEdit::returnPressed);
    QTest::keyClicks(dlg->Text1, QStringLiteral("3"));
    QTest::keyClick(dlg->Text1, Qt::Key_Return);
    QCOMPARE(returned.count(), 1); // the key still reached the box
    QCOMPARE(dlg->Text1->text(), QStringLiteral("3"));
    QCOMPARE(QApplication::focusWidget(), dlg->Text2);
    // The keypad's Enter has a key code of its own and must move the focus just as Return does.
    QTest::keyClick(dlg->Text2, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), dlg->Text3);
    QTest::keyClick(dlg->Text3, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dlg->Text4);
    QTest::keyClick(dlg->Text4, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dlg->Cmd2);
    // Other keys are typed as usual and move nothing.
    ui::setFocusTo(dlg->Text2);
    QTest::keyClick(dlg->Text2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dlg->Text3);
    // Calls the handler directly with a letter: the focus must not move, since only Enter moves
    // it.
    dlg->Text_KeyPress(3, 'a');
    QCOMPARE(QApplication::focusWidget(), dlg->Text3);
}

void TestPlayer::enterChainEndsByPressingOk()
{
    auto *dlg = showPlayer();
    type(dlg, QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("17"),
        QStringLiteral("佐藤"));
    ui::setFocusTo(dlg->Text4);
    MsgBoxScript boxes;
    QTest::keyClick(dlg->Text4, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dlg->Cmd2);
    // The first Return just moves the focus to OK. If the same key press also pressed the button,
    // the entry would be stored before the user could look at it.
    QCOMPARE(boxes.count(), 0);
    QTest::keyClick(dlg->Cmd2, Qt::Key_Return);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("プレイヤーの登録完了！"));
    QVERIFY(!dlg->isVisible());
    QCOMPARE(playerRow().name.toString(), QStringLiteral("佐藤"));
    QCOMPARE(playerRow().number.toInteger(), qint16(17));
}

// Puts the focus on each of the four boxes in turn and looks at all four every time, so a box that
// stays yellow after losing the focus is found too.
void TestPlayer::focusColours()
{
    auto *dlg = showPlayer();
    const QColor yellow(255, 255, 0);
    const QColor white(255, 255, 255);
    const std::array<QLineEdit *, 4> boxes = { dlg->Text1, dlg->Text2, dlg->Text3, dlg->Text4 };
    for (QLineEdit *focused : boxes) {
        ui::setFocusTo(focused);
        for (QLineEdit *box : boxes)
            QCOMPARE(ui::backColor(box), box == focused ? yellow : white);
    }
    // With the focus on a button no box may be yellow.
    ui::setFocusTo(dlg->Cmd1);
    for (QLineEdit *box : boxes)
        QCOMPARE(ui::backColor(box), white);
}

void TestPlayer::saveStoresPlayerScoreDateAndTime()
{
    // Year, class and number differ from one another and from the shipped values, so a field
    // copied from the wrong column shows up.
    setPlayer(QStringLiteral("\"年\" = 2, \"組\" = 4, \"番\" = 17, \"氏名\" = '佐藤　一郎'"));
    FakeClock clock(QDateTime(QDate(2024, 4, 1), QTime(10, 0)));
    // Times are seconds since midnight: 10:00 is 36000. A start 89 seconds earlier is 1.48
    // minutes, stored as 1分.
    StartTime = 36000 - 89;
    UnitStandIn unit;
    unit.Scor->setText(QStringLiteral("12"));
    MsgBoxScript boxes;
    Seiseki_save(&unit, 31, QStringLiteral("物質の三態"));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("成績の保存が完了しました。"));
    QCOMPARE(boxes.last().style, 64);
    QCOMPARE(boxes.last().title, QStringLiteral("確認メッセージ"));
    // Saving sets EndTime from the clock and leaves StartTime alone, so a later save still
    // measures from the start of the unit.
    QCOMPARE(EndTime, 36000);
    QCOMPARE(StartTime, 36000 - 89);
    QCOMPARE(rowCount(QStringLiteral("T_成績記録")), 1);
    auto rs = lastResult();
    QCOMPARE(rs->field(QStringLiteral("ProNo")).toInteger(), qint16(31));
    QCOMPARE(rs->field(QStringLiteral("年")).toInteger(), qint16(2));
    QCOMPARE(rs->field(QStringLiteral("組")).toInteger(), qint16(4));
    QCOMPARE(rs->field(QStringLiteral("番")).toInteger(), qint16(17));
    QCOMPARE(rs->field(QStringLiteral("氏名")).toString(), QStringLiteral("佐藤　一郎"));
    QCOMPARE(rs->field(QStringLiteral("得点")).toLong(), 12);
    // No rank is given when a result is saved; the field stays Null.
    QVERIFY(rs->field(QStringLiteral("順位")).isNull());
    QCOMPARE(rs->field(QStringLiteral("時間")).toString(), QStringLiteral("1分"));
    QCOMPARE(rs->field(QStringLiteral("日付")).toDate(), QDate(2024, 4, 1));
    QCOMPARE(rs->field(QStringLiteral("ﾃｰﾌﾞﾙ名")).toString(), QStringLiteral("物質の三態"));
}

// Exact halves go to the even minute: 30 s is 0.5 and gives 0, 90 s is 1.5 and gives 2, 150 s is
// 2.5 and gives 2, 210 s is 3.5 and gives 4. One second past a half rounds up as usual, so 151 s
// gives 3.
void TestPlayer::minutesRoundHalvesToEven_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("time");
    QTest::newRow("0 s") << 0 << "0分";
    QTest::newRow("29 s") << 29 << "0分";
    QTest::newRow("30 s") << 30 << "0分";
    QTest::newRow("89 s") << 89 << "1分";
    QTest::newRow("90 s") << 90 << "2分";
    QTest::newRow("150 s") << 150 << "2分";
    QTest::newRow("151 s") << 151 << "3分";
    QTest::newRow("210 s") << 210 << "4分";
    QTest::newRow("2 h") << 7200 << "120分";
}

void TestPlayer::minutesRoundHalvesToEven()
{
    QFETCH(int, seconds);
    QFETCH(QString, time);
    FakeClock clock(QDateTime(QDate(2024, 4, 1), QTime(9, 0)));
    StartTime = 9 * 3600;
    // The clock steps in milliseconds while StartTime counts seconds, hence the factor 1000.
    clock.step(seconds * 1000);
    UnitStandIn unit;
    MsgBoxScript boxes;
    Seiseki_save(&unit, 32, QStringLiteral("ボイル･シャルルの法則"));
    QCOMPARE(lastResult()->field(QStringLiteral("時間")).toString(), time);
}

void TestPlayer::saveAcrossMidnight()
{
    FakeClock clock(QDateTime(QDate(2024, 4, 1), QTime(23, 58)));
    // The start is second 86280 of the day, and five minutes later the clock shows 00:03, second
    // 180. The plain difference is -86100; with the 86400 seconds of a day added it is 300, stored
    // as 5分.
    StartTime = 23 * 3600 + 58 * 60;
    clock.step(5 * 60 * 1000);
    UnitStandIn unit;
    MsgBoxScript boxes;
    Seiseki_save(&unit, 33, QStringLiteral("気体の状態方程式"));
    QCOMPARE(boxes.last().text, QStringLiteral("成績の保存が完了しました。"));
    auto rs = lastResult();
    QCOMPARE(rs->field(QStringLiteral("時間")).toString(), QStringLiteral("5分"));
    // The date is that of the moment of saving, so it is the new day and not the one the unit was
    // begun on.
    QCOMPARE(rs->field(QStringLiteral("日付")).toDate(), QDate(2024, 4, 2));
}

// The dates cover both sides of the turn of the century and the leap day of 2000, where a
// two-digit year or a swapped day and month would read back as another date.
void TestPlayer::dateReadsBackAsToday_data()
{
    QTest::addColumn<QDate>("today");
    QTest::newRow("2024") << QDate(2024, 4, 1);
    QTest::newRow("1999") << QDate(1999, 12, 31);
    QTest::newRow("2031") << QDate(2031, 1, 5);
    QTest::newRow("2000") << QDate(2000, 2, 29);
}

void TestPlayer::dateReadsBackAsToday()
{
    QFETCH(QDate, today);
    FakeClock clock(QDateTime(today, QTime(12, 0)));
    StartTime = 12 * 3600;
    UnitStandIn unit;
    MsgBoxScript boxes;
    Seiseki_save(&unit, 35, QStringLiteral("気体の溶解度"));
    QCOMPARE(lastResult()->field(QStringLiteral("日付")).toDate(), today);
}

void TestPlayer::twoSavesMakeTwoRows()
{
    FakeClock clock(QDateTime(QDate(2024, 4, 1), QTime(10, 0)));
    StartTime = 36000;
    UnitStandIn unit;
    MsgBoxScript boxes;
    unit.Scor->setText(QStringLiteral("3"));
    clock.step(60 * 1000);
    Seiseki_save(&unit, 34, QStringLiteral("混合気体の全圧と分圧"));
    unit.Scor->setText(QStringLiteral("5"));
    // The steps add up while StartTime stays: the second save comes 60 + 120 = 180 seconds after
    // the start, so it stores 3分 and not 2分, and EndTime becomes 36180.
    clock.step(120 * 1000);
    Seiseki_save(&unit, 34, QStringLiteral("混合気体の全圧と分圧"));
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(rowCount(QStringLiteral("T_成績記録")), 2);
    auto rs = SeisekiDB->openRecordset(QStringLiteral("T_成績記録"));
    rs->moveFirst();
    QCOMPARE(rs->field(QStringLiteral("得点")).toLong(), 3);
    QCOMPARE(rs->field(QStringLiteral("時間")).toString(), QStringLiteral("1分"));
    rs->moveNext();
    QCOMPARE(rs->field(QStringLiteral("得点")).toLong(), 5);
    QCOMPARE(rs->field(QStringLiteral("時間")).toString(), QStringLiteral("3分"));
    QCOMPARE(EndTime, 36180);
}

void TestPlayer::saveWithoutResultsDatabase()
{
    // With no shared database the save must end in one box and not in an exception that leaves
    // Seiseki_save().
    SeisekiDB.reset();
    UnitStandIn unit;
    MsgBoxScript boxes;
    Seiseki_save(&unit, 31, QStringLiteral("物質の三態"));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text,
        QStringLiteral("オブジェクト変数または With ブロック変数が設定されていません。"));
    QCOMPARE(boxes.last().style, 0);
    QCOMPARE(boxes.last().title, QStringLiteral("Nerinミレア"));
}

// The first row has a good score with a bad player, the other two a good player with a bad score.
// All of them lead to the same message.
void TestPlayer::saveWithBadPlayerOrScore_data()
{
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("score");
    QTest::newRow("empty name") << "\"氏名\" = ''"
                                << "4";
    QTest::newRow("empty score") << "\"氏名\" = '山田'"
                                 << "";
    QTest::newRow("score not a number") << "\"氏名\" = '山田'"
                                        << "abc";
}

void TestPlayer::saveWithBadPlayerOrScore()
{
    QFETCH(QString, player);
    QFETCH(QString, score);
    setPlayer(player);
    UnitStandIn unit;
    unit.Scor->setText(score);
    MsgBoxScript boxes;
    Seiseki_save(&unit, 31, QStringLiteral("物質の三態"));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("プレイヤーを正しく入力して下さい！"));
    QCOMPARE(boxes.last().style, 48);
    QCOMPARE(boxes.last().title, QStringLiteral("エラーメッセージ"));
    // A refused save must not leave a half-filled row behind.
    QCOMPARE(rowCount(QStringLiteral("T_成績記録")), 0);
}

void TestPlayer::saveWithEmptyPlayerTable()
{
    // With no player row at all the save fails in another way than with an empty name: the box is
    // not the one that asks for a correct player.
    SeisekiDB->executeSql(QStringLiteral("DELETE FROM \"T_ﾌﾟﾚｲﾔｰ登録\""));
    UnitStandIn unit;
    MsgBoxScript boxes;
    Seiseki_save(&unit, 31, QStringLiteral("物質の三態"));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().style, 0);
    // The wording is left open; the test wants some text that does not report success, and no
    // stored row.
    QVERIFY(!boxes.last().text.isEmpty());
    QVERIFY(boxes.last().text != QStringLiteral("成績の保存が完了しました。"));
    QCOMPARE(rowCount(QStringLiteral("T_成績記録")), 0);
}

void TestPlayer::saveAfterTheResultsFileWentFromItsPlace_data()
{
    QTest::addColumn<bool>("replaced"); // another file put at its place; else moved away
    QTest::newRow("replaced") << true;
    QTest::newRow("moved away") << false;
}

void TestPlayer::saveAfterTheResultsFileWentFromItsPlace()
{
    QFETCH(bool, replaced);
    const QString moved = m_folder->path(QStringLiteral("moved.dat"));
    // SeisekiDB is still open while its file is renamed, so the connection belongs to the moved
    // file and no longer to SeisekiPath.
    QVERIFY(QFile::rename(SeisekiPath, moved));
    // A fresh copy of the shipped file takes the empty place; in the other case SeisekiPath names
    // no file at all.
    if (replaced)
        ProgramFolder::copyShippedTo(QStringLiteral("seiseki.dat"), SeisekiPath);
    UnitStandIn unit;
    unit.Scor->setText(QStringLiteral("12"));
    MsgBoxScript boxes;
    Seiseki_save(&unit, 31, QStringLiteral("物質の三態"));
    QCOMPARE(boxes.count(), 1);
    // Never into the file that went; into the one at its place when there is one.
    QCOMPARE(
        db::Database::open(moved)->openRecordset(QStringLiteral("T_成績記録"))->recordCount(), 0);
    if (replaced) {
        QCOMPARE(boxes.last().text, QStringLiteral("成績の保存が完了しました。"));
        // Counted through a connection of its own, so the row is known to be in the file at that
        // path and not just visible to the program's connection.
        QCOMPARE(db::Database::open(SeisekiPath)
                     ->openRecordset(QStringLiteral("T_成績記録"))
                     ->recordCount(),
            1);
        // After the save the shared connection belongs to the file at SeisekiPath again, so later
        // saves go there as well.
        QVERIFY(SeisekiDB->isAtPath());
    } else {
        // With no file at the place the save is refused, and the message names the path that was
        // expected.
        QCOMPARE(boxes.last().text,
            QStringLiteral("成績ファイルが移動されたか削除されたため、'%1' にありません。\r\n"
                           "初期設定をして下さい！")
                .arg(SeisekiPath));
        QCOMPARE(boxes.last().style, 0);
    }
}

QTEST_MAIN(TestPlayer)
#include "tst_player.moc"
