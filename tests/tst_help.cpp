// The help engine behind the common dialog: contents, keyword search, a missing help file.
#include "help/HelpWindow.h"
#include "ui/CommonDialog.h"
#include "ui/Testing.h"

#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

using ui::testing::MsgBoxScript;

namespace {

// NC_PROGRAM_DIR must be a string literal supplied by the build, as it is joined to the file name
// at compile time.
const QString kHelpFile = QStringLiteral(NC_PROGRAM_DIR "/nerinchem.hlp");

// The help engine builds contents and index in the background.
void waitForContents(help::HelpWindow *w)
{
    QHelpContentModel *model = w->engine()->contentModel();
    // The row count is checked too, for a model whose building has not begun. Finished contents
    // are not waited for, since their signal would not come again. The helper returns void because
    // QVERIFY leaves with a plain return.
    if (model->isCreatingContents() || model->rowCount() == 0) {
        QSignalSpy created(model, &QHelpContentModel::contentsCreated);
        QVERIFY(created.wait(10000));
    }
}

void waitForIndex(help::HelpWindow *w)
{
    // Works as waitForContents does, for the keyword index, which has its own model and signal.
    QHelpIndexModel *model = w->engine()->indexModel();
    if (model->isCreatingIndex() || model->rowCount() == 0) {
        QSignalSpy created(model, &QHelpIndexModel::indexCreated);
        QVERIFY(created.wait(10000));
    }
}

// Returns what the list shows at the moment, after filtering by the key. Sorting frees the
// comparisons from the model's order, so expected lists have to be written in QString order:
// "ベストランキング" before "ランキング".
QStringList listedKeywords(help::HelpWindow *w)
{
    QStringList out;
    const QAbstractItemModel *model = w->index->model();
    for (int i = 0; i < model->rowCount(); ++i)
        out << model->index(i, 0).data().toString();
    out.sort();
    return out;
}

// Goes the way the program does, through the common dialog. The dialog ends on return while the
// help window stays. Command 3 leads to the contents tab and 261 to the keyword tab; the result is
// null when no window could be opened.
help::HelpWindow *callHelp(const QString &file, int command)
{
    ui::CommonDialog dialog(nullptr);
    dialog.setHelpFile(file);
    dialog.setHelpCommand(command);
    dialog.showHelp();
    return help::window();
}

QString pageTitle(help::HelpWindow *w)
{
    return w->page->documentTitle();
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void contentsOpenTheFirstTopic();
    void contentsOpenExpanded();
    void everyTopicHasAPage();
    void keywordSearchOpensAnEmptyKey();
    void partialKeyListsItsTopics_data();
    void partialKeyListsItsTopics();
    void choosingAKeywordShowsItsTopic();
    void pupilsWordsFindTheirUnit_data();
    void pupilsWordsFindTheirUnit();
    void windowStandsBesideTheProgram_data();
    void windowStandsBesideTheProgram();
    void newWindowIsPlacedBesideTheActiveWindow();
    void oneWindowServesBothCommands();
    void unusableFileIsReported_data();
    void unusableFileIsReported();
};

void TestHelp::cleanup()
{
    // The window outlives the call that opened it, so it is removed here to give the next test or
    // data row a fresh start. Deleting null is harmless. The rows for unusable files rely on this,
    // as they expect no window after their first call.
    delete help::window();
}

void TestHelp::contentsOpenTheFirstTopic()
{
    // Set up before the call, so that a message box raised during it is counted.
    MsgBoxScript boxes;
    help::HelpWindow *w = callHelp(kHelpFile, 3);
    QCOMPARE(boxes.count(), 0);
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->tabs->currentIndex(), 0);
    waitForContents(w);
    // Polled, because the page may be loaded only after the contents are ready.
    QTRY_COMPARE(pageTitle(w), QStringLiteral("Nerinミレア ヘルプ"));
    QVERIFY(w->page->toPlainText().contains(QStringLiteral("メニュー画面から教材を選び")));
}

void TestHelp::contentsOpenExpanded()
{
    help::HelpWindow *w = callHelp(kHelpFile, 3);
    waitForContents(w);
    QHelpContentModel *model = w->engine()->contentModel();
    const QModelIndex root = model->index(0, 0);
    // The tree may be expanded a little after the model reports its contents, hence the polling.
    QTRY_VERIFY(w->contents->isExpanded(root));
    QModelIndex units;
    for (int i = 0; i < model->rowCount(root); ++i)
        if (model->contentItemAt(model->index(i, 0, root))->title() == u"各教材の内容")
            units = model->index(i, 0, root);
    // Needed before the count below: an invalid index stands for the top of the model, and
    // rowCount would then count the top rows instead of the units.
    QVERIFY(units.isValid());
    QCOMPARE(model->rowCount(units), 5);
    QVERIFY(w->contents->isExpanded(units));
}

void TestHelp::everyTopicHasAPage()
{
    help::HelpWindow *w = callHelp(kHelpFile, 3);
    waitForContents(w);
    QHelpContentModel *model = w->engine()->contentModel();
    const QModelIndex root = model->index(0, 0);
    QStringList titles;
    for (int i = 0; i < model->rowCount(root); ++i) {
        const QHelpContentItem *item = model->contentItemAt(model->index(i, 0, root));
        titles << item->title();
        // fileData gives an empty array for an address that has no page in the help file, so this
        // finds contents entries that lead nowhere.
        QVERIFY2(!w->engine()->fileData(item->url()).isEmpty(), qPrintable(item->title()));
    }
    // The 13 topics directly under the root, in reading order. Adding, renaming or moving one
    // means changing this list; the entries below "各教材の内容" are not part of it.
    const QStringList expected = { "メニュー画面", "教材を開く・メニューに戻る", "各教材の内容",
        "問題作成と採点", "式の図（教材32〜34）", "ヒントと電卓", "プレイヤーの登録", "成績の保存",
        "ベストランキング", "成績の印刷", "成績ファイルの場所", "成績データの消去",
        "成績データの最適化" };
    QCOMPARE(titles, expected);
}

void TestHelp::keywordSearchOpensAnEmptyKey()
{
    help::HelpWindow *w = callHelp(kHelpFile, 261);
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->tabs->currentIndex(), 1);
    QVERIFY(w->keyEdit->text().isEmpty());
    // Asks for the window's own focus child, which does not depend on the window being active.
    QCOMPARE(w->focusWidget(), w->keyEdit);
    waitForIndex(w);
    // A lower limit, so new keywords can be added to the help without touching this test.
    QVERIFY(listedKeywords(w).size() >= 12);
}

void TestHelp::partialKeyListsItsTopics_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("keywords");
    QTest::newRow("start of a word")
        << "ランキ" << QStringList { "ベストランキング", "ランキング" };
    // The key may stand anywhere in a keyword: "最適" finds it at the start of one and in the middle
    // of the other. The lists are complete, so a new keyword containing one of these keys has to
    // be added here.
    QTest::newRow("inside a word") << "最適" << QStringList { "成績データの最適化", "最適化" };
    QTest::newRow("latin") << "s_bak" << QStringList { "s_bak.mdb" };
    QTest::newRow("nothing matches") << "硫酸" << QStringList {};
}

void TestHelp::partialKeyListsItsTopics()
{
    QFETCH(QString, key);
    QFETCH(QStringList, keywords);
    help::HelpWindow *w = callHelp(kHelpFile, 261);
    waitForIndex(w);
    // The list is compared straight away, so it must be filtered while setText runs. Setting the
    // text from code emits textChanged but not textEdited.
    w->keyEdit->setText(key);
    QCOMPARE(listedKeywords(w), keywords);
}

void TestHelp::choosingAKeywordShowsItsTopic()
{
    help::HelpWindow *w = callHelp(kHelpFile, 261);
    waitForIndex(w);
    w->keyEdit->setText(QStringLiteral("復元"));
    QCOMPARE(listedKeywords(w), QStringList { "復元" });
    w->index->setCurrentIndex(w->index->model()->index(0, 0));
    // Enter goes to the key box, not to the list, and must open the row that is current in the
    // list.
    QTest::keyClick(w->keyEdit, Qt::Key_Return);
    // The topic's title differs from the keyword, which shows that the link was followed.
    QTRY_COMPARE(pageTitle(w), QStringLiteral("成績データの最適化"));
    QVERIFY(w->page->toPlainText().contains(QStringLiteral("s_bak.mdb")));
}

void TestHelp::pupilsWordsFindTheirUnit_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("topic");
    // Compared character for character with the page titles, including the half-width dot in unit
    // 32.
    const QString t31 = QStringLiteral("教材31「物質の三態」");
    const QString t32 = QStringLiteral("教材32「ボイル･シャルルの法則」");
    const QString t33 = QStringLiteral("教材33「気体の状態方程式」");
    const QString t34 = QStringLiteral("教材34「混合気体の全圧と分圧」");
    const QString t35 = QStringLiteral("教材35「気体の溶解度」");
    const std::pair<const char *, QString> cases[]
        = { { "三態", t31 }, { "沸点", t31 }, { "融点", t31 }, { "蒸気圧", t31 }, { "状態図", t31 },
              { "ボイル", t32 }, { "シャルル", t32 }, { "絶対温度", t32 }, { "状態方程式", t33 },
              { "気体定数", t33 }, { "分子量", t33 }, { "分圧", t34 }, { "全圧", t34 },
              { "モル分率", t34 }, { "ヘンリー", t35 }, { "溶解度", t35 } };
    // The word serves both as the row's name and as the key typed, giving 16 rows.
    for (const auto &[key, topic] : cases)
        QTest::newRow(key) << QString::fromUtf8(key) << topic;
}

// The pupil types the word and presses Enter: the first keyword found leads to the unit's topic.
void TestHelp::pupilsWordsFindTheirUnit()
{
    QFETCH(QString, key);
    QFETCH(QString, topic);
    help::HelpWindow *w = callHelp(kHelpFile, 261);
    waitForIndex(w);
    w->keyEdit->setText(key);
    QVERIFY2(listedKeywords(w).contains(key), qPrintable(listedKeywords(w).join(u' ')));
    const QAbstractItemModel *model = w->index->model();
    // The filter also lets through longer keywords that contain the word, so the exact one is
    // looked up and made current before Enter is pressed.
    for (int i = 0; i < model->rowCount(); ++i)
        if (model->index(i, 0).data().toString() == key)
            w->index->setCurrentIndex(model->index(i, 0));
    QTest::keyClick(w->keyEdit, Qt::Key_Return);
    QTRY_COMPARE(pageTitle(w), topic);
}

void TestHelp::windowStandsBesideTheProgram_data()
{
    QTest::addColumn<QRect>("program");
    QTest::addColumn<QPoint>("at");
    // help window 400 x 300 on a screen 1000 x 700 at (0, 0)
    QTest::newRow("room on the right") << QRect(100, 50, 300, 200) << QPoint(400, 50);
    // On the right the window would reach from 800 to 1200, past the screen's 1000; on the left it
    // starts at 500 - 400 = 100.
    QTest::newRow("room only on the left") << QRect(500, 80, 300, 200) << QPoint(100, 80);
    // The right side would end at 1200 and the left would start at -200. Centred, x is 200 + (600
    // - 400) / 2 = 300 and y is 100 + (400 - 300) / 2 = 150.
    QTest::newRow("no room either side: centred on it")
        << QRect(200, 100, 600, 400) << QPoint(300, 150);
    // The top would be level with the program at 600, but 300 of height must end by 700, so it
    // moves up to 400.
    QTest::newRow("kept inside the screen at the bottom")
        << QRect(0, 600, 300, 100) << QPoint(300, 400);
    // The program's right edge is at -300 + 500 = 200, and the top is moved from -200 down to 0.
    QTest::newRow("kept inside the screen at the top")
        << QRect(-300, -200, 500, 400) << QPoint(200, 0);
}

void TestHelp::windowStandsBesideTheProgram()
{
    QFETCH(QRect, program);
    QFETCH(QPoint, at);
    // Sizes and screen are passed in, so the result does not depend on the machine running the
    // test.
    QCOMPARE(help::placeBeside(program, QSize(400, 300), QRect(0, 0, 1000, 700)), at);
}

void TestHelp::newWindowIsPlacedBesideTheActiveWindow()
{
    QWidget program;
    program.setGeometry(40, 30, 200, 150);
    program.show();
    QApplication::setActiveWindow(&program);
    // The help window is placed by the active window, so the activation has to have arrived before
    // the help is called.
    QVERIFY(QTest::qWaitForWindowActive(&program));
    help::HelpWindow *w = callHelp(kHelpFile, 3);
    const QRect available = program.screen()->availableGeometry();
    // The placing itself is tested above; this checks that it is given the outer frames, title
    // bars included, and the usable part of the program's screen.
    QCOMPARE(
        w->pos(), help::placeBeside(program.frameGeometry(), w->frameGeometry().size(), available));
    QVERIFY(available.contains(w->frameGeometry()));
}

void TestHelp::oneWindowServesBothCommands()
{
    help::HelpWindow *first = callHelp(kHelpFile, 261);
    waitForIndex(first);
    // Typed so that the last check has something to find cleared.
    first->keyEdit->setText(QStringLiteral("印刷"));
    // The same pointer means the open window was reused and merely switched to the contents tab.
    QCOMPARE(callHelp(kHelpFile, 3), first);
    QCOMPARE(first->tabs->currentIndex(), 0);
    // A new keyword search starts with an empty key again.
    QCOMPARE(callHelp(kHelpFile, 261), first);
    QVERIFY(first->keyEdit->text().isEmpty());
}

void TestHelp::unusableFileIsReported_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a help file") << QByteArray("WinHelp 4.0");
}

void TestHelp::unusableFileIsReported()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("nerinchem.hlp"));
    // The file is closed, and its bytes written out, at the end of this block, before the help
    // engine reads it.
    if (!bytes.isEmpty()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    MsgBoxScript boxes;
    QCOMPARE(callHelp(file, 3), nullptr);
    QCOMPARE(boxes.count(), 1);
    // The message must name the file, so that the user can see which one is missing or damaged.
    QVERIFY(boxes.last().text.contains(file));
    QCOMPARE(boxes.last().style, 48);
    // The program goes on: the next call with a good file opens the help.
    QVERIFY(callHelp(kHelpFile, 3));
    // Still the one box from the failed call: the good file raised none.
    QCOMPARE(boxes.count(), 1);
}

// The help window is made of widgets, so a full QApplication is needed.
QTEST_MAIN(TestHelp)
#include "tst_help.moc"
