// A pupil's visit from the menu screen: register, solve, save twice, see the ranking, go back.
#include "StartUp.h"
#include "app/FrmMain.h"
#include "app/FrmOpen.h"
#include "results/F_Player.h"
#include "results/Ranking.h"
#include "ui/DataGrid.h"
#include "ui/StatusBar.h"
#include "units/FrmPro31.h"
#include "units/FrmPro35.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace CommonMod;
using ui::testing::FakeClock;
using ui::testing::ModalScript;
using ui::testing::MsgBoxScript;

namespace {
// The test hands these numbers straight to Toolbar1_ButtonClick, so they must match what the units
// react to. Player serves for both FrmPro31 and FrmPro35.
enum Button
{
    Player = 2,
    Back = 5,
    Ranks = 4,
    Make = 11,
    Grade = 12
};

// Reads the answer key from the problem database itself, so the test need not hold the answers.
// The filter is set on a first recordset, and the row comes from a second one opened from it.
// ProDB must be open, so call this after runSetUp().
QStringList expectedAnswers(int problem, int boxes)
{
    auto rs = ProDB->openRecordset(QStringLiteral("物質の三態"), db::RecordsetType::Dynaset);
    rs->setFilter(QStringLiteral("[問題No] = %1").arg(problem));
    auto row = rs->openRecordset();
    QStringList answers;
    // With boxes = 3 this reads Ans0, Ans1 and Ans2; with 0 the list stays empty, which the caller
    // rejects.
    for (int k = 0; k < boxes; ++k)
        answers << row->field(QStringLiteral("Ans%1").arg(k)).toString();
    return answers;
}

struct SavedRow
{
    int proNo, year, klass, number, score;
    QString name, time, title;
    QDate date;
};

QList<SavedRow> savedRows()
{
    QList<SavedRow> rows;
    auto rs = SeisekiDB->openRecordset(QStringLiteral("T_成績記録"));
    for (; !rs->eof(); rs->moveNext()) {
        const auto f = [&](const char *name) { return rs->field(QString::fromUtf8(name)); };
        // The values fill SavedRow by position, so their order must follow its declaration: five
        // numbers, three strings, then the date.
        rows.append({ f("ProNo").toInteger(), f("年").toInteger(), f("組").toInteger(),
            f("番").toInteger(), f("得点").toLong(), f("氏名").toString(), f("時間").toString(),
            f("ﾃｰﾌﾞﾙ名").toString(), f("日付").toDate() });
    }
    return rows;
}
} // namespace

class TestSession : public QObject
{
    Q_OBJECT
private slots:
    void registerSolveSaveRankAndLeave();
};

void TestSession::registerSolveSaveRankAndLeave()
{
    ProgramFolder folder;
    // The clock stands still between steps, which makes the saved date and the solving time
    // predictable.
    FakeClock clock(QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
    MsgBoxScript boxes;
    QVERIFY(runSetUp());
    ui::form<FrmMain>()->Show();
    ui::form<FrmMain>()->MainCmd[0]->click();
    auto *unit = ui::loadedForm<FrmPro31>();
    QVERIFY(unit);
    QCOMPARE(loadedNames(), QStringList { QStringLiteral("FrmPro31") });

    ModalScript modal;
    // Queued before the button is clicked: the click shows F_Player modally and returns after this
    // handler has hidden or unloaded it.
    modal.then([](ui::Form *f) {
        auto *p = static_cast<F_Player *>(f);
        p->Text1->setText(QStringLiteral("2"));
        p->Text2->setText(QStringLiteral("3"));
        p->Text3->setText(QStringLiteral("15"));
        p->Text4->setText(QStringLiteral("山田 花子"));
        p->Cmd2->click();
    });
    unit->Toolbar1_ButtonClick(Player);
    QCOMPARE(boxes.last().text, QStringLiteral("プレイヤーの登録完了！"));
    QVERIFY(FormLoaded(QStringLiteral("F_Player"))); // hidden, not unloaded

    // Must come before Make, which draws the problem with the next random value.
    ui::Clock::setRandomValues({ 0.0 }); // problem 1
    unit->Toolbar1_ButtonClick(Make);
    QCOMPARE(unit->Q_No->text(), QStringLiteral("1"));
    const QStringList answers = expectedAnswers(1, unit->Type2);
    QVERIFY(!answers.isEmpty());
    for (int k = 0; k < answers.size(); ++k)
        unit->Anser[k]->setText(answers[k]);
    unit->Toolbar1_ButtonClick(Grade);
    QCOMPARE(unit->Scor->text(), QString::number(answers.size()));
    QCOMPARE(unit->StatusBar1->panelText(3), QStringLiteral(" 全問正解です！良く頑張りましたね。"));

    // The first save does not restart the time: the second follows at 90 + 60 = 150 s, so the rows
    // stand for 1.5 and 2.5 minutes.
    clock.step(90 * 1000);
    unit->mnuFileNo_Click(1);
    QCOMPARE(boxes.last().text, QStringLiteral("成績の保存が完了しました。"));
    clock.step(60 * 1000);
    unit->mnuFileNo_Click(1);

    QList<QStringList> grid;
    QString title;
    // The handler just copies what it sees. A failing QCOMPARE inside the lambda would leave the
    // lambda and let the test run on.
    modal.then([&](ui::Form *f) {
        auto *r = static_cast<Ranking *>(f);
        title = r->Title1->text();
        for (int row = 0; row < r->DBGrid1->rowCount(); ++row)
            grid << QStringList { r->DBGrid1->cellText(row, 0), r->DBGrid1->cellText(row, 4),
                r->DBGrid1->cellText(row, 6) };
        r->Cmd1->click();
    });
    unit->Toolbar1_ButtonClick(Ranks);
    QCOMPARE(title, QStringLiteral("成績ベスト２０（物質の三態）"));
    // Both saves have the same score and the same rounded time, so they share rank 1.
    const QList<QStringList> expectedGrid
        = { { "1", "山田 花子", "2分" }, { "1", "山田 花子", "2分" } };
    QCOMPARE(grid, expectedGrid);
    // Once the ranking is closed, no stored query may be left in the results database.
    QCOMPARE(SeisekiDB->queryDefCount(), 0);

    const QList<SavedRow> rows = savedRows();
    QCOMPARE(rows.size(), 2);
    for (const SavedRow &r : rows) {
        QCOMPARE(r.proNo, 31);
        QCOMPARE(r.year, 2);
        QCOMPARE(r.klass, 3);
        QCOMPARE(r.number, 15);
        QCOMPARE(r.name, QStringLiteral("山田 花子"));
        QCOMPARE(r.score, int(answers.size()));
        QCOMPARE(r.title, QStringLiteral("物質の三態"));
        QCOMPARE(r.date, QDate(2026, 12, 20));
    }
    QCOMPARE(rows[0].time, QStringLiteral("2分")); // 90 s
    QCOMPARE(rows[1].time, QStringLiteral("2分")); // 150 s, halves to even

    // Back to the menu and into another unit: the player dialog starts afresh there.
    unit->Toolbar1_ButtonClick(Back);
    // F_Player comes first because it has been loaded, though hidden, since the registration.
    // Opening the next unit removes it, so the next Player click builds a new one with empty
    // boxes.
    QCOMPARE(
        loadedNames(), (QStringList { QStringLiteral("F_Player"), QStringLiteral("FrmMain") }));
    ui::form<FrmMain>()->MainCmd[4]->click();
    QCOMPARE(loadedNames(), QStringList { QStringLiteral("FrmPro35") });
    // The start value tells a handler that did not run from a box that was empty.
    QString year = QStringLiteral("unset");
    modal.then([&](ui::Form *f) {
        year = static_cast<F_Player *>(f)->Text1->text();
        static_cast<F_Player *>(f)->Cmd1->click();
    });
    ui::loadedForm<FrmPro35>()->Toolbar1_ButtonClick(Player);
    QCOMPARE(year, QString());
}

QTEST_MAIN(TestSession)
#include "tst_session.moc"
