#pragma once
// The equation-figure units 32 and 33: numbered boxes on a figure laid out by the problem's
// ﾀｲﾌﾟA, the asked quantity prefilled by its ﾀｲﾌﾟB, Enter and grading by table.
#include "units/UnitFrame.h"

#include <QColor>
#include <QHash>
#include <QRect>
#include <QString>

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
namespace ui {
class Line;
}

// What an equation unit adds to its design, each table in the order a reader checks it against.
struct EquationDesign
{
    enum class Kind
    {
        Box,
        Label,
        Line
    };
    // One control of the figure. Boxes are named Kai<n> (kai7 in unit 33), n their number.
    struct Element
    {
        const char *name;
        Kind kind;
        QRect place; // twips; a line runs from the top-left to the bottom-right corner
        const char *text; // design caption or box text
        int maxLength; // boxes
        const char *face; // nullptr: the window's font
        double points;
        QColor colour; // text colour of a label, or a line's colour
        int lineWidth;
        bool shown; // at design, before the first problem
    };
    // Elements shown (or hidden) by ﾀｲﾌﾟA 1, 2 and 3.
    struct LayoutRow
    {
        std::vector<const char *> elements;
        bool shown[3];
    };
    // Where a caption comes from: a design text, a field of the problem row, or the unit of the
    // answer that the problem text names in "（単位：…）".
    enum class Source
    {
        Text,
        Field,
        TextNote
    };
    struct Caption
    {
        Source source;
        const char *value;
    };
    // Captions set by ﾀｲﾌﾟA 1, 2 and 3 (a null value leaves the caption as it is).
    struct CaptionRow
    {
        const char *element;
        Caption byTypeA[3];
    };
    // The asked quantity of a ﾀｲﾌﾟB: its box and symbol (none for nullptr), the answer's unit
    // caption, and the box the focus goes to (nullptr: it stays).
    struct Prefill
    {
        qint16 typeB;
        const char *box;
        const char *symbol;
        Caption answerUnit;
        const char *focus;
    };
    // How many boxes must have scored, by ﾀｲﾌﾟA, when a quantity is asked and when none is.
    struct Required
    {
        qint16 typeA;
        int count;
        int countNothingAsked;
    };
    enum class FocusOnFailure
    {
        Stays,
        BoxUnderGrading
    };

    std::vector<Element> figure;
    QRect
        problemText; // twips, the label Aname; it shows the design's intro until the first problem
    std::vector<LayoutRow> layout;
    std::vector<CaptionRow> captions;
    const char *focusByTypeA[3]; // nullptr: the layout moves no focus
    std::vector<Prefill> prefills;
    std::vector<std::pair<qint16, qint16>> combinations; // the meaningful ﾀｲﾌﾟA, ﾀｲﾌﾟB pairs
    std::vector<EnterRule> routing;
    std::vector<GradeRule> grading;
    std::vector<Required> required;
    FocusOnFailure focusOnFailure;
    std::vector<const char *> fields; // the row's values the unit keeps
};

// The figure's elements as the designs write them, and a box's index from its number.
namespace equation {
inline const char *const kMincho = "ＭＳ 明朝";
inline const char *const kGothic = "ＭＳ ゴシック";
inline const char *const kPMincho = "ＭＳ Ｐ明朝";
inline const char *const kPGothic = "ＭＳ Ｐゴシック";

constexpr int Kai(int n)
{
    return n - 1;
}

// A box one line high showing "0".
EquationDesign::Element boxElement(const char *name, int left, int top, int width, int maxLength,
    const char *face = kGothic, bool shown = false);
// A label sized to its caption when size is empty.
EquationDesign::Element labelElement(const char *name, int left, int top, const char *text,
    const char *face = nullptr, double points = 0, QSize size = {}, bool shown = false,
    QColor colour = {});
EquationDesign::Element lineElement(
    const char *name, int x1, int y1, int x2, int y2, int width, QColor colour, bool shown);
}

class EquationUnit : public UnitFrame
{
    Q_OBJECT
public:
    ~EquationUnit() override;

    QLabel *Aname = nullptr;
    qint16 TypeA = 0; // the drawn row's ﾀｲﾌﾟA
    qint16 TypeB = 0; // and its ﾀｲﾌﾟB

    // The drawn row's value of a field, as the database gave it.
    db::Variant rowValue(const QString &field) const { return m_row.value(field); }
    // The box numbered n (1 to the box count).
    QLineEdit *box(int n) const { return m_boxes.at(n - 1); }
    int boxCount() const { return int(m_boxes.size()); }
    // The required count of the drawn problem.
    int requiredCount() const;
    bool isMeaningful() const;

protected:
    EquationUnit(const UnitDesign &design, const EquationDesign &equation);

    QLabel *label(const QString &name) const;
    ui::Line *line(const QString &name) const;
    // Fills a control array with the labels "<stem>(0)", "<stem>(1)", …
    template <std::size_t N> void labels(std::array<QLabel *, N> &array, const char *stem) const
    {
        for (std::size_t k = 0; k < N; ++k)
            array[k] = label(QStringLiteral("%1(%2)").arg(QLatin1String(stem)).arg(k));
    }

    void clearProblemArea() override;
    void readProblem(const db::Recordset &row) override;
    void showProblem() override;
    QList<QLineEdit *> answerBoxes() const override { return m_boxes; }
    void answerBoxFocused(int box) override { LastBox = box + 1; }
    int enterTarget(int box) const override;
    QList<Graded> gradedBoxes() const override;
    bool allScored() const override;
    bool rememberWrongBox() override;
    void focusAfterWrong(bool red) override;
    void focusAfterFailure(int box) override;

private:
    QString captionOf(const EquationDesign::Caption &c) const;

    const EquationDesign m_equation;
    QHash<QString, QWidget *> m_elements;
    QList<QLineEdit *> m_boxes;
    QHash<QString, db::Variant> m_row;
    QString m_problemText; // unfolded, for the unit note of its answer
};
