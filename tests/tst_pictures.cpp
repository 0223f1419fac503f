// The hint pictures as a chemistry teacher reads them: the science they draw, and labels that stand
// clear of the lines.
#include <QFile>
#include <QFontMetricsF>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>

namespace {

// A straight line and a polyline are both kept as a list of points, so the tests treat them alike;
// a line simply has two.
struct Stroke
{
    QString colour;
    QPolygonF points;
};

struct Label
{
    QString text;
    QRectF box; // where its glyphs stand
};

struct Shape
{
    QString fill;
    QRectF box;
};

// The elements stay in the order of the SVG file, which the tests rely on to tell like shapes
// apart. Positions are those in each element's own attributes; transforms are not applied.
struct Picture
{
    QList<Stroke> strokes;
    QList<Label> labels;
    QList<Shape> rects;
    QList<Shape> circles; // box of each particle
};

// An attribute that is absent or not a number counts as 0.
double number(const QXmlStreamAttributes &a, const char *name)
{
    return a.value(QLatin1String(name)).toDouble();
}

Picture read(const QString &name)
{
    QFile file(QStringLiteral(":/pictures/%1.svg").arg(name));
    // A missing picture ends the whole run, since an empty one would let tests that only loop over
    // its elements pass.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no picture %s", qPrintable(name));
    Picture p;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QString stroke = a.value(QLatin1String("stroke")).toString();
        if (xml.name() == u"line") {
            p.strokes.append({ stroke,
                QPolygonF({ QPointF(number(a, "x1"), number(a, "y1")),
                    QPointF(number(a, "x2"), number(a, "y2")) }) });
        } else if (xml.name() == u"polyline") {
            QPolygonF points;
            // Points must be written as "x,y" pairs parted by single blanks; any other spacing
            // breaks the split.
            for (const auto &pair : a.value(QLatin1String("points")).split(u' ')) {
                const auto xy = pair.split(u',');
                points << QPointF(xy.at(0).toDouble(), xy.at(1).toDouble());
            }
            p.strokes.append({ stroke, points });
        } else if (xml.name() == u"rect") {
            p.rects.append({ a.value(QLatin1String("fill")).toString(),
                QRectF(number(a, "x"), number(a, "y"), number(a, "width"), number(a, "height")) });
        } else if (xml.name() == u"circle") {
            // Turns centre and radius into the enclosing square: a circle at (50, 40) with radius
            // 5 gives the box from (45, 35) to (55, 45).
            const double r = number(a, "r");
            p.circles.append({ a.value(QLatin1String("fill")).toString(),
                QRectF(number(a, "cx") - r, number(a, "cy") - r, 2 * r, 2 * r) });
        } else if (xml.name() == u"text") {
            QFont font(a.value(QLatin1String("font-family")).toString());
            // A pixel size is a whole number, so a fractional font size is rounded before the text
            // is measured.
            font.setPixelSize(qRound(number(a, "font-size")));
            font.setBold(a.value(QLatin1String("font-weight")) == u"bold");
            const double x = number(a, "x"), y = number(a, "y");
            const QString anchor = a.value(QLatin1String("text-anchor")).toString();
            // Moves the reader on to the end of the element, so the text must hold no nested
            // elements. The attributes were copied before and stay usable.
            const QString text = xml.readElementText();
            const QFontMetricsF m(font);
            const double width = m.horizontalAdvance(text);
            // For x = 100 and a width of 40 the left edge is 80 when centred, 60 when anchored at
            // the end and 100 otherwise.
            const double left = anchor == u"middle" ? x - width / 2
                : anchor == u"end"                  ? x - width
                                                    : x;
            // Ink lies between the cap height and the baseline for these labels.
            p.labels.append({ text, QRectF(left, y - m.capHeight(), width, m.capHeight()) });
        }
    }
    return p;
}

// Gives 41 points on each segment, both ends included, so a segment 80 long is probed every 2
// units. A corner shared by two segments appears twice, which does no harm to a hit test.
QList<QPointF> samples(const QPolygonF &line)
{
    QList<QPointF> out;
    for (qsizetype i = 0; i + 1 < line.size(); ++i)
        for (int k = 0; k <= 40; ++k)
            out << line[i] + (line[i + 1] - line[i]) * (k / 40.0);
    return out;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT
private slots:
    void heatingCurveFollowsTheHeats();
    void tapPictureShowsTheAmounts();
    void weightsRestOnThePistons();
    void labelsStandClearOfLines_data();
    void labelsStandClearOfLines();
};

// Heated at a steady rate, water boils about seven times as long as ice melts (41 and 6 kJ/mol),
// and ice warms about twice as fast as liquid water (2.1 and 4.2 J/(g·K)).
void TestPictures::heatingCurveFollowsTheHeats()
{
    const Picture p = read(QStringLiteral("hint31_1"));
    // The heating curve is known by its six points, which bound five stretches: ice, melting,
    // water, boiling and steam. Another stroke with six points ahead of it would be taken instead.
    const auto curve = std::find_if(
        p.strokes.cbegin(), p.strokes.cend(), [](const Stroke &s) { return s.points.size() == 6; });
    QVERIFY(curve != p.strokes.cend());
    const QPolygonF &c = curve->points;
    // In SVG y grows downwards, so the difference is taken backwards to make a rising curve
    // positive.
    const auto slope
        = [&c](int i) { return (c[i].y() - c[i + 1].y()) / (c[i + 1].x() - c[i].x()); };
    QCOMPARE(c[1].y(), c[2].y()); // melting
    QCOMPARE(c[3].y(), c[4].y()); // boiling
    // At a steady rate time is proportional to heat, so the widths of the two level stretches
    // should be as 41 to 6, about 6.8. The limits 5 and 9 leave room for drawing.
    const double boiling = c[4].x() - c[3].x(), melting = c[2].x() - c[1].x();
    QVERIFY2(boiling / melting >= 5 && boiling / melting <= 9,
        qPrintable(QString::number(boiling / melting)));
    // The slope goes with the inverse of the heat capacity: 4.2 / 2.1 = 2, within the limits 1.6
    // and 2.5.
    QVERIFY2(slope(0) / slope(2) >= 1.6 && slope(0) / slope(2) <= 2.5,
        qPrintable(QString::number(slope(0) / slope(2))));
}

// 3.0 atm × 2.0 L of A against 1.0 atm × 3.0 L of B: 6 particles to 3 before and after the tap is
// opened, spread over 2.0 L and 3.0 L afterwards.
void TestPictures::tapPictureShowsTheAmounts()
{
    const Picture p = read(QStringLiteral("hint34_1"));
    // Vessels are recognised by white fill and a width from 60 to 100. File order then makes them
    // A and B closed, followed by A and B open.
    QList<QRectF> vessels;
    for (const Shape &r : p.rects)
        if (r.fill == u"#ffffff" && r.box.width() >= 60 && r.box.width() <= 100)
            vessels << r.box;
    QCOMPARE(vessels.size(), 4); // A and B with the tap closed, then open
    // A particle counts only if its whole box lies in the vessel, so one drawn across a wall
    // lowers the sum and fails the test.
    const auto count = [&p](const QRectF &vessel, const char *fill) {
        return std::count_if(p.circles.cbegin(), p.circles.cend(), [&](const Shape &c) {
            return c.fill == QLatin1String(fill) && vessel.contains(c.box);
        });
    };
    const char *a = "#d04040", *b = "#3060c0";
    QCOMPARE(count(vessels[0], a), 6);
    QCOMPARE(count(vessels[0], b), 0);
    QCOMPARE(count(vessels[1], a), 0);
    QCOMPARE(count(vessels[1], b), 3);
    QCOMPARE(count(vessels[2], a) + count(vessels[3], a), 6);
    QCOMPARE(count(vessels[2], b) + count(vessels[3], b), 3);
    // Spread evenly over 2.0 L and 3.0 L, 6 particles would be 2.4 and 3.6, and 3 would be 1.2 and
    // 1.8. Whole particles cannot match that, so the test asks just for fewer in the smaller
    // vessel.
    QVERIFY(count(vessels[2], a) < count(vessels[3], a));
    QVERIFY(count(vessels[2], b) >= 1 && count(vessels[2], b) < count(vessels[3], b));
}

void TestPictures::weightsRestOnThePistons()
{
    const Picture p = read(QStringLiteral("hint35_0"));
    int stacks = 0;
    for (const Shape &piston : p.rects) {
        if (piston.fill != u"#909090")
            continue;
        // The largest bottom edge is the lowest one, as y grows downwards. Only weights strictly
        // within the piston's width belong to it; with none the value stays 0 and the comparison
        // fails.
        double lowest = 0;
        for (const Shape &w : p.rects)
            if (w.fill == u"#505050" && piston.box.left() < w.box.left()
                && w.box.right() < piston.box.right())
                lowest = std::max(lowest, w.box.bottom());
        QCOMPARE(lowest, piston.box.top());
        ++stacks;
    }
    // Without this count a picture in which no piston was recognised would pass.
    QCOMPARE(stacks, 3);
}

void TestPictures::labelsStandClearOfLines_data()
{
    QTest::addColumn<QString>("picture");
    for (const char *name :
        { "hint31_1", "hint31_2", "hint32_2", "hint33_2", "hint34_5", "hint35_2" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Words of two characters or more: single letters are subscripts that sit on fraction bars by
// design.
void TestPictures::labelsStandClearOfLines()
{
    QFETCH(QString, picture);
    const Picture p = read(picture);
    for (const Label &label : p.labels) {
        if (label.text.trimmed().size() < 2)
            continue;
        // Touching the edge of a label's box counts as crossing it. The first hit ends the test
        // and names the label and the point.
        for (const Stroke &s : p.strokes)
            for (const QPointF &point : samples(s.points))
                QVERIFY2(!label.box.contains(point),
                    qPrintable(QStringLiteral("%1 is crossed at (%2, %3)")
                                   .arg(label.text)
                                   .arg(point.x())
                                   .arg(point.y())));
    }
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
