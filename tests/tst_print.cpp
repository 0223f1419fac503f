// The print query, the report engine and its preview, and the print dialog.
#include "PrintFixture.h"
#include "results/Crpe32.h"
#include "results/FrmPrint.h"
#include "results/PrintQuery.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <QtTest>
#include <cstring>

using namespace CommonMod;
using ui::testing::MsgBoxScript;

namespace {

// Every refused filter entry gives this one text, whichever of the three fields is wrong, so the
// refusal tests compare with it whatever the bad value was.
const QString kBadFilter
    = QStringLiteral("学年・組は半角の数値で、実施日は yy/m/d の形で入力して下さい！");

// "年-組-番" of the rows the print query selects, in its order.
QStringList selected()
{
    QStringList out;
    // Reads the stored query back through the database rather than from its SQL text. Nothing is
    // sorted here, so a comparison with an expected list checks the query's order as well as its
    // choice of rows.
    auto rs = SeisekiDB->openRecordset(results::kPrintQuery, db::RecordsetType::Dynaset);
    for (; !rs->eof(); rs->moveNext())
        out << QStringLiteral("%1-%2-%3")
                   .arg(rs->field(QStringLiteral("年")).toString(),
                       rs->field(QStringLiteral("組")).toString(),
                       rs->field(QStringLiteral("番")).toString());
    return out;
}

// Shows the dialog without a modal loop, so the test goes on at once and can call the click
// handlers itself. The caller gets a plain pointer and does not delete it; Unload() is how tests
// close the form.
FrmPrint *loadDialog()
{
    auto *dialog = ui::form<FrmPrint>();
    dialog->Show();
    return dialog;
}

// The library's routines with a count of every call by name.
struct CountingRoutines
{
    // A routine that was never called has no entry; the tests read with value(), which then gives
    // 0.
    QMap<QString, int> calls;
    // The wrappers hold a pointer to this object, so it must outlive their use. Tests declare it
    // before the RoutinesGuard, which is therefore destroyed first and puts the library's routines
    // back.
    Crpe32::Routines make()
    {
        Crpe32::Routines r = Crpe32::libraryRoutines();
        // Wraps a routine of any signature: the inner lambda raises the count under the routine's
        // name, then passes the arguments on and returns the real result. A call is counted even
        // when the routine fails. Routines not wrapped below stay uncounted.
        auto count = [this](const char *name, auto f) {
            return [this, name, f](auto... args) {
                ++calls[QLatin1String(name)];
                return f(args...);
            };
        };
        r.PEOpenEngine = count("PEOpenEngine", r.PEOpenEngine);
        r.PECloseEngine = count("PECloseEngine", r.PECloseEngine);
        r.PESetNthTableLocation = count("PESetNthTableLocation", r.PESetNthTableLocation);
        r.PEStartPrintJob = count("PEStartPrintJob", r.PEStartPrintJob);
        return r;
    }
};

// Installs replacement routines for one scope. A failing QCOMPARE or QVERIFY returns from the test
// early, and the destructor still restores the library's routines, so the next test does not run
// on the replacements.
struct RoutinesGuard
{
    explicit RoutinesGuard(Crpe32::Routines r) { Crpe32::setRoutines(std::move(r)); }
    ~RoutinesGuard() { Crpe32::setRoutines(Crpe32::libraryRoutines()); }
};

// The next widget after w that the Tab key reaches.
QWidget *nextTabStop(QWidget *w)
{
    // The step comes before the check, so w itself is not returned unless the chain comes all the
    // way round to it. The focus chain is a ring, so at least one widget in it must accept Tab or
    // the loop does not end.
    do
        w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus));
    return w;
}

// The preview is reached through its meta-object by method name, so the tests need only a QWidget
// pointer. If the call cannot be made, the initial 0 is returned and the caller's check fails.
int previewPages(QWidget *preview)
{
    int pages = 0;
    QMetaObject::invokeMethod(preview, "pageCount", Q_RETURN_ARG(int, pages));
    return pages;
}

int previewPage(QWidget *preview)
{
    int page = 0;
    QMetaObject::invokeMethod(preview, "currentPage", Q_RETURN_ARG(int, page));
    return page;
}

double previewZoom(QWidget *preview)
{
    double zoom = 0;
    QMetaObject::invokeMethod(preview, "zoom", Q_RETURN_ARG(double, zoom));
    return zoom;
}

// Saves the preview to path and returns the text of that PDF. A failed save, or a call that cannot
// be made, leaves ok false and gives an empty string, so tests must look for text that has to be
// present.
QString savedPdfText(QWidget *preview, const QString &path)
{
    bool ok = false;
    QMetaObject::invokeMethod(preview, "saveAsPdf", Q_RETURN_ARG(bool, ok), Q_ARG(QString, path));
    return ok ? pdfText(path) : QString();
}

} // namespace

// Each test builds its own PrintFolder, and most add a MsgBoxScript that collects the messages
// shown. Tests that swap engine routines do so through a RoutinesGuard, so no test depends on the
// one before it.
class TestPrint : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test, and for data-driven tests before every data row, so whatever reads
    // ui::Clock sees the same moment on each run.
    void init() { ui::Clock::setFake(QDateTime(QDate(2024, 6, 1), QTime(10, 0))); }
    void cleanup() { ui::Clock::reset(); }

    void query_data();
    void query();
    void queryNeverTakesTextAsSql_data();
    void queryNeverTakesTextAsSql();
    void refusedEntryPrintsNothing();
    void firstPrintCreatesTheQueryAndLaterPrintsReplaceIt();
    void printWithoutResultsFileStillRunsTheJob();

    void missingReportGivesEveryMessageAndNoPreview();
    void secondLocationSettingSucceeds();
    void locationMustFitIn255Bytes_data();
    void locationMustFitIn255Bytes();
    void twoPressesMakeTwoPreviews();
    void previewTakesInputBesideTheModalDialog();
    void reopenedDialogReopensTheEngineAndStartsEmpty();
    void engineNotAvailableEndsTheProgram();
    void missingLibraryIsToldOnceWithoutEnding();
    void previewPagesHoldTheRows();
    void savedRowsAreDiscarded();
    void engineChecksItsRecords();

    void enterRing_data();
    void enterRing();
    void dialogLayout();
};

// Each row gives the three filter texts and the "year-class-number" list expected from the rows
// that query() adds. An empty text means no condition on that column.
void TestPrint::query_data()
{
    QTest::addColumn<QString>("nen");
    QTest::addColumn<QString>("kumi");
    QTest::addColumn<QString>("pday");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("all empty: every row with values, by year, class, number")
        << ""
        << ""
        << "" << QStringList { "1-1-1", "1-1-3", "1-2-2", "2-1-1", "2-1-5" };
    QTest::newRow("only a date") << ""
                                 << ""
                                 << "24/4/2" << QStringList { "1-1-3", "2-1-5" };
    // Must select the same rows as 24/4/2 above: a two-digit year 24 and the full 2024 name the
    // same date.
    QTest::newRow("full year date") << ""
                                    << ""
                                    << "2024/4/2" << QStringList { "1-1-3", "2-1-5" };
    QTest::newRow("year and class") << "1"
                                    << "1"
                                    << "" << QStringList { "1-1-1", "1-1-3" };
    QTest::newRow("everything") << "2"
                                << "1"
                                << "24/4/1" << QStringList { "2-1-1" };
    // A filter that is well formed but matches nothing is no error: the list is empty and query()
    // still expects no message.
    QTest::newRow("nothing matches") << "3"
                                     << ""
                                     << "" << QStringList {};
}

// Nine rows go in, out of order. Three drop out for a null year, class or date and one for its
// unit, which leaves the five of the unfiltered case: 1-1-1, 1-1-3, 1-2-2, 2-1-1, 2-1-5.
void TestPrint::query()
{
    QFETCH(QString, nen);
    QFETCH(QString, kumi);
    QFETCH(QString, pday);
    QFETCH(QStringList, rows);
    PrintFolder folder;
    auto row = [](int year, int klass, int ban, QDate day) {
        ResultRow r;
        r.year = year;
        r.kumi = klass;
        r.ban = ban;
        r.date = day;
        return r;
    };
    const QDate d1(2024, 4, 1);
    const QDate d2(2024, 4, 2);
    // This row and the next two are complete except for one null, so only that null can keep them
    // out. Their number 9 occurs in no expected list, so a row let through by mistake is easy to
    // spot.
    ResultRow nullYear = row(1, 1, 9, d1);
    nullYear.year = db::Variant();
    ResultRow nullClass = row(1, 1, 9, d1);
    nullClass.kumi = db::Variant();
    ResultRow nullDate = row(1, 1, 9, d1);
    nullDate.date = db::Variant();
    // Differs from the wanted rows only in proNo: 32, where Print_DQ2 is asked for 31. The other
    // rows keep the default of ResultRow, which the expected lists rely on.
    ResultRow otherUnit = row(1, 1, 4, d1);
    otherUnit.proNo = 32;
    addResultRows({ row(2, 1, 5, d2), row(1, 2, 2, d1), nullYear, row(1, 1, 3, d2), nullClass,
        row(2, 1, 1, d1), otherUnit, nullDate, row(1, 1, 1, d1) });

    MsgBoxScript boxes;
    auto *dialog = loadDialog();
    dialog->Print_DQ2(31, nen, kumi, pday);
    QCOMPARE(texts(boxes), QStringList());
    QCOMPARE(selected(), rows);
}

// Each case has one bad field and leaves the others empty or valid, so that field alone must cause
// the refusal.
void TestPrint::queryNeverTakesTextAsSql_data()
{
    QTest::addColumn<QString>("nen");
    QTest::addColumn<QString>("kumi");
    QTest::addColumn<QString>("pday");
    QTest::newRow("quote") << "1'"
                           << ""
                           << "";
    QTest::newRow("bracket") << "[年"
                             << ""
                             << "";
    QTest::newRow("letters") << ""
                             << "a"
                             << "";
    // Unicode counts this character as a digit, so a check such as QChar::isDigit would let it
    // pass; only the half-width 0 to 9 are accepted.
    QTest::newRow("full-width digit") << "１"
                                      << ""
                                      << "";
    QTest::newRow("sign") << "-1"
                          << ""
                          << "";
    // Pasted into the condition as text, this would make it true for every row.
    QTest::newRow("or in the class") << "1"
                                     << "1 OR 1=1"
                                     << "";
    // All 300 characters are valid digits, so a check of the characters alone is not enough; the
    // number fits no integer type.
    QTest::newRow("long text") << QString(300, QLatin1Char('9')) << ""
                               << "";
    QTest::newRow("date with quote") << ""
                                     << ""
                                     << "24/4/1'";
    // Has the shape yy/m/d but names month 13, so the date has to exist as well as match the
    // pattern.
    QTest::newRow("date not a date") << ""
                                     << ""
                                     << "24/13/1";
    QTest::newRow("date with text") << ""
                                    << ""
                                    << "') OR (1";
}

// Stores a good query first, then tries the bad entry. The refusal must show exactly one message
// and leave the stored SQL as it was, so the query still returns the two rows of year 1.
void TestPrint::queryNeverTakesTextAsSql()
{
    QFETCH(QString, nen);
    QFETCH(QString, kumi);
    QFETCH(QString, pday);
    PrintFolder folder;
    addResultRows(numberedRows(2));
    auto *dialog = loadDialog();
    dialog->Print_DQ2(31, QStringLiteral("1"), QString(), QString());
    const QString before = SeisekiDB->queryDefSql(results::kPrintQuery);

    // Created after the good print, so the count of 1 below belongs to the refused entry alone.
    MsgBoxScript boxes;
    dialog->Print_DQ2(31, nen, kumi, pday);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, kBadFilter);
    QCOMPARE(boxes.last().style, 48);
    QCOMPARE(boxes.last().title, QStringLiteral("エラーメッセージ"));
    QCOMPARE(SeisekiDB->queryDefSql(results::kPrintQuery), before);
    QCOMPARE(selected(), QStringList({ "1-1-1", "1-1-2" }));
}

// The list of the entry before would otherwise be shown again under the refused one.
void TestPrint::refusedEntryPrintsNothing()
{
    PrintFolder folder;
    addResultRows(numberedRows(2));
    MsgBoxScript boxes;
    auto *dialog = loadDialog();
    dialog->gakunen->setText(QStringLiteral("1"));
    dialog->Cmd1_Click();
    QCOMPARE(PrintFolder::previews().size(), 1);
    dialog->gakunen->setText(QStringLiteral("１"));
    dialog->Cmd1_Click();
    QCOMPARE(texts(boxes), QStringList({ kBadFilter }));
    // Still the one preview of the first press: the refusal stops the click before the report job,
    // not just the change of the query.
    QCOMPARE(PrintFolder::previews().size(), 1);
}

void TestPrint::firstPrintCreatesTheQueryAndLaterPrintsReplaceIt()
{
    PrintFolder folder;
    addResultRows(numberedRows(1));
    // An unrelated query takes index 0. The first print must add a second one, and later prints
    // must replace only their own, so the count goes 1, 2, 2 and index 0 keeps its name.
    SeisekiDB->createQueryDef(QStringLiteral("Q_他のクエリ"), QStringLiteral("SELECT 1"));
    QCOMPARE(SeisekiDB->queryDefCount(), 1);
    MsgBoxScript boxes;
    auto *dialog = loadDialog();
    dialog->Print_DQ2(31, QString(), QString(), QString());
    QCOMPARE(SeisekiDB->queryDefCount(), 2);
    QCOMPARE(selected(), QStringList({ "1-1-1" }));
    dialog->Print_DQ2(31, QStringLiteral("2"), QString(), QString());
    QCOMPARE(SeisekiDB->queryDefCount(), 2);
    QCOMPARE(SeisekiDB->queryDefName(0), QStringLiteral("Q_他のクエリ"));
    // The single row is of year 1, so the filter for year 2 finds nothing. This shows that the
    // second print really replaced the SQL and did not just keep the count.
    QCOMPARE(selected(), QStringList());
    QCOMPARE(boxes.count(), 0);
}

void TestPrint::printWithoutResultsFileStillRunsTheJob()
{
    PrintFolder folder;
    // Leaves no open results database, so the query step fails with the first message. The click
    // carries on from there, and the start of the job adds the second message, "5".
    SeisekiDB.reset();
    CountingRoutines counting;
    RoutinesGuard guard(counting.make());
    MsgBoxScript boxes;
    auto *dialog = loadDialog();
    dialog->Cmd1_Click();
    QCOMPARE(boxes.count(), 2);
    QCOMPARE(boxes.shown().first().text,
        QStringLiteral("オブジェクト変数または With ブロック変数が設定されていません。"));
    QCOMPARE(boxes.shown().first().style, 0);
    // The job runs on the results file; without a stored query in it the job fails.
    QCOMPARE(counting.calls.value(QStringLiteral("PEStartPrintJob")), 1);
    QCOMPARE(boxes.last().text, QStringLiteral("5"));
}

void TestPrint::missingReportGivesEveryMessageAndNoPreview()
{
    PrintFolder folder;
    addResultRows(numberedRows(3));
    QVERIFY(QFile::remove(folder.path(QStringLiteral("report.rpt"))));
    MsgBoxScript boxes;
    auto *dialog = loadDialog();
    dialog->Cmd1_Click();
    // With no report to open there is no job, and each later step still runs and reports its own
    // failure. The 0 in the location message is the result of the second attempt, which failed
    // like the first.
    QCOMPARE(texts(boxes), QStringList({ "1", "2", "ﾛｹｰｼｮﾝ　ｴﾗｰ　0", "4", "5" }));
    for (const auto &b : boxes.shown()) {
        QCOMPARE(b.style, 0);
        QCOMPARE(b.title, QStringLiteral("Nerinミレア"));
    }
    QVERIFY(PrintFolder::previews().isEmpty());
}

// Makes only the first attempt to set the table location fail. The click tries again, shows the
// result of that second attempt, here 1, and still ends with a preview.
void TestPrint::secondLocationSettingSucceeds()
{
    PrintFolder folder;
    addResultRows(numberedRows(3));
    Crpe32::Routines r = Crpe32::libraryRoutines();
    int sets = 0;
    // The capture copies the library's routine before the assignment replaces it, so the wrapper
    // calls the real one. sets is captured by reference and is declared before the guard, so it
    // outlives the installed wrapper.
    r.PESetNthTableLocation
        = [&sets, real = r.PESetNthTableLocation](int16_t job, int16_t n,
              const PETableLocation *l) -> int16_t { return ++sets == 1 ? 0 : real(job, n, l); };
    RoutinesGuard guard(r);
    MsgBoxScript boxes;
    loadDialog()->Cmd1_Click();
    QCOMPARE(sets, 2);
    QCOMPARE(texts(boxes), QStringList({ "ﾛｹｰｼｮﾝ　ｴﾗｰ　1" }));
    QCOMPARE(PrintFolder::previews().size(), 1);
}

// The limit counts bytes, not characters. Up to 255 bytes one call is enough; a longer path is
// refused, which brings the second attempt and the message with its result 0.
void TestPrint::locationMustFitIn255Bytes_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("sets");
    // A file that does not exist: the location is taken and the job then fails to read it.
    QTest::newRow("255 bytes") << 255 << QStringList { "5" } << 1;
    QTest::newRow("256 bytes") << 256 << QStringList { "ﾛｹｰｼｮﾝ　ｴﾗｰ　0" } << 2;
    QTest::newRow("300 bytes") << 300 << QStringList { "ﾛｹｰｼｮﾝ　ｴﾗｰ　0" } << 2;
}

void TestPrint::locationMustFitIn255Bytes()
{
    QFETCH(int, bytes);
    QFETCH(QStringList, messages);
    QFETCH(int, sets);
    PrintFolder folder;
    addResultRows(numberedRows(3));
    CountingRoutines counting;
    RoutinesGuard guard(counting.make());
    // Three bytes a character, as the path is passed in UTF-8.
    const QString dir = folder.dir() + QStringLiteral("/");
    // The bytes left after the folder's own path. With a 40-byte folder and 255 wanted, 215
    // remain: 71 characters of three bytes make 213, and two x fill the rest.
    const int rest = bytes - int(dir.toUtf8().size());
    SeisekiPath = dir + QString(rest / 3, QChar(0x6210)) + QString(rest % 3, QLatin1Char('x'));
    // Checks the path that was built. It also stops the test if the folder's path alone is already
    // longer than the wanted size, since the filling is then empty.
    QCOMPARE(SeisekiPath.toUtf8().size(), bytes);
    MsgBoxScript boxes;
    loadDialog()->Cmd1_Click();
    QCOMPARE(counting.calls.value(QStringLiteral("PESetNthTableLocation")), sets);
    // Over 255 bytes the job runs on the report's own location, the program folder's results.
    QCOMPARE(texts(boxes), messages);
}

void TestPrint::twoPressesMakeTwoPreviews()
{
    PrintFolder folder;
    addResultRows(numberedRows(3));
    MsgBoxScript boxes;
    auto *dialog = loadDialog();
    dialog->gakunen->setText(QStringLiteral("1"));
    dialog->Cmd1_Click();
    dialog->Cmd1_Click();
    QCOMPARE(boxes.count(), 0);
    const auto previews = PrintFolder::previews();
    QCOMPARE(previews.size(), 2);
    QCOMPARE(previews[0]->geometry(), QRect(100, 100, 450, 300));
    // Printing does not clear the entry, so a second press prints the same selection again.
    QCOMPARE(dialog->gakunen->text(), QStringLiteral("1"));
    // Closing the dialog closes the engine; its previews stay.
    QVERIFY(dialog->Unload());
    QCOMPARE(PrintFolder::previews().size(), 2);
}

void TestPrint::previewTakesInputBesideTheModalDialog()
{
    PrintFolder folder;
    addResultRows(numberedRows(3));
    MsgBoxScript boxes;
    ui::testing::ModalScript modal;
    QWindow *transientParent = nullptr;
    QWindow *dialogWindow = nullptr;
    // The script acts on the form while Show() below is still in its modal loop. It prints, notes
    // the two windows and unloads the form, so that Show() can return and the checks can run
    // outside the loop.
    modal.then([&](ui::Form *f) {
        static_cast<FrmPrint *>(f)->Cmd1_Click();
        dialogWindow = f->windowHandle();
        transientParent = PrintFolder::previews().value(0)->windowHandle()->transientParent();
        f->Unload();
    });
    ui::form<FrmPrint>()->Show(ui::Modal::Modal);
    QCOMPARE(modal.shown(), QStringList { QStringLiteral("FrmPrint") });
    QVERIFY(dialogWindow);
    // Made the modal dialog's transient, the preview is not blocked by it, and stays after it.
    QCOMPARE(transientParent, dialogWindow);
    // No event loop runs here to carry out deleteLater(), so the pending deletions are forced. A
    // preview that was deleted along with the dialog would be gone by the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(PrintFolder::previews().size(), 1);
    QCOMPARE(boxes.count(), 0);
}

// Loading opens the engine and unloading closes it, so load, unload, load gives two opens and one
// close. The texts typed the first time must not come back.
void TestPrint::reopenedDialogReopensTheEngineAndStartsEmpty()
{
    PrintFolder folder;
    CountingRoutines counting;
    RoutinesGuard guard(counting.make());
    MsgBoxScript boxes;
    auto *dialog = loadDialog();
    dialog->gakunen->setText(QStringLiteral("2"));
    dialog->pracday->setText(QStringLiteral("24/4/1"));
    QVERIFY(dialog->Unload());
    // Carries out the pending deletion of the unloaded form before the next load, so the old
    // pointer must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(counting.calls.value(QStringLiteral("PECloseEngine")), 1);
    dialog = loadDialog();
    QCOMPARE(counting.calls.value(QStringLiteral("PEOpenEngine")), 2);
    QCOMPARE(dialog->gakunen->text(), QString());
    QCOMPARE(dialog->class_->text(), QString());
    QCOMPARE(dialog->pracday->text(), QString());
    QCOMPARE(dialog->focusWidget(), dialog->gakunen);
    QCOMPARE(boxes.count(), 0);
}

void TestPrint::engineNotAvailableEndsTheProgram()
{
    PrintFolder folder;
    Crpe32::Routines r = Crpe32::libraryRoutines();
    // The library loads normally, but its engine refuses to start; a missing library file is a
    // different case with its own test below.
    r.PEOpenEngine = [] { return int16_t(0); };
    RoutinesGuard guard(r);
    MsgBoxScript boxes;
    // Records the request to end the program instead of carrying it out, so the test can go on and
    // find the form still loaded.
    ui::testing::EndRecorder ends;
    auto *dialog = loadDialog();
    QCOMPARE(texts(boxes), QStringList({ "The Print Engine is not available" }));
    QCOMPARE(boxes.last().style, 0);
    QCOMPARE(boxes.last().title, QStringLiteral("Nerinミレア"));
    QCOMPARE(ends.count(), 1);
    QVERIFY(dialog->isLoadedForm());
}

// Unlike an engine that refuses to start, a missing library does not end the program: the form
// stays open with its print button disabled.
void TestPrint::missingLibraryIsToldOnceWithoutEnding()
{
    PrintFolder folder;
    QVERIFY(QFile::remove(folder.path(Crpe32::libraryFileName())));
    MsgBoxScript boxes;
    ui::testing::EndRecorder ends;
    auto *dialog = loadDialog();
    QCOMPARE(
        texts(boxes), QStringList({ QStringLiteral("ファイルが見つかりません: libcrpe32.so") }));
    QVERIFY(!dialog->Cmd1->isEnabled());
    QTest::mouseClick(dialog->Cmd1, Qt::LeftButton);
    QVERIFY(dialog->Unload());
    // Counted after the click and the unload: the disabled button ignores the mouse, and closing
    // the form does not repeat the message.
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(ends.count(), 0);
    QVERIFY(PrintFolder::previews().isEmpty());
}

// Prints 120 rows, checks paging and zoom on screen, then saves a PDF and compares its text row by
// row, so a row lost, repeated or misplaced at a page break is found.
void TestPrint::previewPagesHoldTheRows()
{
    PrintFolder folder;
    QList<ResultRow> rows = numberedRows(120);
    rows[0].name = QStringLiteral("山田　太郎");
    rows[119].name = QStringLiteral("鈴木花子");
    addResultRows(rows);
    MsgBoxScript boxes;
    loadDialog()->Cmd1_Click();
    QCOMPARE(boxes.count(), 0);
    const auto previews = PrintFolder::previews();
    QCOMPARE(previews.size(), 1);
    QWidget *preview = previews.first();
    const int pages = previewPages(preview);
    QVERIFY2(pages >= 2 && pages <= 4, qPrintable(QString::number(pages)));

    // Each page is drawn when it is shown: paging shows the last page, zooming enlarges it.
    preview->resize(600, 700);
    const QImage first = preview->grab().toImage();
    // Asks for a page past the end; the preview stops at the last one instead of refusing.
    QMetaObject::invokeMethod(preview, "showPage", Q_ARG(int, pages + 5));
    QCOMPARE(previewPage(preview), pages);
    QVERIFY(preview->grab().toImage() != first);
    // The zoom before any choice is the one that fits the page to the window. It is read after the
    // resize above, because that zoom depends on the window's size.
    const double fit = previewZoom(preview);
    QVERIFY(fit > 0);
    QMetaObject::invokeMethod(preview, "setZoom", Q_ARG(double, fit * 2));
    QCOMPARE(previewZoom(preview), fit * 2);
    preview->resize(800, 900); // a zoom the user chose stays
    QCOMPARE(previewZoom(preview), fit * 2);

    const QString text = savedPdfText(preview, folder.path(QStringLiteral("list.pdf")));
    // A form feed separates the pages in the extracted text, so the number of parts must equal the
    // preview's page count.
    const QStringList pageTexts = text.split(QChar(0x0c), Qt::SkipEmptyParts);
    QCOMPARE(pageTexts.size(), pages);
    QStringList listed;
    for (int p = 0; p < pages; ++p) {
        const QStringList lines = pageTexts[p].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QStringLiteral("成績の記録（物質の三態）"));
        QCOMPARE(lines.value(1), QStringLiteral("年組番氏名得点順位時間日付"));
        QCOMPARE(lines.last(), QStringLiteral("-%1/%2-").arg(p + 1).arg(pages));
        // Keeps only the data rows: two heading lines come off the top and the page number line
        // off the bottom. Of 40 lines, mid(2, 37) takes the 37 between them.
        listed << lines.mid(2, lines.size() - 3);
    }
    QStringList expected;
    // The columns run together in the extracted text, and the full-width space inside a name is
    // lost. Row 1 becomes 11, 1, 山田太郎, 1 and the fixed ending, joined without gaps.
    for (int i = 1; i <= 120; ++i)
        expected << QStringLiteral("11") + QString::number(i)
                + rows[i - 1].name.toString().remove(QChar(0x3000)) + QString::number(i)
                + QStringLiteral("15分2024/04/01");
    QCOMPARE(listed, expected);
}

void TestPrint::savedRowsAreDiscarded()
{
    PrintFolder folder;
    addResultRows(numberedRows(1));
    QFile rpt(folder.path(QStringLiteral("report.rpt")));
    QVERIFY(rpt.open(QIODevice::ReadOnly));
    QJsonObject def = QJsonDocument::fromJson(rpt.readAll()).object();
    rpt.close();
    // Plants a stored row in the report definition with a name and a unit that the results do not
    // have. If the print used it, its name would appear in the PDF.
    def.insert(QStringLiteral("savedRows"),
        QJsonArray { QJsonObject { { QStringLiteral("氏名"), QStringLiteral("保存された行") },
            { QStringLiteral("ﾃｰﾌﾞﾙ名"), QStringLiteral("古い単元") } } });
    QVERIFY(rpt.open(QIODevice::WriteOnly | QIODevice::Truncate));
    rpt.write(QJsonDocument(def).toJson());
    rpt.close();

    // The engine keeps the saved rows until the job discards them.
    const QByteArray path = folder.path(QStringLiteral("report.rpt")).toUtf8();
    Crpe32::Routines &pe = Crpe32::routines();
    QCOMPARE(pe.PEOpenEngine(), 1);
    const int16_t job = pe.PEOpenPrintJob(path.constData());
    QVERIFY(job != 0);
    int32_t flag = 0;
    QCOMPARE(pe.PEHasSavedData(job, &flag), 1);
    QCOMPARE(flag, 1);
    QCOMPARE(pe.PEDiscardSavedData(job), 1);
    QCOMPARE(pe.PEHasSavedData(job, &flag), 1);
    QCOMPARE(flag, 0);
    pe.PEClosePrintJob(job);
    // A value the routine would not write itself: it is still 7 after the call on the closed job,
    // so a refused call leaves the output alone.
    flag = 7;
    QCOMPARE(pe.PEHasSavedData(job, &flag), 0);
    QCOMPARE(flag, 7);
    // Closes the engine opened directly above, before the dialog opens it again for the second
    // half of the test.
    pe.PECloseEngine();

    MsgBoxScript boxes;
    loadDialog()->Cmd1_Click();
    QCOMPARE(boxes.count(), 0);
    const QString text = savedPdfText(PrintFolder::previews().value(0), folder.path("s.pdf"));
    QVERIFY(text.contains(QStringLiteral("成績の記録（物質の三態）")));
    QVERIFY(text.contains(QStringLiteral("生徒1")));
    QVERIFY(!text.contains(QStringLiteral("保存された行")));
}

// Calls the routines directly to fix their contract: 1 means done and 0 refused, and a refused
// call leaves the job usable for the next one.
void TestPrint::engineChecksItsRecords()
{
    PrintFolder folder;
    Crpe32::Routines &pe = Crpe32::routines();
    // No job can be opened before the engine is, even for a report that exists; the same call
    // succeeds after PEOpenEngine.
    QCOMPARE(pe.PEOpenPrintJob(folder.path(QStringLiteral("report.rpt")).toUtf8().constData()),
        int16_t(0));
    QCOMPARE(pe.PEOpenEngine(), int16_t(1));
    const int16_t job
        = pe.PEOpenPrintJob(folder.path(QStringLiteral("report.rpt")).toUtf8().constData());
    QVERIFY(job != 0);

    // StructSize is 0 here, so the first call is refused. Callers must fill in the size before
    // passing a record, and it must match: one byte less is refused for the location further down.
    PETableType type {};
    QCOMPARE(pe.PEGetNthTableType(job, 1, &type), int16_t(0));
    type.StructSize = PE_SIZEOF_TABLE_TYPE;
    QCOMPARE(pe.PEGetNthTableType(job, 1, &type), int16_t(1));
    // The report has one table, and tables are numbered from 1.
    QCOMPARE(pe.PEGetNthTableType(job, 2, &type), int16_t(0));

    PETableLocation location {};
    location.StructSize = PE_SIZEOF_TABLE_LOCATION - 1;
    QCOMPARE(pe.PEGetNthTableLocation(job, 1, &location), int16_t(0));
    location.StructSize = PE_SIZEOF_TABLE_LOCATION;
    QCOMPARE(pe.PEGetNthTableLocation(job, 1, &location), int16_t(1));
    QCOMPARE(QString::fromUtf8(location.Location), folder.path(QStringLiteral("seiseki.dat")));

    // Fills the whole array and leaves no terminator, which must be refused. A zero at index 255
    // then makes a string of 255 characters, the longest accepted. No such file exists, but
    // setting a location does not check that.
    std::memset(location.Location, 'x', sizeof location.Location);
    QCOMPARE(pe.PESetNthTableLocation(job, 1, &location), int16_t(0));
    location.Location[255] = '\0';
    QCOMPARE(pe.PESetNthTableLocation(job, 1, &location), int16_t(1));
    QCOMPARE(pe.PESetNthTableLocation(job, 5, &location), int16_t(0));

    QCOMPARE(pe.PEStartPrintJob(job, 1), int16_t(0)); // no output chosen
    // The two calls differ only in the last argument: 1 is refused and 0 accepted.
    QCOMPARE(pe.PEOutputToWindow(job, "t", 0, 0, 100, 100, 0, 1), int16_t(0));
    QCOMPARE(pe.PEOutputToWindow(job, "t", 0, 0, 100, 100, 0, 0), int16_t(1));
    QCOMPARE(pe.PEClosePrintJob(job), int16_t(1));
    // A job number is no longer valid once closed, so closing it twice reports 0.
    QCOMPARE(pe.PEClosePrintJob(job), int16_t(0));
    pe.PECloseEngine();
}

// from is an index into boxesInOrder in enterRing(); to is an object name, which for the member
// class_ is "class", without the underscore. The last row leads back to the first box.
void TestPrint::enterRing_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("gakunen") << 0 << "class";
    QTest::newRow("class") << 1 << "pracday";
    QTest::newRow("pracday") << 2 << "gakunen";
}

void TestPrint::enterRing()
{
    QFETCH(int, from);
    QFETCH(QString, to);
    PrintFolder folder;
    MsgBoxScript boxes;
    auto *dialog = loadDialog();
    QLineEdit *boxesInOrder[] = { dialog->gakunen, dialog->class_, dialog->pracday };
    ui::setFocusTo(boxesInOrder[from]);
    QTest::keyClick(boxesInOrder[from], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
}

void TestPrint::dialogLayout()
{
    PrintFolder folder;
    MsgBoxScript boxes;
    auto *dialog = loadDialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("成績の印刷"));
    QCOMPARE(dialog->gakunen->maxLength(), 2);
    QCOMPARE(dialog->class_->maxLength(), 2);
    // Eight characters hold 24/12/31 exactly. A full year fits only with a one-digit month and
    // day, as in 2024/4/2.
    QCOMPARE(dialog->pracday->maxLength(), 8);
    QCOMPARE(
        dialog->pracday->geometry(), QRect(ui::tw(960), ui::tw(1140), ui::tw(1335), ui::tw(375)));
    QCOMPARE(dialog->Cmd1->text(), QStringLiteral("印刷"));
    QCOMPARE(dialog->Cmd2->text(), QStringLiteral("閉じる"));
    QCOMPARE(nextTabStop(dialog->gakunen), dialog->class_);
    QCOMPARE(nextTabStop(dialog->class_), dialog->pracday);
    QCOMPARE(ui::pointer(dialog), ui::Pointer::Normal);
    // Closes the form, so it has to come after all the other checks on the dialog.
    dialog->Cmd2_Click();
    QVERIFY(!dialog->isLoadedForm());
}

// Supplies a main() with a QApplication, which the widgets need. The include after it brings in
// the moc output for the Q_OBJECT class defined in this source.
QTEST_MAIN(TestPrint)
#include "tst_print.moc"
