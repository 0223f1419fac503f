// The effect panel, the effect label, lines and the picture clip.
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

// Checks the drawing widgets by stepping a fake clock and by reading pixels from grabbed images,
// so no test waits for real time. The timed tests start an effect, move the clock to a point
// inside its duration and then past it, and look at state and signals at each stop. The line and
// clip tests compare colours at chosen points, with the clip's picture written to a temporary
// folder first. The clock is shared by the whole program, so cleanup resets it after each test,
// once the forms are gone.
class TestEffects : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void fxImageRevealEndsAfterSteps();
    void fxImageEffectZeroStopsReveal();
    void lineDrawsBetweenItsEnds_data();
    void lineDrawsBetweenItsEnds();
    void fxLabelFadesInOnStart();
    void pictureClipCells_data();
    void pictureClipCells();
    void pictureClipErrors();
};

void TestEffects::cleanup()
{
    ui::testing::destroyAllForms();
    // Objects given to deleteLater wait for an event loop, and none runs between tests. Sending
    // the deferred deletes with a null receiver destroys them now, before the clock is reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::Clock::reset();
}

void TestEffects::fxImageRevealEndsAfterSteps()
{
    // Declared first and so destroyed last, after the widgets whose effects it drives.
    ui::testing::FakeClock clock;
    QWidget window;
    window.resize(300, 200);
    ui::FXImage panel(&window);
    panel.setGeometry(0, 10, 200, 100);
    auto *inside = new QLabel(QStringLiteral("問 題"), &panel);
    window.show();
    QSignalSpy ended(&panel, &ui::FXImage::effectEnded);

    panel.setEffect(34);
    QCOMPARE(panel.effect(), 34);
    QVERIFY(panel.isRevealing());
    // Half the reveal time is not enough to end it, so no signal may have come yet.
    clock.step(ui::FXImage::RevealMs / 2);
    QCOMPARE(ended.count(), 0);
    // Half way the left half shows and the rest is still covered.
    QVERIFY(panel.childAt(150, 50) != inside);
    clock.step(ui::FXImage::RevealMs / 2);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!panel.isRevealing());
    QCOMPARE(panel.childAt(5, 5), inside);
    // The effect number stays after the reveal has ended; isRevealing is what tells whether it is
    // still playing.
    QCOMPARE(panel.effect(), 34);

    // Time passing after the end must not raise the signal again.
    clock.step(5000);
    QCOMPARE(ended.count(), 1);

    // Set again, it plays again.
    panel.setEffect(34);
    // One step over the full duration is enough to end the reveal, which brings the count from 1
    // to 2.
    clock.step(ui::FXImage::RevealMs);
    QCOMPARE(ended.count(), 2);
}

void TestEffects::fxImageEffectZeroStopsReveal()
{
    ui::testing::FakeClock clock;
    ui::FXImage panel(nullptr);
    QSignalSpy ended(&panel, &ui::FXImage::effectEnded);
    panel.setEffect(34);
    clock.step(100);
    // Setting zero drops the running reveal without a signal. The clock then moves on by a full
    // reveal time, so an end that was still pending would show up in the count.
    panel.setEffect(0);
    QVERIFY(!panel.isRevealing());
    clock.step(ui::FXImage::RevealMs);
    QCOMPARE(ended.count(), 0);
    QCOMPARE(panel.effect(), 0);
}

void TestEffects::lineDrawsBetweenItsEnds_data()
{
    QTest::addColumn<QLine>("ends"); // twips
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("on"); // pixels of the parent
    QTest::addColumn<QPoint>("off");
    // At 15 twips to the pixel the bar runs from x = 24 to 248 at y = 3480 / 15 = 232. The point
    // (100, 232) lies on it, and y = 236 is clear of a bar 2 pixels wide.
    QTest::newRow("fraction bar") << QLine(360, 3480, 3720, 3480) << 2 << QPoint(100, 232)
                                  << QPoint(100, 236);
    // An upright line at x = 180 / 15 = 12, from y = 168 to 288. The second point is two pixels to
    // its right.
    QTest::newRow("frame side") << QLine(180, 2520, 180, 4320) << 1 << QPoint(12, 200)
                                << QPoint(14, 200);
}

void TestEffects::lineDrawsBetweenItsEnds()
{
    QFETCH(QLine, ends);
    QFETCH(int, width);
    QFETCH(QPoint, on);
    QFETCH(QPoint, off);
    QWidget parent;
    parent.resize(400, 400);
    ui::setBackColor(&parent, ui::rgb(255, 255, 255));
    auto *line = new ui::Line(
        &parent, ends.x1(), ends.y1(), ends.x2(), ends.y2(), width, ui::rgb(0, 128, 128));
    // The line is given its ends in twips and reports them in pixels.
    QCOMPARE(line->ends(),
        QLine(ui::tw(ends.x1()), ui::tw(ends.y1()), ui::tw(ends.x2()), ui::tw(ends.y2())));
    // Grabbing the parent paints its children too, without the window being shown, so both points
    // are read in the parent's coordinates.
    const QImage shot = parent.grab().toImage();
    QCOMPARE(shot.pixelColor(on), ui::rgb(0, 128, 128));
    QCOMPARE(shot.pixelColor(off), ui::rgb(255, 255, 255));
    // Clicks and the focus go to what lies under it.
    QVERIFY(line->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(line->focusPolicy(), Qt::NoFocus);
}

void TestEffects::fxLabelFadesInOnStart()
{
    ui::testing::FakeClock clock;
    ui::FXLabel label;
    label.resize(200, 80);
    label.setColor1(ui::rgb(255, 0, 255));
    label.setColor2(ui::rgb(255, 0, 0));
    label.setCaption(QStringLiteral("クオネ"));
    // The second caption replaces the first; it is not added to it.
    label.setCaption(QStringLiteral("ルクサ"));
    label.setEffectValue(QStringLiteral("Shadow"), 0);
    label.setEffectValue(QStringLiteral("Speed"), 7);
    QCOMPARE(label.caption(), QStringLiteral("ルクサ"));
    QCOMPARE(label.color1(), QColor(255, 0, 255));
    QCOMPARE(label.effectValue(QStringLiteral("Shadow")), 0);
    // Outline has not been set here, so 2 is its default value.
    QCOMPARE(label.effectValue(QStringLiteral("Outline")), 2);
    QCOMPARE(label.effectValue(QStringLiteral("Speed")), 7);

    label.start();
    QCOMPARE(label.opacity(), 0.0);
    clock.step(ui::FXLabel::FadeMs / 2);
    // A range and not exactly 0.5, because the fade may advance in steps.
    QVERIFY(label.opacity() > 0.3 && label.opacity() < 0.7);
    // The clock is now at one and a half times the fade time, and the opacity must stop at 1.
    clock.step(ui::FXLabel::FadeMs);
    QCOMPARE(label.opacity(), 1.0);

    // The caption is drawn: some pixel differs from an empty label.
    label.setPicture(QPixmap());
    const QImage drawn = label.grab().toImage();
    // The caption is the one thing changed between the two grabs, so a difference in the images
    // comes from its text.
    label.setCaption(QString());
    QVERIFY(label.grab().toImage() != drawn);
}

// Cells are numbered along the rows from zero, so index = row * 3 + column: cell 5 is 1 * 3 + 2,
// the last one of the second row.
void TestEffects::pictureClipCells_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("0: column 0, row 0") << 0 << QColor(255, 0, 0);
    QTest::newRow("2: column 2, row 0") << 2 << QColor(0, 0, 255);
    QTest::newRow("3: column 0, row 1") << 3 << QColor(255, 255, 0);
    QTest::newRow("4: column 1, row 1") << 4 << QColor(0, 255, 255);
    QTest::newRow("5: column 2, row 1") << 5 << QColor(255, 0, 255);
}

namespace {

// Six cells of 30 x 30 in 3 columns by 2 rows, each one colour.
QString writeSixCells(const QTemporaryDir &dir)
{
    // The file lives in the caller's temporary folder, which must still exist when the clip reads
    // it. If it cannot be opened for writing, the path returned is empty.
    const QString path = dir.filePath(QStringLiteral("cells.svg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="60">
<rect x="0" y="0" width="30" height="30" fill="#ff0000"/>
<rect x="30" y="0" width="30" height="30" fill="#00ff00"/>
<rect x="60" y="0" width="30" height="30" fill="#0000ff"/>
<rect x="0" y="30" width="30" height="30" fill="#ffff00"/>
<rect x="30" y="30" width="30" height="30" fill="#00ffff"/>
<rect x="60" y="30" width="30" height="30" fill="#ff00ff"/>
</svg>)");
    return path;
}

} // namespace

void TestEffects::pictureClipCells()
{
    QFETCH(int, index);
    QFETCH(QColor, colour);
    QTemporaryDir dir;
    // 90 x 60 pixels shared among 3 columns and 2 rows give cells of 30 x 30.
    const ui::PictureClip clip(writeSixCells(dir), 3, 2, QSize(90, 60));
    const QImage cell = clip.graphicCell(index).toImage();
    QCOMPARE(cell.size(), QSize(30, 30));
    // Two pixels near opposite corners: a cell cut a few pixels off its place would show a
    // neighbour's colour at one of them.
    QCOMPARE(cell.pixelColor(2, 2), colour);
    QCOMPARE(cell.pixelColor(27, 27), colour);
}

void TestEffects::pictureClipErrors()
{
    QTemporaryDir dir;
    const ui::PictureClip clip(writeSixCells(dir), 3, 2, QSize(90, 60));
    // The valid indexes are 0 to 5, so these are the nearest ones outside on either side.
    QCOMPARE(errorNumber([&] { clip.graphicCell(-1); }), 380);
    QCOMPARE(errorNumber([&] { clip.graphicCell(6); }), 380);
    QCOMPARE(errorNumber([&] {
        // The constructor itself fails on a file that is not there, with 481; no cell has to be
        // asked for.
        ui::PictureClip(dir.filePath(QStringLiteral("none.svg")), 3, 2, QSize(90, 60));
    }),
        481);
}

QTEST_MAIN(TestEffects)
#include "tst_effects.moc"
