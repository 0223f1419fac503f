// The hint screens: their buttons, the toggle and pick-one rules, the messages, the pictures.
#include "common/CommonMod.h"
#include "ui/Testing.h"
#include "ui/Twips.h"
#include "units/FrmHint31.h"
#include "units/FrmHint32.h"
#include "units/FrmHint33.h"
#include "units/FrmHint34.h"
#include "units/FrmHint35.h"

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QtTest>

#include <set>

using namespace CommonMod;
using ui::testing::MsgBoxScript;

namespace {

// A second call while the screen is loaded returns the same object. Any number other than 31 to 34
// ends in the default case and opens screen 35.
HintScreen *openScreen(int screen)
{
    HintScreen *s = nullptr;
    switch (screen) {
    case 31:
        s = ui::form<FrmHint31>();
        break;
    case 32:
        s = ui::form<FrmHint32>();
        break;
    case 33:
        s = ui::form<FrmHint33>();
        break;
    case 34:
        s = ui::form<FrmHint34>();
        break;
    default:
        s = ui::form<FrmHint35>();
        break;
    }
    s->Show();
    return s;
}

// The indexes of the pictures shown, in order.
QList<int> shownPictures(const HintScreen *s)
{
    // isVisible is true only if the window itself is shown, so this list is meaningful only after
    // openScreen has called Show.
    QList<int> shown;
    for (std::size_t k = 0; k < s->Image1.size(); ++k) {
        if (s->Image1[k]->isVisible())
            shown << int(k);
    }
    return shown;
}

QStringList captions(const HintScreen *s)
{
    QStringList c;
    for (const QPushButton *b : s->Combu)
        c << b->text();
    return c;
}

// The caption a picture button bears while its picture is up; clicking it then takes the picture
// down.
const QString kBack = QStringLiteral("戻る");

// One row for each screen from 31 to 35, with the captions in button index order. Index 6 is the
// close button in every row, so on screens 31 and 32 further buttons follow it. Spaces inside a
// caption count in the comparison.
const QStringList kDesignCaptions[] = {
    { "温度と三態変化", "蒸気圧曲線", "沸騰と沸点", "融解熱", "蒸発熱", "昇華", "閉じる", "拡散",
        "比熱" },
    { "ボイルの法則", "シャルルの法則", "絶対温度（Ｔ）", "圧力（Ｐ）の単位", "体積（Ｖ）の単位",
        "標準状態", "閉じる", "式の展開" },
    { "気体の分子量", "密　度", "絶対温度（Ｔ）", "圧力（Ｐ）の単位", "体積（Ｖ）の単位",
        "標準状態", "閉じる" },
    { "分圧と全圧", "モル分率と分圧", "状態方程式", "見かけの分子量", "水上捕集", "標準状態",
        "閉じる" },
    { "ヘンリーの法則１", "ヘンリーの法則２", "混合気体と溶解度", "質量への換算", "溶解度の計算",
        "標準状態", "閉じる" },
};

// Screen 34 gives row 3. Numbers outside 31 to 35 would read past the table.
QStringList designCaptions(int screen)
{
    return kDesignCaptions[screen - 31];
}

} // namespace

// The tests click buttons by index and read back the pictures, the captions and the PicMode or
// PicNo state. Picture 0 is the overview. On screens 31 and 32 a chosen picture replaces it, while
// on 34 and 35 the chosen picture is shown together with it.
class TestHint : public QObject
{
    Q_OBJECT
private slots:
    // The global line break must be set before the first test: messages() splits the box text on
    // it, and the sublimation test expects literal carriage return and line feed pairs.
    void initTestCase() { CrLf = QStringLiteral("\r\n"); }
    void cleanup()
    {
        ui::testing::destroyAllForms();
        // No event loop runs between tests, so deletions that were only scheduled would wait.
        // Sending them now keeps an old form from living into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void loadsWithTheOverview_data();
    void loadsWithTheOverview();
    void screen31TogglesOnePictureAtATime();
    void screen32PictureButtonTakesOverFromAnother();
    void screen34PicksOneOverTheOverview();
    void screen35NamesButton2AfterThePick();
    void messagesLeaveTogglePicturesUp_data();
    void messagesLeaveTogglePicturesUp();
    void messages_data();
    void messages();
    void sublimationTextHasItsEmptyLines();
    void secondOpenKeepsTheScreenAndReopenStartsAfresh();
    void everyPictureRendersAtItsSize();
};

void TestHint::loadsWithTheOverview_data()
{
    // The height and closeAt columns are in twips and pass through ui::tw before they are compared
    // with pixels.
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("height");
    QTest::addColumn<QPoint>("closeAt");
    QTest::newRow("31") << 31 << "ヒント画面（物質の三態）" << 3 << 5625 << QPoint(4380, 4710);
    QTest::newRow("32") << 32 << "ヒント画面（ボイル･シャルルの法則）" << 4 << 5625
                        << QPoint(4365, 4695);
    QTest::newRow("33") << 33 << "ヒント画面（気体の状態方程式）" << 3 << 5625
                        << QPoint(4365, 4695);
    QTest::newRow("34") << 34 << "ヒント画面（混合気体の全圧と分圧）" << 6 << 5805
                        << QPoint(4380, 4815);
    QTest::newRow("35") << 35 << "ヒント画面（気体の溶解度）" << 6 << 5805 << QPoint(4380, 4815);
}

void TestHint::loadsWithTheOverview()
{
    QFETCH(int, screen);
    QFETCH(QString, caption);
    QFETCH(int, pictures);
    QFETCH(int, height);
    QFETCH(QPoint, closeAt);
    HintScreen *s = openScreen(screen);
    QCOMPARE(s->name(), QStringLiteral("FrmHint%1").arg(screen));
    QCOMPARE(s->windowTitle(), caption);
    QVERIFY(!(s->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
    // A tool window: out of the taskbar, and of a size the pupil cannot change.
    QCOMPARE(s->windowType(), Qt::Tool);
    // Equal minimum and maximum sizes are what makes the window fixed.
    QCOMPARE(s->minimumSize(), s->maximumSize());
    QCOMPARE(int(s->Image1.size()), pictures);
    QCOMPARE(shownPictures(s), QList<int> { 0 });
    QCOMPARE(captions(s), designCaptions(screen));
    for (const QLabel *image : s->Image1) {
        // Label and pixmap have the same size, so the picture is shown neither scaled nor cropped.
        QCOMPARE(image->size(), QSize(440, 250));
        QCOMPARE(image->pixmap().size(), QSize(440, 250));
    }
    QCOMPARE(s->Combu[6]->geometry(),
        QRect(ui::tw(closeAt.x()), ui::tw(closeAt.y()), ui::tw(2040), ui::tw(405)));
    // Every button lies within the window and above nothing but the grey ground.
    for (const QPushButton *b : s->Combu) {
        QVERIFY(s->client()->rect().contains(b->geometry()));
        QVERIFY(s->Text1->geometry().intersects(b->geometry()));
    }
    QCOMPARE(s->Text1->text(), QStringLiteral("Text1"));
    // Mode 1 means the button's picture is down and 2 that it is up. A new screen has one entry
    // for each button, all 1.
    QCOMPARE(s->PicMode, std::vector<qint16>(s->Combu.size(), 1));
    // PicNo holds the index of the picked button on the pick-one screens, and 9 stands for no
    // pick.
    QCOMPARE(s->PicNo, qint16(9));
    const QSize screenSize = QGuiApplication::primaryScreen()->geometry().size();
    // A quarter of the free space goes to the left and above, so the window sits towards the top
    // left, not in the centre. A screen 1024 wide and a window 424 wide would give x = 150.
    QCOMPARE(s->pos(),
        QPoint(qRound((screenSize.width() - ui::tw(6690)) / 4.0),
            qRound((screenSize.height() - ui::tw(height)) / 4.0)));
}

void TestHint::screen31TogglesOnePictureAtATime()
{
    HintScreen *s = openScreen(31);
    QStringList expected = designCaptions(31);
    s->Combu[0]->click();
    QCOMPARE(shownPictures(s), QList<int> { 1 });
    expected[0] = kBack;
    QCOMPARE(captions(s), expected);
    QCOMPARE(s->PicMode[0], qint16(2));
    // Going straight from one picture to another must also restore the first button: its caption
    // returns to the design text and its mode to 1, without a click on it.
    s->Combu[1]->click();
    QCOMPARE(shownPictures(s), QList<int> { 2 });
    expected = designCaptions(31);
    expected[1] = kBack;
    QCOMPARE(captions(s), expected);
    QCOMPARE(s->PicMode[0], qint16(1));
    // A second click on the same button brings back the overview, and with it the complete
    // starting state.
    s->Combu[1]->click();
    QCOMPARE(shownPictures(s), QList<int> { 0 });
    QCOMPARE(captions(s), designCaptions(31));
    QCOMPARE(s->PicMode[1], qint16(1));
}

void TestHint::screen32PictureButtonTakesOverFromAnother()
{
    HintScreen *s = openScreen(32);
    // Button 7 belongs to picture 3, so the picture number cannot be worked out from the button
    // number by adding one.
    s->Combu[7]->click();
    QCOMPARE(shownPictures(s), QList<int> { 3 });
    QCOMPARE(s->Combu[7]->text(), kBack);
    s->Combu[0]->click();
    QCOMPARE(shownPictures(s), QList<int> { 1 });
    QCOMPARE(s->Combu[7]->text(), QStringLiteral("式の展開"));
    QCOMPARE(s->Combu[0]->text(), kBack);
    s->Combu[0]->click();
    QCOMPARE(shownPictures(s), QList<int> { 0 });
    QCOMPARE(captions(s), designCaptions(32));
}

void TestHint::screen34PicksOneOverTheOverview()
{
    MsgBoxScript boxes;
    HintScreen *s = openScreen(34);
    s->Combu[0]->click();
    // The overview stays visible under the pick, so two indexes are listed here, where screen 31
    // would list one.
    QCOMPARE(shownPictures(s), (QList<int> { 0, 1 }));
    QCOMPARE(s->Combu[0]->text(), kBack);
    QCOMPARE(s->PicNo, qint16(0));
    s->Combu[0]->click();
    QCOMPARE(shownPictures(s), QList<int> { 0 });
    QCOMPARE(captions(s), designCaptions(34));
    QCOMPARE(s->PicNo, qint16(9));

    s->Combu[3]->click();
    // Button 3 is still up when button 4 is clicked. Only picture 5 may remain beside the
    // overview, and button 3 has to get its own caption back.
    s->Combu[4]->click();
    QCOMPARE(shownPictures(s), (QList<int> { 0, 5 }));
    QCOMPARE(s->Combu[3]->text(), QStringLiteral("見かけの分子量"));
    // On this screen a message button also drops the pick, unlike on screens 31 to 33, where the
    // picture stays.
    s->Combu[5]->click();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("標準状態について "));
    QCOMPARE(shownPictures(s), QList<int> { 0 });
    QCOMPARE(captions(s), designCaptions(34));
    QCOMPARE(s->PicNo, qint16(9));
    // Button 4 was up before the message. This click has to show its picture again, which works
    // only if the message reset the pick; otherwise it would count as the second click and hide
    // it.
    s->Combu[4]->click();
    QCOMPARE(shownPictures(s), (QList<int> { 0, 5 }));
    QCOMPARE(s->Combu[4]->text(), kBack);
}

void TestHint::screen35NamesButton2AfterThePick()
{
    HintScreen *s = openScreen(35);
    QCOMPARE(s->Combu[2]->text(), QStringLiteral("混合気体と溶解度"));
    s->Combu[0]->click();
    // Any pick renames button 2, changing と to の, and the new name stays after button 2 has been
    // up and down. After a click the captions of this screen can therefore no longer be compared
    // with designCaptions.
    QCOMPARE(s->Combu[2]->text(), QStringLiteral("混合気体の溶解度"));
    s->Combu[2]->click();
    QCOMPARE(s->Combu[2]->text(), kBack);
    QCOMPARE(s->Combu[0]->text(), QStringLiteral("ヘンリーの法則１"));
    QCOMPARE(shownPictures(s), (QList<int> { 0, 3 }));
    s->Combu[2]->click();
    QCOMPARE(s->Combu[2]->text(), QStringLiteral("混合気体の溶解度"));
    QCOMPARE(shownPictures(s), QList<int> { 0 });
}

// Each row pairs a picture button with a message button of the same screen. Screen 34 has no row
// because its message takes the picture down.
void TestHint::messagesLeaveTogglePicturesUp_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("pictureButton");
    QTest::addColumn<int>("messageButton");
    QTest::newRow("31") << 31 << 1 << 8;
    QTest::newRow("32") << 32 << 7 << 2;
    QTest::newRow("33") << 33 << 0 << 5;
}

void TestHint::messagesLeaveTogglePicturesUp()
{
    QFETCH(int, screen);
    QFETCH(int, pictureButton);
    QFETCH(int, messageButton);
    MsgBoxScript boxes;
    HintScreen *s = openScreen(screen);
    s->Combu[pictureButton]->click();
    // The snapshots are taken with the picture already up, so the later comparisons prove that
    // this state survives the message, not merely that the starting state does.
    const QList<int> shown = shownPictures(s);
    const QStringList before = captions(s);
    const std::vector<qint16> modes = s->PicMode;
    s->Combu[messageButton]->click();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(shownPictures(s), shown);
    QCOMPARE(captions(s), before);
    QCOMPARE(s->PicMode, modes);
    // This makes sure that the picture really was up. Without it the test would also pass if the
    // first click had done nothing.
    QCOMPARE(s->Combu[pictureButton]->text(), kBack);
}

// The lines column counts only lines with text. Titles end in a space, which belongs to the
// comparison. The sublimation message is missing here because it has a test of its own that
// compares the whole text.
void TestHint::messages_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<int>("lines");
    QTest::newRow("31 boiling") << 31 << 2 << "沸騰と沸点について "
                                << "液体の蒸気圧が大気圧(760mmHg)に等しく"
                                << "このときの温度を沸点という。" << 4;
    QTest::newRow("31 melting") << 31 << 3 << "融解熱について "
                                << "融解熱 … 融解するとき吸収される熱量"
                                << "　　1.44kcal必要である。" << 4;
    QTest::newRow("31 evaporation") << 31 << 4 << "蒸発熱について "
                                    << "蒸発熱 … 蒸発するとき吸収される熱量"
                                    << "　　9.72kcal必要である。" << 4;
    QTest::newRow("31 diffusion") << 31 << 7 << "拡散について "
                                  << "濃度差を解消し、全体が均一な濃度になろうと"
                                  << "拡散の速さ … 気体 ＞ 液体 ＞ 固体" << 3;
    QTest::newRow("31 specific heat") << 31 << 8 << "比熱について "
                                      << "１ｇの物質の温度を１Ｋだけ上昇させるのに"
                                      << "　　1.2×５×１０＝６０cal必要" << 5;
    QTest::newRow("32 absolute") << 32 << 2 << "絶対温度について "
                                 << "セルシウス温度 ｔ(℃)に273を加えた温度（Ｋ）"
                                 << "絶対温度の０はセルシウス温度で－273℃" << 4;
    QTest::newRow("32 pressure") << 32 << 3 << "圧力(Ｐ)の単位について "
                                 << "ａｔｍ，ｍｍＨｇ，ｋＰａなどがある。"
                                 << "同じ単位に統一する。" << 4;
    QTest::newRow("32 volume") << 32 << 4 << "体積(Ｖ)の単位について "
                               << "リットル，ｍｌ，ｃｃ，などがある。"
                               << "同じ単位に統一する。" << 4;
    QTest::newRow("32 standard") << 32 << 5 << "標準状態について "
                                 << "気体の温度が０℃（絶対温度の２７３Ｋ）で"
                                 << "圧力が１ａｔｍの状態をいう。" << 2;
    QTest::newRow("33 absolute") << 33 << 2 << "絶対温度について "
                                 << "セルシウス温度 ｔ(℃)に273を加えた温度（Ｋ）"
                                 << "絶対温度の０はセルシウス温度で－273℃" << 4;
    // The title and first line are the same as on screen 32, but the last line demands atm instead
    // of one common unit. Giving both screens the same text would fail here.
    QTest::newRow("33 pressure for R") << 33 << 3 << "圧力(Ｐ)の単位について "
                                       << "ａｔｍ，ｍｍＨｇ，ｋＰａなどがある。"
                                       << "必ずａｔｍ単位で代入する。" << 4;
    QTest::newRow("33 volume for R") << 33 << 4 << "体積(Ｖ)の単位について "
                                     << "リットル，ｍｌ，ｃｃ，などがある。"
                                     << "必ずリットル単位で代入する。" << 4;
    QTest::newRow("33 standard") << 33 << 5 << "標準状態について "
                                 << "気体の温度が０℃（絶対温度の２７３Ｋ）で"
                                 << "圧力が１ａｔｍの状態をいう。" << 2;
    // Screen 34 adds the value in mmHg to the last line, so its text must stay separate from that
    // of the other screens.
    QTest::newRow("34 standard in mmHg") << 34 << 5 << "標準状態について "
                                         << "気体の温度が０℃（絶対温度の２７３Ｋ）で"
                                         << "圧力が１ａｔｍ(７６０mmHg)の状態をいう。" << 2;
    QTest::newRow("35 standard") << 35 << 5 << "標準状態について "
                                 << "気体の温度が０℃（絶対温度の２７３Ｋ）で"
                                 << "圧力が１ａｔｍの状態をいう。" << 2;
}

void TestHint::messages()
{
    QFETCH(int, screen);
    QFETCH(int, button);
    QFETCH(QString, title);
    QFETCH(QString, firstLine);
    QFETCH(QString, lastLine);
    QFETCH(int, lines);
    MsgBoxScript boxes;
    openScreen(screen)->Combu[button]->click();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().style, 64);
    QCOMPARE(boxes.last().title, title);
    // Text sits at the odd positions and empty strings at the even ones. A message of 4 lines
    // splits into 2 × 4 + 1 = 9 parts, with the first line at index 1 and the last at index 7,
    // which is size - 2.
    const QStringList parts = boxes.last().text.split(CrLf);
    // An empty line above, between the lines and below.
    QCOMPARE(parts.size(), 2 * lines + 1);
    QCOMPARE(parts[1], firstLine);
    QCOMPARE(parts[parts.size() - 2], lastLine);
    for (int i = 0; i < parts.size(); i += 2)
        QVERIFY(parts[i].isEmpty());
}

void TestHint::sublimationTextHasItsEmptyLines()
{
    MsgBoxScript boxes;
    openScreen(31)->Combu[5]->click();
    QCOMPARE(boxes.last().title, QStringLiteral("昇華について "));
    // The whole text is compared, so the indent of the last line and each empty line count.
    QCOMPARE(boxes.last().text,
        QStringLiteral("\r\n固体から気体・気体から固体への状態変化\r\n\r\n"
                       "例：ドライアイス(ＣＯ2)・ヨウ素(Ｉ2)\r\n\r\n"
                       "　　ナフタレン(Ｃ10Ｈ8)など\r\n"));
}

void TestHint::secondOpenKeepsTheScreenAndReopenStartsAfresh()
{
    // One toggle screen and one pick-one screen stand for the two kinds of behaviour.
    for (int screen : { 31, 34 }) {
        HintScreen *s = openScreen(screen);
        s->Combu[1]->click();
        const QList<int> up = shownPictures(s);
        // Button 1 shows picture 2 on both screens, but screen 34 lists the overview too. Asking
        // for containment fits both results.
        QVERIFY(up.contains(2));
        QCOMPARE(openScreen(screen), s);
        QCOMPARE(shownPictures(s), up);
        QCOMPARE(s->Combu[1]->text(), kBack);
        // The close button unloads the form, so s must not be used after this click.
        s->Combu[6]->click();
        QVERIFY(!FormLoaded(QStringLiteral("FrmHint%1").arg(screen)));
        // The closed form has to be really gone before the next open, so that the new screen owes
        // nothing to the old object.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        HintScreen *again = openScreen(screen);
        QCOMPARE(shownPictures(again), QList<int> { 0 });
        QCOMPARE(captions(again), designCaptions(screen));
        // The close box unloads as well.
        QVERIFY(again->close());
        QVERIFY(!FormLoaded(QStringLiteral("FrmHint%1").arg(screen)));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void TestHint::everyPictureRendersAtItsSize()
{
    // The picture counts of screens 31 to 35, the same as in loadsWithTheOverview_data. They add
    // up to 22, the total checked at the end, so a change in the number of pictures has to be made
    // in all three places.
    const int counts[] = { 3, 4, 3, 6, 6 };
    int total = 0;
    for (int screen = 31; screen <= 35; ++screen) {
        for (int k = 0; k < counts[screen - 31]; ++k) {
            const QString path = QStringLiteral(":/pictures/hint%1_%2.svg").arg(screen).arg(k);
            QSvgRenderer svg(path);
            // A missing resource also makes the renderer invalid, so this catches a picture left
            // out of the resources and names its path.
            QVERIFY2(svg.isValid(), qPrintable(path));
            QCOMPARE(svg.defaultSize(), QSize(440, 250));
            QImage image(440, 250, QImage::Format_ARGB32);
            // A new QImage holds undefined pixels. Clearing it to transparent makes the colour
            // count repeatable and lets the opaque centre checked below prove that something was
            // drawn there.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            svg.render(&painter);
            // Painting has to be finished before the pixels are read from the image.
            painter.end();
            // Ground, lines and text: a picture, not an empty or single-coloured sheet.
            std::set<QRgb> colours;
            // Reading every second pixel in both directions takes 125 × 220 = 27,500 samples
            // instead of 110,000, which is enough to find three colours.
            for (int y = 0; y < image.height(); y += 2) {
                for (int x = 0; x < image.width(); x += 2)
                    colours.insert(image.pixel(x, y));
            }
            QVERIFY2(colours.size() >= 3, qPrintable(path));
            // Pixel (220, 125) is the middle of the 440 by 250 picture. Full opacity there means
            // the picture paints its own ground and does not let the window show through.
            QVERIFY2(qAlpha(image.pixel(220, 125)) == 255, qPrintable(path));
            ++total;
        }
    }
    QCOMPARE(total, 22);
}

QTEST_MAIN(TestHint)
#include "tst_hint.moc"
