/*
 * Lays out and fills a problem panel of text lines, numbered answer boxes and an optional figure,
 * using steps that the inherited problem cycle drives. The constructor creates every widget once
 * and hides it; later problems reuse the same widgets. Clearing has to come before reading, and
 * reading before showing: reading skips Null lines, and showing relies on the box count and figure
 * number that reading stored.
 */
#include "units/WordListUnit.h"

#include "common/CommonMod.h"
#include "db/Recordset.h"
#include "ui/Error.h"
#include "ui/FXImage.h"
#include "ui/MsgBox.h"
#include "ui/PictureClip.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int BoxTop = 840;
constexpr int BoxStep = 420;

} // namespace

WordListUnit::WordListUnit(const UnitDesign &design, const WordListDesign &words)
    : UnitFrame(design)
    , m_words(words)
{
    const QFont lineFont = ui::font(QStringLiteral("ＭＳ 明朝"), 12, true, true);
    for (int k = 0; k < int(Aname.size()); ++k) {
        Aname[k] = new QLabel(FXImage1);
        // A line box of the Mincho face is 23 px: brackets and commas reach that low.
        ui::place(Aname[k], 120, 540 + 300 * k, 7515, 345);
        Aname[k]->setFont(lineFont);
        // Problem lines are data: a "<" in a comparison must show as it stands.
        Aname[k]->setTextFormat(Qt::PlainText);
        ui::setForeColor(Aname[k], ui::rgb(0, 0, 128));
        Aname[k]->hide();
    }
    const QFont boxFont = ui::font(QStringLiteral("ＭＳ 明朝"), 12, true);
    const QFont numberFont = ui::font(QStringLiteral("ＭＳ Ｐゴシック"), 15, true);
    for (int k = 0; k <= AnsMax; ++k) {
        const int top = BoxTop + BoxStep * k;
        Anser[k] = newAnswerBox(m_words.maxLength, k > 0 ? Anser[k - 1] : nullptr);
        // Only the box moves to box2Top; its number label stays in the even column, at 840 + 420 *
        // 2 = 1680.
        ui::place(Anser[k], 8280, k == 2 ? m_words.box2Top : top, m_words.boxWidth, 360);
        Anser[k]->setFont(boxFont);
        Anser[k]->hide();
        setTabStop(Anser[k], false);

        PNo[k] = new QLabel(QStringLiteral("%1.").arg(k + 1), FXImage1);
        if (k < 9)
            ui::place(PNo[k], 7980, top, 315, 375);
        else // "10." and "11." need 31 px
            ui::place(PNo[k], 7830, top, 465, 375);
        PNo[k]->setFont(numberFont);
        PNo[k]->hide();
    }
    Image1 = new QLabel(FXImage1);
    Image1->move(ui::tw(4500), ui::tw(1215));
    Image1->resize(200, 200);
    Image1->hide();
}

WordListUnit::~WordListUnit() = default;

void WordListUnit::showIntro()
{
    // QList::value gives an empty string when the intro has fewer than two lines.
    Aname[1]->setText(design().intro.value(0));
    Aname[2]->setText(design().intro.value(1));
    Aname[1]->show();
    Aname[2]->show();
}

void WordListUnit::clearProblemArea()
{
    AnsData.fill(db::Variant(0));
    AnsDone.fill(0);
    Image1->hide();
    for (int k = 0; k <= AnsMax; ++k) {
        Anser[k]->hide();
        Anser[k]->setEnabled(false);
        setTabStop(Anser[k], false);
        Anser[k]->clear();
        ui::setForeColor(Anser[k], ui::rgb(0, 0, 0));
        PNo[k]->hide();
    }
    // Needed because readProblem leaves a label alone when its field is Null; the previous
    // problem's line would otherwise stay.
    for (QLabel *line : Aname)
        line->clear();
}

void WordListUnit::readProblem(const db::Recordset &row)
{
    Type1 = row.field(QStringLiteral("Type1")).toInteger();
    Type2 = row.field(QStringLiteral("Type2")).toInteger();
    for (int k = 0; k < int(Aname.size()); ++k) {
        const db::Variant text = row.field(QStringLiteral("QText%1").arg(k));
        if (!text.isNull())
            Aname[k]->setText(text.toString());
    }
    // All eleven answers are read, whatever Type2 says.
    for (int k = 0; k <= AnsMax; ++k)
        AnsData[std::size_t(k)] = row.field(QStringLiteral("Ans%1").arg(k));
}

void WordListUnit::showProblem()
{
    for (QLabel *line : Aname)
        line->show();
    // With Type2 = 12, boxes 0 to 10 are already shown when k = 11 throws; zero or less shows
    // none.
    for (int k = 0; k < Type2; ++k) {
        if (k > AnsMax)
            throw ui::Error(ui::err::NoSuchArrayElement,
                QStringLiteral("コントロール配列の要素 '%1' は存在しません。").arg(k));
        Anser[k]->show();
        Anser[k]->setEnabled(true);
        setTabStop(Anser[k], true);
        PNo[k]->show();
    }
    // For 0 the figure stays hidden, as clearProblemArea left it.
    if (Type1 != 0) {
        Image1->setPixmap(PictureClip1().graphicCell(Type1));
        Image1->show();
    }
}

const ui::PictureClip &WordListUnit::PictureClip1()
{
    // Built at the first problem with a figure, then kept for later ones.
    if (!m_figures)
        m_figures = std::make_unique<ui::PictureClip>(
            m_words.figures, m_words.figureColumns, m_words.figureRows, m_words.figureSize);
    return *m_figures;
}

QList<QLineEdit *> WordListUnit::answerBoxes() const
{
    // Includes the hidden boxes, so an index here matches the one in Anser.
    return QList<QLineEdit *>(Anser.begin(), Anser.end());
}

// The boxes shown are always 0 to Type2 - 1, so the ring runs over them.
int WordListUnit::enterTarget(int box) const
{
    return ringTarget(box, AnsMax + 1, [this](int q) { return Anser[q]; });
}
