// The menu screen, the version box and the results-file location dialog.
#include "ReadOnlyPath.h"
#include "StartUp.h"
#include "app/FrmInit.h"
#include "app/FrmMain.h"
#include "app/FrmOpen.h"
#include "common/FrmVer.h"
#include "help/HelpWindow.h"
#include "results/Clsdata.h"
#include "ui/CommonDialog.h"
#include "ui/Widgets.h"
#include "units/UnitFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

// Lets a Variant be a column of test data. The macro has to stand at global scope, outside the
// namespaces.
Q_DECLARE_METATYPE(db::Variant)

using namespace CommonMod;
using ui::testing::EndRecorder;
using ui::testing::ModalScript;
using ui::testing::MsgBoxScript;

namespace {
// The titles in unit order: index i belongs to unit 31 + i.
const QStringList kTitles = { QStringLiteral("物質の三態"), QStringLiteral("ボイル･シャルルの法則"),
    QStringLiteral("気体の状態方程式"), QStringLiteral("混合気体の全圧と分圧"),
    QStringLiteral("気体の溶解度") };

// Showing the menu also activates it, which starts a new draw cycle. The pointer is good only
// until a unit opens, because that unloads the menu.
FrmMain *showMenu()
{
    auto *menu = ui::form<FrmMain>();
    menu->Show();
    return menu;
}

// Changes the first row of ValTeble in the folder's own problem database. A Variant without a
// value stores Null. The caller does this before runSetUp.
void setValues(ProgramFolder &folder, const db::Variant &name, const db::Variant &subtitle)
{
    auto pro = db::Database::open(folder.path(QStringLiteral("nerinchem.pro")));
    auto rs = pro->openRecordset(QStringLiteral("ValTeble"));
    rs->moveFirst();
    rs->edit();
    rs->setField(QStringLiteral("ValName"), name);
    rs->setField(QStringLiteral("ValSname"), subtitle);
    // The new values reach the table only with this call, which closes what edit began.
    rs->update();
}

// The settings dialog loaded, with the results folder chosen and typed in.
FrmInit *settingsDialog(bool other, const QString &typed)
{
    // The controls are set after Load, because loading fills them from the stored settings and
    // would overwrite them. The dialog is not shown, since its buttons can be clicked without
    // that.
    auto *dlg = ui::form<FrmInit>();
    dlg->Load();
    // Option1[0] is the program folder and Option1[1] the other folder.
    dlg->Option1[other ? 1 : 0]->setChecked(true);
    dlg->Text1->setText(typed);
    return dlg;
}
} // namespace

// Each test makes its own ProgramFolder, and runSetUp then opens the databases in it; a test that
// needs a load error leaves runSetUp out or deletes a row. The forms work on globals such as
// SeisekiPath, SeisekiDB and RndCount, which outlast a single test. MsgBoxScript catches the
// message boxes, and without a given answer a question counts as accepted.
class TestMenu : public QObject
{
    Q_OBJECT
private slots:
    void loadFillsUnitListAndCaptions();
    void menuOpensUnitAlone_data();
    void menuOpensUnitAlone();
    void activationStartsANewDrawCycle();
    void leavingAUnitShowsTheMenuAfresh();
    void sixthUnitEntryDoesNothing();
    void exitEndsAtOnceAndUnloadsPlayerDialog();
    void closeBoxEndsTheProgram();
    void helpCommands_data();
    void helpCommands();
    void menuAndUnitsOpenRealHelp_data();
    void menuAndUnitsOpenRealHelp();
    void fileMenuClearsAndCompacts();
    void versionBoxShowsSettingsRow_data();
    void versionBoxShowsSettingsRow();
    void versionBoxWithoutSettingsRowKeepsDesignCaptions();
    void settingsDialogLoads_data();
    void settingsDialogLoads();
    void settingsDialogStores_data();
    void settingsDialogStores();
    void settingsDialogTakesOnlyAFile();
    void settingsDialogRefusesAResultsFileThatCannotBeWritten();
    void settingsDialogNoChangesNothing();
    void settingsDialogCancelStoresNothing();
    void settingsDialogLoadErrorKeepsDesignState();
    void fixedBorderDialogsCannotBeResized_data();
    void fixedBorderDialogsCannotBeResized();
};

void TestMenu::loadFillsUnitListAndCaptions()
{
    ProgramFolder folder;
    QVERIFY(runSetUp());
    auto *menu = showMenu();
    QCOMPARE(menu->windowTitle(), QStringLiteral("Nerinミレア(メニュー画面)"));
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(ProName[i], kTitles[i]);
        // QCOMPARE wants both sides to have the same type, hence the cast to int.
        QCOMPARE(int(ProNum[i]), 31 + i);
        QCOMPARE(menu->MainCmd[i]->text(), kTitles[i]);
        QCOMPARE(menu->mnuProNo[i]->text(), kTitles[i]);
    }
    // There are five units but six menu entries, so the last one has no caption.
    QCOMPARE(menu->mnuProNo[5]->text(), QString());
    QCOMPARE(menu->mnuFileNo[4]->text(), QStringLiteral("終了(&X)"));
    QVERIFY(menu->mnuFileNo[3]->isSeparator());
    QVERIFY(menu->mnuHelpNo[2]->isSeparator());
}

// Each of the five units is opened by its button and by its menu entry, which makes ten rows.
void TestMenu::menuOpensUnitAlone_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("fromMenu");
    for (int i = 0; i < 5; ++i) {
        QTest::addRow("button %d", 31 + i) << i << false;
        QTest::addRow("menu %d", 31 + i) << i << true;
    }
}

void TestMenu::menuOpensUnitAlone()
{
    QFETCH(int, index);
    QFETCH(bool, fromMenu);
    ProgramFolder folder;
    QVERIFY(runSetUp());
    auto *menu = ui::form<FrmMain>();
    menu->Show();
    // Made after the menu is shown, so only messages from opening the unit are counted.
    MsgBoxScript boxes;
    if (fromMenu)
        menu->mnuProNo[std::size_t(index)]->trigger();
    else
        menu->MainCmd[std::size_t(index)]->click();
    QCOMPARE(boxes.count(), 0);
    // The unit's window is the only form left, so opening a unit unloads the menu. The name
    // follows from the number: index 0 gives FrmPro31.
    QCOMPARE(loadedNames(), QStringList { QStringLiteral("FrmPro%1").arg(31 + index) });
    QVERIFY(ui::Form::loadedForms().first()->isVisible());
}

void TestMenu::activationStartsANewDrawCycle()
{
    ui::testing::FakeClock clock;
    ProgramFolder folder;
    // The same generator values twice: without a cleared history the second draw would have to
    // differ.
    ui::Clock::setRandomValues({ 0.5, 0.5, 0.9 });
    const int first = RndProNo(30, 30);
    auto *menu = ui::form<FrmMain>();
    menu->Show(); // activation clears the history
    // A cleared history has a count of 1, not 0.
    QCOMPARE(int(RndCount), 1);
    QCOMPARE(int(RndProNo(30, 30)), first);
}

void TestMenu::leavingAUnitShowsTheMenuAfresh()
{
    ProgramFolder folder;
    QVERIFY(runSetUp());
    showMenu()->MainCmd[0]->click();
    // Any value other than 1 will do; it shows that the return to the menu resets the count.
    RndCount = 5;
    MsgBoxScript boxes;
    // The unit is the only loaded form at this point, so the first one is the unit. Closing it
    // loads the menu again.
    ui::Form::loadedForms().first()->close();
    QCOMPARE(loadedNames(), QStringList { QStringLiteral("FrmMain") });
    // The menu is looked up anew because the one that opened the unit is gone.
    QVERIFY(ui::loadedForm<FrmMain>()->isVisible());
    QCOMPARE(RndCount, qint16(1));
}

void TestMenu::sixthUnitEntryDoesNothing()
{
    ProgramFolder folder;
    QVERIFY(runSetUp());
    auto *menu = showMenu();
    MsgBoxScript boxes;
    menu->mnuProNo[5]->trigger();
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(loadedNames(), QStringList { QStringLiteral("FrmMain") });
    // The entry must not leave a busy pointer behind, even though it opens nothing.
    QCOMPARE(ui::pointer(menu), ui::Pointer::Normal);
}

// Leaving by the menu entry ends the program directly instead of closing the menu window. The
// player dialog is unloaded first, even when it is hidden.
void TestMenu::exitEndsAtOnceAndUnloadsPlayerDialog()
{
    ProgramFolder folder;
    QVERIFY(runSetUp());
    auto *menu = showMenu();
    auto *player = ui::form<PlayerStandIn>();
    player->Load();
    player->Hide();
    // Records the end of the program instead of carrying it out, so the test can go on and look at
    // the forms.
    EndRecorder end;
    MsgBoxScript boxes;
    menu->mnuFileNo[4]->trigger();
    QCOMPARE(end.count(), 1);
    QCOMPARE(boxes.count(), 0);
    QVERIFY(!FormLoaded(QStringLiteral("F_Player")));
    QVERIFY(FormLoaded(QStringLiteral("FrmMain"))); // no unload handling ran
}

// Unlike the exit entry, the close box unloads the menu itself as well. The program still ends
// only once.
void TestMenu::closeBoxEndsTheProgram()
{
    ProgramFolder folder;
    QVERIFY(runSetUp());
    auto *menu = showMenu();
    ui::form<PlayerStandIn>()->Load();
    EndRecorder end;
    // The menu is unloaded by this call, so its pointer is not used afterwards.
    menu->close();
    QVERIFY(!FormLoaded(QStringLiteral("FrmMain")));
    QVERIFY(!FormLoaded(QStringLiteral("F_Player")));
    QCOMPARE(end.count(), 1);
}

void TestMenu::helpCommands_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("command");
    QTest::newRow("contents") << 0 << 3;
    QTest::newRow("keyword search") << 1 << 261;
}

void TestMenu::helpCommands()
{
    QFETCH(int, entry);
    QFETCH(int, command);
    ProgramFolder folder;
    QVERIFY(runSetUp());
    auto *menu = showMenu();
    QString file;
    int got = 0;
    // The handler holds references to the two locals above, so it must not outlive this function.
    ui::setHelpHandler([&](const QString &f, int c) {
        file = f;
        got = c;
    });
    menu->mnuHelpNo[entry]->trigger();
    // Taken away before the comparisons, because a failed QCOMPARE returns at once and would leave
    // the handler with dead references.
    ui::setHelpHandler({});
    QCOMPARE(file, folder.path(QStringLiteral("nerinchem.hlp")));
    QCOMPARE(got, command);
}

// Two rows for the menu and two for each of the five units. Contents opens tab 0 and keyword
// search tab 1.
void TestMenu::menuAndUnitsOpenRealHelp_data()
{
    QTest::addColumn<int>("unit"); // -1: the menu screen itself
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("tab");
    QTest::newRow("menu contents") << -1 << 0 << 0;
    QTest::newRow("menu keyword search") << -1 << 1 << 1;
    for (int unit = 0; unit < 5; ++unit) {
        QTest::addRow("unit %d contents", 31 + unit) << unit << 0 << 0;
        QTest::addRow("unit %d keyword search", 31 + unit) << unit << 1 << 1;
    }
}

void TestMenu::menuAndUnitsOpenRealHelp()
{
    QFETCH(int, unit);
    QFETCH(int, entry);
    QFETCH(int, tab);
    ProgramFolder folder;
    // The window reads the help file itself, so a real one has to lie in the program folder before
    // the entry is used.
    ProgramFolder::copyShippedTo(
        QStringLiteral("nerinchem.hlp"), folder.path(QStringLiteral("nerinchem.hlp")));
    QVERIFY(runSetUp());
    auto *menu = showMenu();
    MsgBoxScript boxes;
    if (unit < 0) {
        menu->mnuHelpNo[entry]->trigger();
    } else {
        menu->MainCmd[unit]->click();
        // The click has unloaded the menu, so the help entry must be taken from the unit's window.
        // The cast gives null if the form is no UnitFrame.
        auto *window = dynamic_cast<UnitFrame *>(ui::Form::loadedForms().first());
        QVERIFY(window);
        window->mnuHelpNo[entry]->trigger();
    }
    QCOMPARE(boxes.count(), 0);
    help::HelpWindow *w = help::window();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->helpFile(), folder.path(QStringLiteral("nerinchem.hlp")));
    QCOMPARE(w->tabs->currentIndex(), tab);
    // The help window is not tied to the unit, so the test deletes it and the next data row starts
    // without one.
    delete w;
}

void TestMenu::fileMenuClearsAndCompacts()
{
    ProgramFolder folder;
    QVERIFY(runSetUp());
    // One row each for units 31 and 32, so that clearing one unit can be told from clearing the
    // whole table.
    SeisekiDB->executeSql(QStringLiteral("INSERT INTO \"T_成績記録\" (ProNo, \"氏名\", \"得点\") "
                                         "VALUES (31, 'あ', 5), (32, 'い', 6)"));
    auto *menu = showMenu();
    ModalScript modal;
    // The step has to be queued before the menu entry is triggered, because the modal dialog holds
    // up the trigger until it is closed.
    modal.then([](ui::Form *f) {
        auto *dialog = dynamic_cast<Clsdata *>(f);
        QVERIFY(dialog);
        QCOMPARE(dialog->Label1[0]->text(), QStringLiteral("物質の三態"));
        // Box 0 belongs to the title in Label1[0], so only unit 31 is cleared.
        dialog->Checkdata[0]->setChecked(true);
        dialog->Cmd1->click();
    });
    MsgBoxScript boxes;
    menu->mnuFileNo[1]->trigger();
    QCOMPARE(modal.shown(), QStringList { QStringLiteral("Clsdata") });
    QCOMPARE(boxes.last().text, QStringLiteral("終了しました。"));
    QVERIFY(!FormLoaded(QStringLiteral("Clsdata")));

    // Forgets the messages of clearing, so that the count below covers compacting alone.
    boxes.clear();
    menu->mnuFileNo[2]->trigger();
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.last().text, QStringLiteral("最適化が完了しました。"));
    // Compacting must not leave its backup file in the folder.
    QVERIFY(!QFile::exists(folder.path(QStringLiteral("s_bak.mdb"))));
    // Read through SeisekiDB again, which shows that the database is open and usable after
    // compacting.
    auto rs = SeisekiDB->openRecordset(QStringLiteral("T_成績記録"));
    QCOMPARE(rs->field(QStringLiteral("ProNo")).toInteger(), 32);
    rs->moveNext();
    // The end after one step means that the row of unit 32 is the only one left.
    QVERIFY(rs->eof());
}

// The brackets are added to the subtitle on display. Without a subtitle they stay, with nothing
// between them.
void TestMenu::versionBoxShowsSettingsRow_data()
{
    QTest::addColumn<db::Variant>("subtitle");
    QTest::addColumn<QString>("shown");
    QTest::newRow("subtitle") << db::Variant("物質の状態") << QStringLiteral("（物質の状態）");
    QTest::newRow("no subtitle") << db::Variant() << QStringLiteral("（）");
}

void TestMenu::versionBoxShowsSettingsRow()
{
    QFETCH(db::Variant, subtitle);
    QFETCH(QString, shown);
    ProgramFolder folder;
    // Written before runSetUp, so that the row is in place when the program opens the database.
    setValues(folder, "ミレア Vol.３", subtitle);
    QVERIFY(runSetUp());
    auto *menu = showMenu();
    ModalScript modal;
    QString name, sub;
    // The captions are copied while the box is open, because the button unloads the form and its
    // labels with it.
    modal.then([&](ui::Form *f) {
        auto *ver = static_cast<FrmVer *>(f);
        name = ver->ValName->text();
        sub = ver->ValSname->text();
        ver->Command1->click();
    });
    MsgBoxScript boxes;
    menu->mnuHelpNo[3]->trigger();
    QCOMPARE(modal.shown(), QStringList { QStringLiteral("FrmVer") });
    QCOMPARE(name, QStringLiteral("ミレア Vol.３"));
    QCOMPARE(sub, shown);
    QCOMPARE(boxes.count(), 0);
    QVERIFY(!FormLoaded(QStringLiteral("FrmVer")));
}

void TestMenu::versionBoxWithoutSettingsRowKeepsDesignCaptions()
{
    ProgramFolder folder;
    QVERIFY(runSetUp());
    // Deleted after the set-up, so the database is open and only the row is missing.
    ProDB->executeSql(QStringLiteral("DELETE FROM ValTeble"));
    MsgBoxScript boxes;
    auto *ver = ui::form<FrmVer>();
    ver->Load();
    // The error is reported in one box and does not stop the form from loading. The labels keep
    // the captions from the design, which are their own names.
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().style, 0);
    QCOMPARE(boxes.last().title, QStringLiteral("Nerinミレア"));
    QCOMPARE(ver->ValName->text(), QStringLiteral("ValName"));
    QCOMPARE(ver->ValSname->text(), QStringLiteral("ValSname"));
}

// The flag decides which folder is shown. With 0 the stored path is passed over and the program
// folder appears in the text box.
void TestMenu::settingsDialogLoads_data()
{
    QTest::addColumn<int>("pathflag");
    QTest::addColumn<bool>("other");
    QTest::newRow("program folder") << 0 << false;
    QTest::newRow("other folder") << 1 << true;
}

void TestMenu::settingsDialogLoads()
{
    QFETCH(int, pathflag);
    QFETCH(bool, other);
    ProgramFolder folder;
    folder.setSettings(db::Variant::integer(qint16(pathflag)), "/srv/results/");
    QVERIFY(runSetUp());
    auto *dlg = ui::form<FrmInit>();
    dlg->Load();
    QCOMPARE(dlg->Option1[1]->isChecked(), other);
    QCOMPARE(dlg->Text1->text(), other ? QStringLiteral("/srv/results/") : AppDir());
}

// The stored folder always ends in one slash: one is added where it is missing and none where it
// is there. An empty text becomes "/", where no results file is found. With the program folder
// chosen the typed text has no effect, and "app" in the stored column stands for AppDir().
void TestMenu::settingsDialogStores_data()
{
    QTest::addColumn<bool>("other");
    QTest::addColumn<QString>("typed"); // "%1" stands for a folder holding a results file
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("found");
    QTest::newRow("other folder, slash added") << true << "%1"
                                               << "%1/" << 1 << true;
    QTest::newRow("other folder with slash") << true << "%1/"
                                             << "%1/" << 1 << true;
    QTest::newRow("other folder, empty text") << true << ""
                                              << "/" << 1 << false;
    QTest::newRow("program folder ignores the text") << false << "/nowhere"
                                                     << "app" << 0 << true;
}

void TestMenu::settingsDialogStores()
{
    QFETCH(bool, other);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(int, flag);
    QFETCH(bool, found);
    ProgramFolder folder;
    QTemporaryDir elsewhere;
    ProgramFolder::copyShippedTo(
        QStringLiteral("seiseki.dat"), elsewhere.filePath(QStringLiteral("seiseki.dat")));
    QVERIFY(runSetUp());
    // Kept only to compare addresses. The object may be gone once the dialog has opened another
    // database.
    const db::Database *before = SeisekiDB.get();
    // A text without %1 comes back from arg unchanged, with no more than a warning from Qt.
    auto *dlg = settingsDialog(other, typed.arg(elsewhere.path()));
    MsgBoxScript boxes;
    dlg->Cmd1->click();

    const QString expectedFolder
        = stored == QLatin1String("app") ? AppDir() : stored.arg(elsewhere.path());
    QCOMPARE(folder.setting(QStringLiteral("pathname")).toString(), expectedFolder);
    QCOMPARE(int(folder.setting(QStringLiteral("pathflag")).toInteger()), flag);
    // The path in use changes even if no file is found there. With "%1" typed it becomes the other
    // folder, a slash and seiseki.dat.
    QCOMPARE(SeisekiPath, (flag == 1 ? expectedFolder : AppDir()) + QStringLiteral("seiseki.dat"));

    QCOMPARE(boxes.shown().first().style, 36);
    QCOMPARE(boxes.shown().first().title, QStringLiteral("確認メッセージ"));
    QCOMPARE(boxes.shown().first().text,
        QStringLiteral("データファイルのパスを更新します。よろしいですか？"));
    QCOMPARE(boxes.last().text, QStringLiteral("設定の更新が完了しました！"));
    QCOMPARE(boxes.last().style, 64);
    // The question and the final message make two. A results file that is not found puts a third
    // between them.
    QCOMPARE(boxes.count(), found ? 2 : 3);
    if (found) {
        // The new database is already open when the dialog closes; no restart is needed.
        QVERIFY(SeisekiDB && SeisekiDB->path() == SeisekiPath);
    } else {
        QCOMPARE(boxes.shown().at(1).text,
            QStringLiteral("成績ファイルが見つかりません。\r\n初期設定をして下さい！"));
        QCOMPARE(SeisekiDB.get(), before); // the database held before stays
    }
    QVERIFY(!FormLoaded(QStringLiteral("FrmInit")));
}

void TestMenu::settingsDialogTakesOnlyAFile()
{
    ProgramFolder folder;
    QTemporaryDir elsewhere;
    // A folder bears the name of the results file, so a test for mere existence would accept it.
    QVERIFY(QDir(elsewhere.path()).mkdir(QStringLiteral("seiseki.dat")));
    QVERIFY(runSetUp());
    const db::Database *before = SeisekiDB.get();
    auto *dlg = settingsDialog(true, elsewhere.path());
    MsgBoxScript boxes;
    dlg->Cmd1->click();
    // The folder is treated like a missing file: the settings are stored and the dialog closes,
    // but the old database stays in use.
    QCOMPARE(boxes.count(), 3);
    QCOMPARE(boxes.shown().at(1).text,
        QStringLiteral("成績ファイルが見つかりません。\r\n初期設定をして下さい！"));
    QCOMPARE(boxes.last().text, QStringLiteral("設定の更新が完了しました！"));
    QCOMPARE(SeisekiDB.get(), before);
    QVERIFY(!FormLoaded(QStringLiteral("FrmInit")));
}

void TestMenu::settingsDialogRefusesAResultsFileThatCannotBeWritten()
{
    ProgramFolder folder;
    QTemporaryDir elsewhere;
    const QString results = elsewhere.filePath(QStringLiteral("seiseki.dat"));
    ProgramFolder::copyShippedTo(QStringLiteral("seiseki.dat"), results);
    ReadOnlyPath readOnly(results);
    // Some users, such as root, can write a read-only file. The error cannot be brought about for
    // them, so the test is skipped.
    if (!readOnly.ok())
        QSKIP("this user can write the file all the same");
    QVERIFY(runSetUp());
    const db::Database *before = SeisekiDB.get();
    auto *dlg = settingsDialog(true, elsewhere.path());
    MsgBoxScript boxes;
    dlg->Cmd1->click();
    // The error's own text, and the dialog stays open with what was done before the error.
    QCOMPARE(boxes.count(), 2);
    // An error box in place of the final message, and its text names the file.
    QCOMPARE(boxes.last().style, 0);
    QVERIFY2(boxes.last().text.contains(results), qPrintable(boxes.last().text));
    // The path is set before the file is opened, so after the error it is already the new one
    // while SeisekiDB is still the old database.
    QCOMPARE(SeisekiPath, results);
    QCOMPARE(SeisekiDB.get(), before);
    QVERIFY(FormLoaded(QStringLiteral("FrmInit")));
}

void TestMenu::settingsDialogNoChangesNothing()
{
    ProgramFolder folder;
    QVERIFY(runSetUp());
    const QString pathBefore = SeisekiPath;
    const db::Database *before = SeisekiDB.get();
    auto *dlg = settingsDialog(true, QStringLiteral("/elsewhere"));
    MsgBoxScript boxes;
    // Given before the click, because the question is asked and answered within it.
    boxes.answer(ui::vbNo);
    dlg->Cmd1->click();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(int(folder.setting(QStringLiteral("pathflag")).toInteger()), 0);
    QCOMPARE(SeisekiPath, pathBefore);
    QCOMPARE(SeisekiDB.get(), before);
    // After a no the dialog stays open with nothing stored, so the user can correct the entry or
    // cancel.
    QVERIFY(FormLoaded(QStringLiteral("FrmInit")));
}

void TestMenu::settingsDialogCancelStoresNothing()
{
    ProgramFolder folder;
    QVERIFY(runSetUp());
    auto *dlg = settingsDialog(true, QStringLiteral("/elsewhere"));
    MsgBoxScript boxes;
    // Cancelling asks no question and closes the dialog, and the changed controls are dropped.
    dlg->Command2->click();
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(int(folder.setting(QStringLiteral("pathflag")).toInteger()), 0);
    QVERIFY(!FormLoaded(QStringLiteral("FrmInit")));
}

// The error is caught during loading and reported once. The dialog is still loaded, with the
// program folder chosen and the text box holding its own name.
void TestMenu::settingsDialogLoadErrorKeepsDesignState()
{
    ProgramFolder folder;
    MsgBoxScript boxes;
    auto *dlg = ui::form<FrmInit>(); // no set-up: the problem database is not open
    dlg->Load();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().style, 0);
    QCOMPARE(boxes.last().title, QStringLiteral("Nerinミレア"));
    QVERIFY(dlg->Option1[0]->isChecked());
    QCOMPARE(dlg->Text1->text(), QStringLiteral("Text1"));
}

// Both dialogs with and without readable settings, since a load error must not skip the step that
// fixes the size.
void TestMenu::fixedBorderDialogsCannotBeResized_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("settingsReadable");
    for (const QString &window : { QStringLiteral("FrmVer"), QStringLiteral("FrmInit") }) {
        QTest::addRow("%s", qPrintable(window)) << window << true;
        QTest::addRow("%s after a load error", qPrintable(window)) << window << false;
    }
}

void TestMenu::fixedBorderDialogsCannotBeResized()
{
    QFETCH(QString, window);
    QFETCH(bool, settingsReadable);
    ProgramFolder folder;
    if (settingsReadable)
        QVERIFY(runSetUp());
    MsgBoxScript boxes;
    // The two form types are unrelated pointers, so one side is cast to the base for the choice to
    // have a common type.
    ui::Form *dlg = window == QLatin1String("FrmVer") ? static_cast<ui::Form *>(ui::form<FrmVer>())
                                                      : ui::form<FrmInit>();
    dlg->Show();
    QCOMPARE(boxes.count(), settingsReadable ? 0 : 1);
    // Checked first, because an empty window would meet the two comparisons below without having
    // been laid out.
    QVERIFY(!dlg->size().isEmpty());
    // With the smallest and the largest size both equal to the current one, the window cannot be
    // resized in either direction.
    QCOMPARE(dlg->minimumSize(), dlg->size());
    QCOMPARE(dlg->maximumSize(), dlg->size());
}

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
