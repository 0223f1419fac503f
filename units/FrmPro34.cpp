/*
 * Runs the mixed gas unit, where one problem has up to three sub-questions, each with a figure
 * chosen by its own type code. readProblem stores texts, codes and answers; showProblem then sets
 * the selector and calls Combo_Change, which records CurSubQ and has PicBox_make lay out the
 * figure from the MixedGas tables. The answer boxes form one array cut into groups of GroupSize,
 * one group per sub-question, while labels, units, bars and frames are shared. Enter handling and
 * grading find their group through CurSubQ, so it must match the figure on screen.
 */
#include "units/FrmPro34.h"

#include "common/CommonMod.h"
#include "db/Recordset.h"
#include "ui/FXImage.h"
#include "ui/Line.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"
#include "units/FrmHint34.h"
#include "units/MixedGasFigures.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

UnitDesign unitDesign()
{
    UnitDesign d;
    d.proNo = 34;
    d.caption = QStringLiteral("ミレア Vol ３ （混合気体の全圧と分圧）");
    d.title = QStringLiteral("混合気体の全圧と分圧");
    d.hintForm = QStringLiteral("FrmHint34");
    // The hint form is asked for when this is called, not while the design is built.
    d.hintScreen = [] { return ui::form<FrmHint34>(); };
    d.window = QSize { 8490, 7245 };
    d.panelAt = QPoint { 60, 660 };
    d.panel = QSize { 8235, 5475 };
    d.label1 = QPoint { 120, 180 };
    d.qNo = QPoint { 840, 120 };
    d.label14 = QPoint { 6090, 180 };
    d.scor = QPoint { 6930, 120 };
    d.label14Colour = ui::rgb(0, 0, 192);
    d.loadErrorTitle = QString();
    d.table = QStringLiteral("混合気体");
    d.cycleLength = 29;
    d.foldWidth = 30;
    // The problem counter rises before the first sub-question is laid out.
    d.showsAfterCounting = true;
    return d;
}

// Stands in Aname until the first problem's text replaces it.
const char *const kNote
    = "混合気体についての問題です。解答欄に表示される気体Ａは、問題文中の始めに書かれている気体を表"
      "し、気体Ｂは２番目に書かれている気体を表すものとする。尚、物質量比や体積比は整数値にすること"
      "なく、文中の数値をそのまま入力しなさい。";

// The selector texts that show sub-question 1, 2 and 3: the list item and the typed digit.
const char *const kSelectorTexts[3][2] = { { "１", "1" }, { "２", "2" }, { "３", "3" } };

// Wide enough for "mmHg", which the first two carry.
const int kUnitWidths[4] = { 840, 840, 615, 1035 };

const QString kTyping = QStringLiteral(" テンキーで答えを入力して下さい！ ");

// The panel becomes the label's Qt parent and so deletes it; callers just keep the pointer.
QLabel *textLabel(QWidget *panel, int left, int top, int width, int height, const QFont &font)
{
    auto *l = new QLabel(panel);
    ui::place(l, left, top, width, height);
    l->setFont(font);
    // Problem texts are data and show as they stand.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

} // namespace

// Builds every control once and leaves the parts of the figure hidden. Frames and bars get their
// final places here, whereas labels, units and boxes get just a size, since PicBox_make moves them
// for each figure. Qt stacks later siblings above earlier ones, so the order of creation decides
// what covers what.
FrmPro34::FrmPro34()
    : UnitFrame(unitDesign())
{
    const QColor navy = ui::rgb(0, 0, 128);
    const QFont minchoItalic = ui::font(QStringLiteral("ＭＳ 明朝"), 12, true, true);

    // The unit's note takes five lines of the Mincho face, one with a comma hanging at its end.
    Aname = textLabel(FXImage1, 120, 540, 7770, 1725, minchoItalic);
    Aname->setWordWrap(true);
    Aname->setText(QString::fromUtf8(kNote));
    ui::setForeColor(Aname, navy);

    Label3
        = textLabel(FXImage1, 315, 2565, 615, 315, ui::font(QStringLiteral("ＭＳ 明朝"), 12, true));
    Label3->setText(QStringLiteral("問．"));
    ui::setForeColor(Label3, navy);

    Combo = new QComboBox(FXImage1);
    ui::place(Combo, 735, 2520, 735, 360);
    Combo->setEditable(true);
    // Typing into the selector picks a sub-question; it never adds to the list.
    Combo->setInsertPolicy(QComboBox::NoInsert);
    Combo->setFont(ui::font(QStringLiteral("ＭＳ Ｐゴシック"), 12, true));
    ui::setBackColor(Combo, ui::rgb(192, 192, 192));
    ui::setForeColor(Combo, navy);
    ui::setBackColor(Combo->lineEdit(), ui::rgb(192, 192, 192));
    ui::setForeColor(Combo->lineEdit(), navy);
    // There is no sub-question to pick before a problem is drawn; showProblem enables the
    // selector.
    Combo->setEnabled(false);
    // Typing is reported by the first signal. Picking the item already shown leaves the text
    // unchanged, so the second is needed to lay the figure out again. One pick can raise both, so
    // Combo_Change has to bear being run twice.
    connect(Combo, &QComboBox::editTextChanged, this, &FrmPro34::Combo_Change);
    connect(Combo, &QComboBox::textActivated, this, &FrmPro34::Combo_Change);

    // Two lines of the Mincho face, its first line level with "問．".
    Sname = textLabel(FXImage1, 1515, 2505, 6435, 690, minchoItalic);
    Sname->setWordWrap(true);
    Sname->setText(QStringLiteral("各問いに答えよ。"));
    ui::setForeColor(Sname, navy);

    // Frames and bars lie under the boxes and captions, as drawn lines do.
    for (int k = 0; k < int(PB1Shape.size()); ++k) {
        const MixedGas::FramePlace &f = MixedGas::kFrames[k];
        PB1Shape[k] = new QFrame(FXImage1);
        ui::place(PB1Shape[k], f.left, f.top, f.width, f.height);
        PB1Shape[k]->setFrameStyle(QFrame::Box | QFrame::Plain);
        ui::setForeColor(PB1Shape[k], ui::rgb(0, 128, 128));
        // A frame spans the area around other controls, so clicks on it pass through to what lies
        // beneath.
        PB1Shape[k]->setAttribute(Qt::WA_TransparentForMouseEvents);
        PB1Shape[k]->hide();
    }
    for (int k = 0; k < int(PB1Line.size()); ++k) {
        const MixedGas::BarPlace &b = MixedGas::kBars[k];
        PB1Line[k] = new ui::Line(FXImage1, b.x1, b.y1, b.x2, b.y2, 2);
        PB1Line[k]->hide();
    }

    const QFont labelFont = ui::font(QStringLiteral("ＭＳ Ｐゴシック"), 11.25, true);
    // The reference makes the new label land in the array itself, not in a copy of the pointer.
    for (QLabel *&l : PB1Label) {
        l = new QLabel(FXImage1);
        l->resize(ui::tw(1035), ui::tw(255));
        l->setFont(labelFont);
        l->hide();
    }
    const QFont unitFont = ui::font(QStringLiteral("ＭＳ Ｐ明朝"), 12, true);
    for (int k = 0; k < int(PB1Unit.size()); ++k) {
        PB1Unit[k] = new QLabel(FXImage1);
        PB1Unit[k]->resize(ui::tw(kUnitWidths[k]), ui::tw(315));
        PB1Unit[k]->setFont(unitFont);
        PB1Unit[k]->hide();
    }

    // The tab order runs by box index and nothing changes it later.
    const QFont boxFont = ui::font(QStringLiteral("ＭＳ 明朝"), 12, true);
    // AnsMax is the highest index, not a count, so the loop includes it. readProblem runs over the
    // same range for the answers.
    for (int k = 0; k <= AnsMax; ++k) {
        Anser[k] = newAnswerBox(5, k > 0 ? Anser[k - 1] : nullptr);
        Anser[k]->resize(ui::tw(795), ui::tw(360));
        Anser[k]->setFont(boxFont);
        Anser[k]->hide();
        setTabStop(Anser[k], false);
    }
}

void FrmPro34::finishLoad()
{
    // Filling the list must not count as picking a sub-question, and leaves the text empty.
    const QSignalBlocker quiet(Combo);
    for (const auto &texts : kSelectorTexts)
        Combo->addItem(QString::fromUtf8(texts[0]));
    // Qt makes the first item added to an empty list the current one, so the selection has to be
    // taken back.
    Combo->setCurrentIndex(-1);
    Combo->setEditText(QString());
    SubQText.fill(QString());
}

// Resets the answers and the whole figure between problems. Unlike PicBox_make it also wipes the
// text and colour of the boxes, so nothing typed for one problem reaches the next.
void FrmPro34::clearProblemArea()
{
    AnsData.fill(db::Variant(0));
    AnsDone.fill(0);
    for (QLineEdit *box : Anser) {
        box->hide();
        box->setEnabled(false);
        setTabStop(box, false);
        box->clear();
        ui::setForeColor(box, ui::rgb(0, 0, 0));
    }
    hideFigure();
    Aname->clear();
    Sname->clear();
}

// Leaves the answer boxes out, because callers must also disable them and take them out of the tab
// order.
void FrmPro34::hideFigure()
{
    for (QLabel *l : PB1Label)
        l->hide();
    for (QLabel *l : PB1Unit)
        l->hide();
    for (ui::Line *l : PB1Line)
        l->hide();
    for (QFrame *f : PB1Shape)
        f->hide();
}

void FrmPro34::readProblem(const db::Recordset &row)
{
    Aname->setText(problemText(row));
    Type1 = row.field(QStringLiteral("Type1")).toInteger();
    Type2 = row.field(QStringLiteral("Type2")).toInteger();
    Type3 = row.field(QStringLiteral("Type3")).toInteger();
    for (int k = 0; k < 3; ++k)
        SubQText[std::size_t(k)] = row.field(QStringLiteral("問%1").arg(k + 1)).toString();
    for (int k = 0; k <= AnsMax; ++k)
        AnsData[std::size_t(k)] = row.field(QStringLiteral("Ans%1").arg(k));
}

// Opens each problem at sub-question 1. The selector is refilled with its signals blocked, as
// clearing it and adding items would otherwise set off Combo_Change on half-filled contents.
void FrmPro34::showProblem()
{
    Combo->setEnabled(true);
    {
        // The list offers the sub-questions that have a text; typing a digit still picks any.
        const QSignalBlocker quiet(Combo);
        Combo->clear();
        for (int k = 0; k < 3; ++k) {
            if (!SubQText[std::size_t(k)].isEmpty())
                Combo->addItem(QString::fromUtf8(kSelectorTexts[k][0]));
        }
        Combo->setEditText(QStringLiteral("1"));
    }
    // Called by hand because the signals were blocked; it also runs when the selector already read
    // "1" from the problem before.
    Combo_Change();
}

// Gives 0 for a number outside 1 to 3, which PicBox_make takes as having no figure.
qint16 FrmPro34::typeOf(int subQ) const
{
    switch (subQ) {
    case 1:
        return Type1;
    case 2:
        return Type2;
    case 3:
        return Type3;
    default:
        return 0;
    }
}

// Turns the selector's text into a sub-question, accepting the wide and the plain digit alike. Any
// other text clears just the question line: CurSubQ and the figure stay as they were and so still
// agree. Exceptions end here because a slot must not let them escape into Qt's signal delivery.
void FrmPro34::Combo_Change()
{
    try {
        const QString text = Combo->currentText();
        for (int k = 0; k < 3; ++k) {
            if (text != QString::fromUtf8(kSelectorTexts[k][0])
                && text != QString::fromUtf8(kSelectorTexts[k][1]))
                continue;
            Sname->setText(SubQText[std::size_t(k)]);
            // Set before the layout, since Enter handling and grading work out their boxes from
            // it.
            CurSubQ = qint16(k + 1);
            PicBox_make(CurSubQ, typeOf(CurSubQ));
            return;
        }
        Sname->clear();
    } catch (const std::exception &e) {
        ui::MsgBox(CommonMod::ErrorText(e));
    }
}

// The index of a box counts within its group, so the base is added to it. The other parts exist
// once for all three sub-questions and are used as numbered.
QWidget *FrmPro34::figurePart(const MixedGas::Place &p, int base) const
{
    switch (p.part) {
    case MixedGas::Part::Box:
        return Anser.at(std::size_t(base + p.index));
    case MixedGas::Part::Label:
        return PB1Label.at(std::size_t(p.index));
    case MixedGas::Part::Unit:
        return PB1Unit.at(std::size_t(p.index));
    case MixedGas::Part::Bar:
        return PB1Line.at(std::size_t(p.index));
    case MixedGas::Part::Frame:
        return PB1Shape.at(std::size_t(p.index));
    }
    return nullptr;
}

// Lays out the figure of type t for sub-question SproNo, which must be 1 to 3: for 2 the base is
// GroupSize, so the second group is used. Type 0 ends with everything hidden and the focus and
// status text unchanged.
void FrmPro34::PicBox_make(qint16 SproNo, qint16 t)
{
    try {
        // Boxes of all groups are hidden, but their text and colour stay, so entries are still
        // there when the user returns to a sub-question.
        for (QLineEdit *box : Anser) {
            box->hide();
            box->setEnabled(false);
            setTabStop(box, false);
        }
        hideFigure();
        const int base = GroupSize * (SproNo - 1);
        if (t == 0)
            return;

        // An unknown code places nothing, so the focus below finds no box and reports it.
        const MixedGas::Figure *figure = MixedGas::figureOf(t);
        const MixedGas::Place *begin = figure ? figure->begin : nullptr;
        const MixedGas::Place *end = figure ? figure->end : nullptr;
        for (const MixedGas::Place *p = begin; p != end; ++p) {
            const bool placed = p->part == MixedGas::Part::Box || p->part == MixedGas::Part::Label
                || p->part == MixedGas::Part::Unit;
            // Bars and frames were placed by the constructor and need no move.
            if (!placed)
                continue;
            QWidget *part = figurePart(*p, base);
            part->move(ui::tw(p->left), ui::tw(p->top));
            // A null text leaves the part as it is, which for a box keeps what was typed.
            if (const char *text = p->textFor(t)) {
                const QString caption = QString::fromUtf8(text);
                if (auto *box = qobject_cast<QLineEdit *>(part))
                    box->setText(caption);
                else
                    static_cast<QLabel *>(part)->setText(caption);
            }
        }

        // Used boxes are taken to be the first of their group: with 3 used, positions 0 to 2 are
        // opened and the rest stay hidden and disabled.
        const int used = figure ? figure->boxesUsed() : 0;
        for (int p = 0; p < used; ++p) {
            QLineEdit *box = Anser.at(std::size_t(base + p));
            box->show();
            box->setEnabled(true);
            setTabStop(box, true);
        }
        // The prefilled box stays visible and enabled but is no tab stop, which also steers the
        // choice of the first focus below.
        if (const int asked = figure ? figure->prefilledBox(t) : -1; asked >= 0)
            setTabStop(Anser.at(std::size_t(base + asked)), false);
        // Boxes are left out because the loop above has already shown the used ones.
        for (const MixedGas::Place *p = begin; p != end; ++p) {
            if (p->part != MixedGas::Part::Box)
                figurePart(*p, base)->show();
        }

        QLineEdit *first = Anser.at(std::size_t(base));
        // When the group's first box is the prefilled one, the focus goes to the second. This has
        // to follow the enabling above, as Qt gives no focus to a disabled widget.
        ui::setFocusTo(isTabStop(first) ? first : Anser.at(std::size_t(base + 1)));
        setStatusText(kTyping);
        startReveal();
    } catch (const std::exception &e) {
        ui::MsgBox(CommonMod::ErrorText(e));
    }
}

QList<QLineEdit *> FrmPro34::answerBoxes() const
{
    return QList<QLineEdit *>(Anser.begin(), Anser.end());
}

// Moves within the shown group: the box index becomes a position, ringTarget picks the next one,
// and the base is added back. With sub-question 2, box GroupSize + 1 is position 1, and a target
// of 2 returns GroupSize + 2. A box of another group gives -1.
int FrmPro34::enterTarget(int box) const
{
    const int base = CurSubQ >= 1 && CurSubQ <= 3 ? GroupSize * (CurSubQ - 1) : 0;
    const int p = box - base;
    if (p < 0 || p >= GroupSize)
        return -1;
    const int q = ringTarget(p, GroupSize, [&](int k) { return Anser.at(std::size_t(base + k)); });
    return q < 0 ? -1 : base + q;
}

// Only the group of the sub-question shown is graded; one without a figure grades nothing.
QList<int> FrmPro34::gradingGroup() const
{
    QList<int> group;
    if (CurSubQ < 1 || CurSubQ > 3 || !MixedGas::figureOf(typeOf(CurSubQ)))
        return group;
    // The whole group is listed, including positions the figure does not use. Sub-question 3
    // yields 2 × GroupSize up to 3 × GroupSize - 1.
    for (int p = 0; p < GroupSize; ++p)
        group.append(GroupSize * (CurSubQ - 1) + p);
    return group;
}
