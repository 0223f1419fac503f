/*
 * Builds and runs a figure of numbered answer boxes, labels and lines from the tables of an
 * EquationDesign. The constructor creates the widgets and indexes them by name. For a new problem
 * clearProblemArea empties the boxes, readProblem stores the row's types and values, and
 * showProblem lays out, captions and prefills the figure from them, so the three must run in that
 * order. ﾀｲﾌﾟA and ﾀｲﾌﾟB select the table rows for layout, Enter and grading; a pair the design
 * does not list falls back on the boxes that are shown. LastBox, counted from 1, tells the focus
 * methods where to return.
 */
#include "units/EquationUnit.h"

#include "db/Recordset.h"
#include "ui/FXImage.h"
#include "ui/Line.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

using Design = EquationDesign;

namespace {

// rememberWrongBox recognises a wrong box by exactly this text colour, so the marking must use the
// same value.
const QColor kRed = ui::rgb(255, 0, 0);
const QColor kBlack = ui::rgb(0, 0, 0);
constexpr int AnsDoneSlots = 9; // a new problem clears flags 0 to 8

// The design tables hold their texts as UTF-8; a null pointer gives an empty string.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// "Kai3" and "kai7" are boxes 3 and 7.
int boxNumber(const char *name)
{
    // A name without a number from its fourth character on gives 0, which box() cannot take, since
    // it counts from 1.
    return QString::fromLatin1(name).mid(3).toInt();
}

} // namespace

// The tables are copied into m_equation, but their texts stay raw pointers, so a design must use
// string literals or other storage that outlives the unit. Boxes and labels are children of
// FXImage1, which deletes them; m_boxes and m_elements do not own them.
EquationUnit::EquationUnit(const UnitDesign &design, const EquationDesign &equation)
    : UnitFrame(design)
    , m_equation(equation)
{
    for (const Design::Element &e : m_equation.figure) {
        const QRect &r = e.place;
        QWidget *w = nullptr;
        switch (e.kind) {
        case Design::Kind::Box: {
            auto *b = new QLineEdit(u8(e.text), FXImage1);
            b->setAlignment(Qt::AlignCenter);
            b->setMaxLength(e.maxLength);
            // Nothing can be typed before the first problem; clearProblemArea enables the boxes.
            b->setEnabled(false);
            ui::setBackColor(b, ui::rgb(255, 255, 255));
            setTabStop(b, e.shown);
            watchFocus(b);
            // The figure lists its boxes by number, so the tab order follows the numbers.
            if (!m_boxes.isEmpty())
                setTabOrder(m_boxes.back(), b);
            // The position here decides the number: the n-th box listed is box(n), whatever its
            // name says, so a figure must list its boxes in order and without gaps.
            m_boxes.append(b);
            w = b;
            break;
        }
        case Design::Kind::Label: {
            auto *l = new QLabel(u8(e.text), FXImage1);
            l->setTextFormat(Qt::PlainText);
            if (e.colour.isValid())
                ui::setForeColor(l, e.colour);
            w = l;
            break;
        }
        case Design::Kind::Line:
            // lineElement makes the rectangle from two points, so right() and bottom() give back
            // the end point exactly.
            w = new ui::Line(FXImage1, r.left(), r.top(), r.right(), r.bottom(), e.lineWidth,
                e.colour.isValid() ? e.colour : kBlack);
            break;
        }
        w->setObjectName(u8(e.name));
        if (e.face)
            w->setFont(ui::font(u8(e.face), e.points, true));
        // The font is already set, so adjustSize measures the caption in it. A label size left out
        // is QSize's default of -1 by -1 and takes the second branch.
        if (e.kind != Design::Kind::Line) {
            if (r.width() > 0)
                ui::place(w, r.left(), r.top(), r.width(), r.height());
            else {
                w->move(ui::tw(r.left()), ui::tw(r.top()));
                w->adjustSize();
            }
        }
        w->setVisible(e.shown);
        m_elements.insert(u8(e.name), w);
    }

    Aname = new QLabel(FXImage1);
    const QRect &t = m_equation.problemText;
    ui::place(Aname, t.left(), t.top(), t.width(), t.height());
    Aname->setFont(ui::font(QStringLiteral("ＭＳ 明朝"), 12, true, true));
    // Problem texts are data: a "<" must show as it stands.
    Aname->setTextFormat(Qt::PlainText);
    Aname->setWordWrap(true);
    Aname->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::setForeColor(Aname, ui::rgb(0, 0, 128));
    // Only the first intro entry is shown here; an empty list shows nothing.
    Aname->setText(design.intro.value(0));
}

EquationUnit::~EquationUnit() = default;

namespace equation {

EquationDesign::Element boxElement(
    const char *name, int left, int top, int width, int maxLength, const char *face, bool shown)
{
    return { name, EquationDesign::Kind::Box, QRect(left, top, width, 360), "0", maxLength, face,
        12, {}, 0, shown };
}

EquationDesign::Element labelElement(const char *name, int left, int top, const char *text,
    const char *face, double points, QSize size, bool shown, QColor colour)
{
    return { name, EquationDesign::Kind::Label, QRect(QPoint(left, top), size), text, 0, face,
        points, colour, 0, shown };
}

EquationDesign::Element lineElement(
    const char *name, int x1, int y1, int x2, int y2, int width, QColor colour, bool shown)
{
    return { name, EquationDesign::Kind::Line, QRect(QPoint(x1, y1), QPoint(x2, y2)), "", 0,
        nullptr, 0, colour, width, shown };
}

} // namespace equation

QLabel *EquationUnit::label(const QString &name) const
{
    // Null for an unknown name and for an element of another kind.
    return qobject_cast<QLabel *>(m_elements.value(name));
}

ui::Line *EquationUnit::line(const QString &name) const
{
    return qobject_cast<ui::Line *>(m_elements.value(name));
}

void EquationUnit::clearProblemArea()
{
    for (QLineEdit *b : std::as_const(m_boxes)) {
        b->setEnabled(true);
        b->clear();
        // Removes the red of the previous problem, which rememberWrongBox would otherwise find
        // again.
        ui::setForeColor(b, kBlack);
    }
    std::fill(AnsDone.begin(), AnsDone.begin() + AnsDoneSlots, 0);
    Aname->clear();
}

void EquationUnit::readProblem(const db::Recordset &row)
{
    TypeA = row.field(QStringLiteral("ﾀｲﾌﾟA")).toInteger();
    TypeB = row.field(QStringLiteral("ﾀｲﾌﾟB")).toInteger();
    m_row.clear();
    for (const char *field : m_equation.fields)
        m_row.insert(u8(field), row.field(u8(field)));
    m_problemText = row.field(QStringLiteral("問題文")).toString();
    Aname->setText(problemText(row));
}

QString EquationUnit::captionOf(const Design::Caption &c) const
{
    switch (c.source) {
    case Design::Source::Text:
        return u8(c.value);
    case Design::Source::Field:
        return m_row.value(u8(c.value)).toString();
    case Design::Source::TextNote: {
        static const QRegularExpression note(QStringLiteral("（単位：([^）]*)）"));
        // The group catches the text up to the closing bracket: "（単位：ｇ）" gives "ｇ". Without such a
        // note captured(1) is empty, and so is the caption.
        return note.match(m_problemText).captured(1);
    }
    }
    return {};
}

void EquationUnit::showProblem()
{
    // A ﾀｲﾌﾟA outside the tables hides every element that the layout shows or hides.
    const int column = TypeA >= 1 && TypeA <= 3 ? TypeA - 1 : -1;
    for (const Design::LayoutRow &row : m_equation.layout) {
        const bool shown = column >= 0 && row.shown[column];
        for (const char *name : row.elements) {
            // Layout rows may name only elements of the figure. A box's tab stop follows its
            // visibility because enterTarget and gradedBoxes test it for unlisted pairs.
            QWidget *w = m_elements.value(u8(name));
            w->setVisible(shown);
            if (auto *b = qobject_cast<QLineEdit *>(w))
                setTabStop(b, shown);
        }
    }
    if (column >= 0) {
        for (const Design::CaptionRow &row : m_equation.captions) {
            const Design::Caption &c = row.byTypeA[column];
            if (c.value)
                label(u8(row.element))->setText(captionOf(c));
        }
        if (const char *first = m_equation.focusByTypeA[column])
            ui::setFocusTo(m_elements.value(u8(first)));
    }
    // Runs after the layout has moved the focus, so a prefill that names a focus box has the last
    // word.
    for (const Design::Prefill &p : m_equation.prefills) {
        if (p.typeB != TypeB)
            continue;
        if (p.box)
            prefill(box(boxNumber(p.box)), u8(p.symbol));
        label(QStringLiteral("Unit(4)"))->setText(captionOf(p.answerUnit));
        // The box is hidden only for a ﾀｲﾌﾟA outside the tables; the problem then shows without it.
        if (p.focus && !box(boxNumber(p.focus))->isHidden())
            ui::setFocusTo(box(boxNumber(p.focus)));
    }
}

// Decides whether requiredCount, enterTarget and gradedBoxes go by the design's tables alone or by
// the boxes shown.
bool EquationUnit::isMeaningful() const
{
    const auto &c = m_equation.combinations;
    return std::find(c.begin(), c.end(), std::pair { TypeA, TypeB }) != c.end();
}

int EquationUnit::requiredCount() const
{
    if (!isMeaningful())
        return int(gradedBoxes().size());
    for (const Design::Required &r : m_equation.required) {
        if (r.typeA == TypeA)
            return TypeB == 8 ? r.countNothingAsked : r.count;
    }
    return 0;
}

int EquationUnit::enterTarget(int index) const
{
    if (isMeaningful())
        return routeByTable(m_equation.routing, index, TypeA, TypeB);
    // Another pairing: on to the next box shown in the tab order, by number, round to the first.
    for (int step = 1; step <= boxCount(); ++step) {
        // With 7 boxes, index 5 tries 6, 0, 1, 2, 3, 4 and at last 5 itself, so a lone shown box
        // keeps the focus.
        const int k = (index + step) % boxCount();
        if (isShownTabStop(m_boxes.at(k)))
            return k;
    }
    return -1;
}

QList<UnitFrame::Graded> EquationUnit::gradedBoxes() const
{
    // The lookup answers from m_row, so a field named by a grading rule must also stand in the
    // design's fields; otherwise it yields a default Variant.
    QList<Graded> graded = gradedByTable(m_equation.grading, TypeA, TypeB,
        [this](const QString &field) { return m_row.value(field); });
    // Another pairing: only the boxes that the pupil was given to fill.
    if (!isMeaningful())
        graded.removeIf([this](const Graded &g) { return !isShownTabStop(m_boxes.at(g.box)); });
    return graded;
}

bool EquationUnit::allScored() const
{
    // The test is for equality, so the required table must agree with the number of boxes that the
    // grading table yields for the same pair.
    return scoredCount(boxCount()) == requiredCount();
}

bool EquationUnit::rememberWrongBox()
{
    bool red = false;
    // Counting down leaves LastBox at the lowest red box: with 3 and 5 red it ends at 3. With none
    // red it keeps its value.
    for (int n = boxCount(); n >= 1; --n) {
        if (ui::foreColor(box(n)) == kRed) {
            LastBox = n;
            red = true;
        }
    }
    return red;
}

void EquationUnit::focusAfterWrong(bool red)
{
    (void)red;
    if (LastBox != 0)
        ui::setFocusTo(box(LastBox));
}

// A negative index is taken as the first box.
void EquationUnit::focusAfterFailure(int index)
{
    if (m_equation.focusOnFailure != Design::FocusOnFailure::BoxUnderGrading)
        return;
    // Only shown boxes are graded; the check keeps the error report from raising another.
    QLineEdit *b = m_boxes.at(std::max(index, 0));
    if (!b->isHidden() && b->isEnabled())
        ui::setFocusTo(b);
}
