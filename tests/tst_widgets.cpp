// Twips, fonts, colours, focus, the mouse pointer, menu entries, the program folder, the common
// dialog.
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
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "StandIns.h"

// Each function with a partner ending in _data runs once per row of it. The functions are private
// slots because QtTest finds them through the meta-object, which is also why the .moc file is
// included at the end.
class TestWidgets : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void twips_data();
    void twips();
    void fontMapping_data();
    void fontMapping();
    void minchoReadsAsMincho_data();
    void minchoReadsAsMincho();
    void coloursReadBack_data();
    void coloursReadBack();
    void focusOnHiddenOrDisabledFails_data();
    void focusOnHiddenOrDisabledFails();
    void focusReachesAVisibleBox();
    void pointerIsObservable();
    void menuEntries();
    void programDirDropsTrailingSlash_data();
    void programDirDropsTrailingSlash();
    void commonDialogRoutesHelpAndPrinter();
};

// Runs after each function and each data row, also when a check has failed and returned early, so
// state shared through the ui library is put back here.
void TestWidgets::cleanup()
{
    ui::testing::destroyAllForms();
    // Objects given to deleteLater() wait for an event loop that these tests do not run, so their
    // deletion events are sent by hand. This comes after the forms are destroyed, to catch
    // deletions which that step posts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::Clock::reset();
}

// A pixel is 15 twips, and the result is rounded to the nearest pixel: 7 / 15 is 0.47 and gives 0,
// 8 / 15 is 0.53 and gives 1, and 8475 / 15 is exactly 565.
void TestWidgets::twips_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("7 rounds down") << 7 << 0;
    QTest::newRow("8 rounds up") << 8 << 1;
    QTest::newRow("15") << 15 << 1;
    QTest::newRow("630") << 630 << 42;
    QTest::newRow("8475") << 8475 << 565;
    QTest::newRow("negative") << -15 << -1;
}

void TestWidgets::twips()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(ui::tw(twips), pixels);
    QWidget parent;
    QWidget child(&parent);
    // All four numbers are converted, the size as well as the position: 120 / 15 is 8, 915 / 15 is
    // 61 and 375 / 15 is 25.
    ui::place(&child, twips, 120, 915, 375);
    QCOMPARE(child.geometry(), QRect(pixels, 8, 61, 25));
}

// QtTest turns the plain string literals into QString from UTF-8, so they match the QString
// columns. The last row checks the fallback: a face with no mapping of its own gets the
// proportional Gothic.
void TestWidgets::fontMapping_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("family");
    QTest::newRow("mincho") << "ＭＳ 明朝"
                            << "Noto Serif CJK JP";
    QTest::newRow("gothic") << "ＭＳ ゴシック"
                            << "IPAGothic";
    QTest::newRow("p-mincho") << "ＭＳ Ｐ明朝"
                              << "Noto Serif CJK JP";
    QTest::newRow("p-gothic") << "ＭＳ Ｐゴシック"
                              << "IPAPGothic";
    QTest::newRow("other face") << "ＦＡ ぽぽる"
                                << "IPAPGothic";
}

void TestWidgets::fontMapping()
{
    QFETCH(QString, face);
    QFETCH(QString, family);
    const QFont f = ui::font(face, 11.25, true, true);
    // QFont only repeats the family that was asked for, so this proves the mapping alone. The
    // QFontInfo check below proves the match, and it needs these fonts installed on the machine
    // that runs the test.
    QCOMPARE(f.family(), family);
    QCOMPARE(f.pointSizeF(), 11.25);
    QVERIFY(f.bold());
    QVERIFY(f.italic());
    // The face is really there, not a substitute.
    QCOMPARE(QFontInfo(f).family(), family);
    QVERIFY(!ui::font(face, 9).bold());
}

namespace {

// A glyph drawn black on white in a font, cropped to its ink.
QImage glyph(const QFont &f, const QString &text)
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(image.rect(), Qt::AlignCenter, text);
    p.end();
    // Starts as a null rectangle and grows by uniting it with each dark pixel's 1 by 1 square,
    // which leaves the bounding box of the glyph. Pixels of grey 224 and lighter are taken as
    // background, so a faint fringe does not widen the crop.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 224)
                ink |= QRect(x, y, 1, 1);
    // QImage::copy() returns the whole image for a null rectangle, so a font that draws nothing
    // gives an all-white picture. The measures below then divide zero by zero, and the NaN fails
    // their comparisons.
    return image.copy(ink);
}

// The ink of one stroke across its width: "三" read down its middle third (three horizontal
// strokes), "川" read along its middle third (three vertical strokes), in pixels of full black.
double strokeWidth(const QFont &f, bool horizontal)
{
    // The glyph is cropped to its ink, so a third of the image is a third of the character,
    // whatever the font size or the position in the 64 pixel square.
    const QImage g = glyph(f, horizontal ? QStringLiteral("三") : QStringLiteral("川"));
    const int across = horizontal ? g.width() : g.height();
    const int along = horizontal ? g.height() : g.width();
    double ink = 0;
    int lines = 0;
    // The outer thirds are left out because strokes end, swell or bend there. With 20 pixels
    // across, a runs from 6 to 13, which makes 8 lines.
    for (int a = across / 3; a < across - across / 3; ++a, ++lines) {
        for (int b = 0; b < along; ++b) {
            const QRgb px = horizontal ? g.pixel(a, b) : g.pixel(b, a);
            // Each pixel adds its darkness, 1 for black and about 0.5 for a grey of 128, so
            // smoothed strokes are measured in fractions of a pixel.
            ink += (255 - qGray(px)) / 255.0;
        }
    }
    // Both characters have three parallel strokes, hence the 3. Ink of 48 over 8 lines is 6 per
    // line and 2 pixels per stroke.
    return ink / lines / 3;
}

// The share of the ink's pixels drawn in grey: smoothed edges.
double greyShare(const QFont &f)
{
    const QImage g = glyph(f, QStringLiteral("永"));
    int grey = 0, inked = 0;
    for (int y = 0; y < g.height(); ++y) {
        for (int x = 0; x < g.width(); ++x) {
            const int v = qGray(g.pixel(x, y));
            // Below 224 a pixel counts as inked, the same limit as the crop uses; from 32 up to
            // there it also counts as grey. Darker ones are full black, so a glyph without
            // smoothing has a share of 0.
            inked += v < 224;
            grey += v >= 32 && v < 224;
        }
    }
    return double(grey) / inked;
}

} // namespace

void TestWidgets::minchoReadsAsMincho_data()
{
    QTest::addColumn<QString>("mincho");
    QTest::addColumn<QString>("gothic");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    // Two face pairs, three sizes and two weights make 12 rows. The std::pair deduction turns the
    // literals into const char pointers, so pairs of different text lengths share one type, and
    // the format string can print the name.
    for (const auto &[mincho, gothic] : { std::pair { "ＭＳ 明朝", "ＭＳ ゴシック" },
             std::pair { "ＭＳ Ｐ明朝", "ＭＳ Ｐゴシック" } }) {
        for (double points : { 9.75, 12.0, 15.75 }) {
            for (bool bold : { false, true })
                QTest::addRow("%s %g%s", mincho, points, bold ? " bold" : "")
                    << QString::fromUtf8(mincho) << QString::fromUtf8(gothic) << points << bold;
        }
    }
}

// On screen a Mincho caption keeps its thin horizontal strokes against heavy vertical ones, in
// smoothed glyphs, bold from a real bold face; a Gothic caption has even strokes.
void TestWidgets::minchoReadsAsMincho()
{
    QFETCH(QString, mincho);
    QFETCH(QString, gothic);
    QFETCH(double, points);
    QFETCH(bool, bold);
    const QFont m = ui::font(mincho, points, bold);
    const QFont g = ui::font(gothic, points, bold);
    // A ratio of two strokes in the same font lets one limit serve all sizes and both weights: 1
    // pixel across against 2 down gives 0.5, which passes as Mincho, while even strokes come close
    // to 1.
    const double minchoContrast = strokeWidth(m, true) / strokeWidth(m, false);
    const double gothicContrast = strokeWidth(g, true) / strokeWidth(g, false);
    QVERIFY2(minchoContrast < 0.6,
        qPrintable(QStringLiteral("horizontal to vertical strokes %1").arg(minchoContrast)));
    QVERIFY2(gothicContrast > 0.85,
        qPrintable(QStringLiteral("horizontal to vertical strokes %1").arg(gothicContrast)));
    // The measured value goes into the message, because a bare failed comparison would not show
    // how far off a font is.
    QVERIFY2(greyShare(m) > 0.3, qPrintable(QStringLiteral("grey share %1").arg(greyShare(m))));
    const QString style = bold ? QStringLiteral("Bold") : QStringLiteral("Regular");
    QCOMPARE(QFontInfo(m).styleName(), style);
    // The glyphs come from that face, not from a regular face thickened.
    QCOMPARE(QRawFont::fromFont(m).styleName(), style);
    if (bold)
        QVERIFY(strokeWidth(m, false) > strokeWidth(ui::font(mincho, points), false) * 1.3);
}

void TestWidgets::coloursReadBack_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("label") << "label";
    QTest::newRow("line edit") << "edit";
    QTest::newRow("button") << "button";
}

void TestWidgets::coloursReadBack()
{
    QFETCH(QString, kind);
    std::unique_ptr<QWidget> w;
    if (kind == QLatin1String("label"))
        w = std::make_unique<QLabel>();
    else if (kind == QLatin1String("edit"))
        w = std::make_unique<QLineEdit>();
    else
        w = std::make_unique<QPushButton>();
    ui::setBackColor(w.get(), ui::rgb(255, 255, 0));
    ui::setForeColor(w.get(), ui::rgb(0, 80, 0));
    QCOMPARE(ui::backColor(w.get()), QColor(255, 255, 0));
    QCOMPARE(ui::foreColor(w.get()), QColor(0, 80, 0));
    // The palette alone is not enough: Qt does not paint the background of a plain child widget
    // such as a label unless this flag is set.
    QVERIFY(w->autoFillBackground());
    // The background is set a second time, after the text colour, to prove that the two are kept
    // apart and the dark green survives.
    ui::setBackColor(w.get(), ui::rgb(255, 255, 255));
    QCOMPARE(ui::backColor(w.get()), QColor(255, 255, 255));
    QCOMPARE(ui::foreColor(w.get()), QColor(0, 80, 0));
}

// In each row just one condition fails, so each of the three is enough by itself to refuse the
// focus.
void TestWidgets::focusOnHiddenOrDisabledFails_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("windowShown");
    QTest::newRow("hidden box") << true << false << true;
    QTest::newRow("disabled box") << false << true << true;
    QTest::newRow("window not shown") << false << false << false;
}

void TestWidgets::focusOnHiddenOrDisabledFails()
{
    QFETCH(bool, hidden);
    QFETCH(bool, disabled);
    QFETCH(bool, windowShown);
    QWidget window;
    auto *box = new QLineEdit(&window);
    // Called with false, this marks the box as shown, but it becomes visible only together with
    // its window. In the last row the window stays unshown, so the box is neither hidden nor
    // disabled and still cannot take the focus.
    box->setHidden(hidden);
    box->setDisabled(disabled);
    if (windowShown)
        window.show();
    try {
        ui::setFocusTo(box);
        // QFAIL records the failure and returns from the function; it does not throw, so the catch
        // below cannot swallow it.
        QFAIL("no error raised");
    } catch (const ui::Error &e) {
        QCOMPARE(e.number(), 5);
        QVERIFY(!e.text().isEmpty());
    }
    QVERIFY(!box->hasFocus());
}

namespace {

// Counts the focus events of the object it is installed on, to tell a real change of focus from a
// mere change of state.
class FocusWatch : public QObject
{
public:
    int in = 0;
    int out = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusIn)
            ++in;
        else if (e->type() == QEvent::FocusOut)
            ++out;
        // Returning false passes the event on; true would keep it from the box, which then could
        // not react to the focus.
        return false;
    }
};

} // namespace

void TestWidgets::focusReachesAVisibleBox()
{
    QWidget other;
    other.show();
    // Another window is made active first, so setFocusTo() has to reach a box whose window does
    // not start out as the active one.
    QApplication::setActiveWindow(&other);
    QWidget window;
    auto *first = new QLineEdit(&window);
    auto *second = new QLineEdit(&window);
    FocusWatch watch;
    first->installEventFilter(&watch);
    window.show();
    ui::setFocusTo(first);
    QVERIFY(first->hasFocus());
    // Exactly one event: a second would mean that the focus was set twice or had left and come
    // back.
    QCOMPARE(watch.in, 1);
    ui::setFocusTo(second);
    QVERIFY(second->hasFocus());
    // Only the first box is watched, so this is the loss it suffers when the second takes over.
    QCOMPARE(watch.out, 1);
}

void TestWidgets::pointerIsObservable()
{
    QWidget window;
    QCOMPARE(ui::pointer(&window), ui::Pointer::Normal);
    ui::setPointer(&window, ui::Pointer::Hourglass);
    QCOMPARE(ui::pointer(&window), ui::Pointer::Hourglass);
    // The enumerator's numeric value is part of what is tested, so renumbering the enum breaks
    // this line even though the named comparison above still holds.
    QCOMPARE(int(ui::pointer(&window)), 11);
    QCOMPARE(window.cursor().shape(), Qt::WaitCursor);
    ui::setPointer(&window, ui::Pointer::Normal);
    QCOMPARE(ui::pointer(&window), ui::Pointer::Normal);
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
}

// Only the text "-" makes a separator. An entry without text stays an ordinary action, and each
// call appends one action, so the menu ends up with three.
void TestWidgets::menuEntries()
{
    QMenu menu;
    QAction *entry = ui::addMenuEntry(&menu, QStringLiteral("終了(&X)"));
    QAction *rule = ui::addMenuEntry(&menu, QStringLiteral("-"));
    QAction *empty = ui::addMenuEntry(&menu, QString());
    QCOMPARE(entry->text(), QStringLiteral("終了(&X)"));
    QVERIFY(!entry->isSeparator());
    QVERIFY(rule->isSeparator());
    QVERIFY(!empty->isSeparator());
    QCOMPARE(menu.actions().size(), 3);
}

void TestWidgets::programDirDropsTrailingSlash_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("reported");
    QTest::newRow("folder") << "/opt/nerin"
                            << "/opt/nerin";
    QTest::newRow("trailing slash") << "/opt/nerin/"
                                    << "/opt/nerin";
    // The root keeps its slash, since dropping it would leave no path at all.
    QTest::newRow("root") << "/"
                          << "/";
}

void TestWidgets::programDirDropsTrailingSlash()
{
    QFETCH(QString, given);
    QFETCH(QString, reported);
    ui::setProgramDir(given);
    QCOMPARE(ui::programDir(), reported);
    // A null path takes the setting back, and programDir() falls back to the folder of the
    // executable. The setting outlives the function, so this also keeps the row's path from the
    // tests that follow.
    ui::setProgramDir(QString());
    QCOMPARE(ui::programDir(), QCoreApplication::applicationDirPath());
}

void TestWidgets::commonDialogRoutesHelpAndPrinter()
{
    ui::CommonDialog dialog(nullptr);
    dialog.setHelpFile(QStringLiteral("/opt/nerin/nerinchem.hlp"));
    dialog.setHelpCommand(261);
    {
        // Without a handler the help engine takes the call and reports the missing file.
        ui::testing::MsgBoxScript boxes;
        dialog.showHelp();
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().text.contains(QStringLiteral("/opt/nerin/nerinchem.hlp")));
        QCOMPARE(boxes.last().style, 48);
        QCOMPARE(boxes.last().title, QStringLiteral("Nerinミレア"));
    }
    QString file;
    int command = 0;
    // Both handlers capture local variables by reference, so they must not stay installed after
    // this function returns.
    ui::setHelpHandler([&](const QString &f, int c) {
        file = f;
        command = c;
    });
    int printerSetups = 0;
    ui::setPrinterSetupHandler([&] { ++printerSetups; });
    // This script is here to show that nothing appears: with a handler set, the help call goes
    // there and the message box of the first part stays away.
    ui::testing::MsgBoxScript boxes;
    dialog.showHelp();
    dialog.showPrinter();
    // The handlers are cleared before the checks, not after them: a failing QCOMPARE returns at
    // once and would leave handlers that point to dead variables.
    ui::setHelpHandler({});
    ui::setPrinterSetupHandler({});
    QCOMPARE(file, QStringLiteral("/opt/nerin/nerinchem.hlp"));
    QCOMPARE(command, 261);
    QCOMPARE(printerSetups, 1);
    QCOMPARE(boxes.count(), 0);
}

// Creates a full QApplication, which widgets, fonts and focus need.
QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
