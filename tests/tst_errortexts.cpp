// Trapped run-time errors show the runtime's own text for their number, and nothing else.
#include "StartUp.h"
#include "app/FrmInit.h"
#include "common/FrmVer.h"
#include "error/Error.h"
#include "units/FrmPro31.h"

#include <QtTest>

#include <functional>

using namespace CommonMod;
using ui::testing::MsgBoxScript;

namespace {

// Drives the program into run-time errors and compares the text of the last message box with the
// runtime's own text. Each data row holds two functions: one prepares a fresh program folder,
// usually by running the set-up, and the other does the action that fails. The errors come from a
// problem database that is not open or from a Null in a field the action reads. A last test checks
// the error class alone, with and without a text of its own.
const QString kObjectNotSet
    = QStringLiteral("オブジェクト変数または With ブロック変数が設定されていません。");
const QString kNull = QStringLiteral("Null の使い方が不正です。");

// Puts Null into one field of the settings row, as a file of another make may hold it.
void nullSetting(db::Database &pro, const QString &field)
{
    // The copy is made because the new table declares no NOT NULL, so any of its fields can take
    // the Null. SELECT * fills the columns by position, so their order here must match the
    // original table.
    pro.executeSql(QStringLiteral(
        "CREATE TABLE v (ValName TEXT, ValSname TEXT, pathflag SMALLINT, pathname TEXT);"
        "INSERT INTO v SELECT * FROM ValTeble; DROP TABLE ValTeble;"
        "ALTER TABLE v RENAME TO ValTeble; UPDATE ValTeble SET \"%1\" = NULL;")
                       .arg(field));
}

// Opens the file itself, for use before the set-up has run; the other overload works on a database
// that is already open.
void nullSetting(ProgramFolder &folder, const QString &field)
{
    nullSetting(*db::Database::open(folder.path(QStringLiteral("nerinchem.pro"))), field);
}

// One problem whose field is Null, the only row of unit 31's table.
void nullProblemField(ProgramFolder &folder, const QString &field)
{
    auto pro = db::Database::open(folder.path(QStringLiteral("nerinchem.pro")));
    // The row is first stored with every named field filled, so the UPDATE leaves exactly the
    // chosen one of them Null.
    pro->executeSql(
        QStringLiteral("DELETE FROM \"物質の三態\";"
                       "INSERT INTO \"物質の三態\" (\"問題No\", Type1, Type2, QText0, Ans0)"
                       " VALUES (1, 1, 1, '問', 1);"
                       "UPDATE \"物質の三態\" SET \"%1\" = NULL;")
            .arg(field));
}

void makeProblem()
{
    auto *unit = ui::form<FrmPro31>();
    unit->Show();
    ClearDrawHistory();
    unit->make_prob();
}

using Scenario = std::function<void(ProgramFolder &)>;

} // namespace

Q_DECLARE_METATYPE(Scenario)

class TestErrorTexts : public QObject
{
    Q_OBJECT
private slots:
    void runtimeTextShown_data();
    void runtimeTextShown();
    void ownTextOnlyWhereGiven();
};

void TestErrorTexts::runtimeTextShown_data()
{
    QTest::addColumn<Scenario>("prepare");
    QTest::addColumn<Scenario>("act");
    QTest::addColumn<QString>("text");
    const Scenario version = [](ProgramFolder &) { ui::form<FrmVer>()->Load(); };
    const Scenario location = [](ProgramFolder &) { ui::form<FrmInit>()->Load(); };
    const Scenario noProblemFile = [](ProgramFolder &) {
        QVERIFY(runSetUp());
        // The set-up succeeds first and then the shared database pointer is emptied, so the action
        // meets an object that is not set, not a failed start.
        ProDB.reset();
    };
    QTest::newRow("version box, no problem database") << noProblemFile << version << kObjectNotSet;
    QTest::newRow("version box, Null ValName") << Scenario([](ProgramFolder &f) {
        nullSetting(f, QStringLiteral("ValName"));
        QVERIFY(runSetUp());
    }) << version << kNull;
    QTest::newRow("location dialog, no problem database")
        << noProblemFile << location << kObjectNotSet;
    QTest::newRow("location dialog, Null pathflag") << Scenario([](ProgramFolder &) {
        QVERIFY(runSetUp());
        // Set to Null after the set-up, through the open database. The start-up row below covers a
        // Null that is already there at the start.
        nullSetting(*ProDB, QStringLiteral("pathflag"));
    }) << location << kNull;
    QTest::newRow("start-up, Null pathflag") << Scenario([](ProgramFolder &f) {
        nullSetting(f, QStringLiteral("pathflag"));
    }) << Scenario([](ProgramFolder &) {
        // This row does not run the set-up, so it has to supply the menu form itself.
        CommonMod::MenuForm = [] { return ui::form<FrmMain>(); };
        ui::form<FrmOpen>()->OpenInitial();
    }) << kNull;
    QTest::newRow("making, no problem database")
        << noProblemFile << Scenario([](ProgramFolder &) { makeProblem(); }) << kObjectNotSet;
    for (const char *field : { "Type1", "Type2" }) {
        // The field is captured by value: the functions run long after the loop has ended, and the
        // pointer refers to a string literal that lasts as long as the program.
        QTest::addRow("making, Null %s", field) << Scenario([field](ProgramFolder &f) {
            nullProblemField(f, QString::fromUtf8(field));
            QVERIFY(runSetUp());
        }) << Scenario([](ProgramFolder &) { makeProblem(); })
                                                << kNull;
    }
}

void TestErrorTexts::runtimeTextShown()
{
    QFETCH(Scenario, prepare);
    QFETCH(Scenario, act);
    QFETCH(QString, text);
    ProgramFolder folder;
    prepare(folder);
    MsgBoxScript boxes; // the question of making a problem is answered Yes
    act(folder);
    QVERIFY(boxes.count() >= 1);
    // Other boxes, such as the question before making a problem, may come first, so the last one
    // is compared.
    QCOMPARE(boxes.last().text, text);
    QCOMPARE(boxes.last().style, 0);
}

// Errors with a text of the engine keep it; the number alone gives the runtime's text.
void TestErrorTexts::ownTextOnlyWhereGiven()
{
    // Built from the number alone, the error looks up the runtime's text.
    QCOMPARE(platform::Error(platform::err::ObjectNotSet).text(), kObjectNotSet);
    QCOMPARE(platform::Error(platform::err::InvalidUseOfNull).text(), kNull);
    QCOMPARE(QString::fromUtf8(platform::Error(platform::err::TypeMismatch).what()),
        QStringLiteral("型が一致しません。"));
    // A text passed in wins over the one for the number, and the number itself is kept.
    const platform::Error engine(platform::err::NoCurrentRecord, QStringLiteral("x"));
    QCOMPARE(engine.number(), 3021);
    QCOMPARE(engine.text(), QStringLiteral("x"));
}

QTEST_MAIN(TestErrorTexts)
#include "tst_errortexts.moc"
