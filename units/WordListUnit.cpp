#include "units/WordListUnit.h"

#include "common/CommonMod.h"
#include "db/Recordset.h"
#include "ui/Error.h"
#include "ui/FXImage.h"
#include "ui/MsgBox.h"
#include "ui/PictureClip.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

struct WordListDesign
{
    qint16 proNo;
    const char *intro1;
    const char *intro2;
    int boxWidth;
    int maxLength;
    int box2Top;
};

namespace {

const WordListDesign kWordLists[] = {
    { 31, "物質の三態についての問題です。解答は語群から記号で選択",
        "するか、適する数値を入力しなさい。", 795, 5, 1680 },
    { 35, "気体の溶解度についての問題です。解答は語群から記号で",
        "選択するか、適する数値を入力しなさい。", 1000, 7, 1695 },
};

const WordListDesign &wordListOf(qint16 proNo)
{
    for (const WordListDesign &d : kWordLists) {
        if (d.proNo == proNo)
            return d;
    }
    throw ui::Error(9, QStringLiteral("インデックスが有効範囲にありません。"));
}

constexpr int BoxTop = 840;
constexpr int BoxStep = 420;

// A box's tab stop stands for "in the tab order"; a box out of it can still be clicked.
bool isTabStop(const QWidget *w)
{
    return w->focusPolicy() & Qt::TabFocus;
}

void setTabStop(QWidget *w, bool on)
{
    w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

WordListUnit::WordListUnit(qint16 proNo)
    : UnitFrame(proNo)
    , m_words(wordListOf(proNo))
{
    const QFont lineFont = ui::font(QStringLiteral("ＭＳ 明朝"), 12, true, true);
    for (int k = 0; k < int(Aname.size()); ++k) {
        Aname[k] = new QLabel(FXImage1);
        ui::place(Aname[k], 120, 540 + 300 * k, 7515, 315);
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
        Anser[k] = new QLineEdit(FXImage1);
        ui::place(Anser[k], 8280, k == 2 ? m_words.box2Top : top, m_words.boxWidth, 360);
        Anser[k]->setAlignment(Qt::AlignCenter);
        Anser[k]->setFont(boxFont);
        Anser[k]->setMaxLength(m_words.maxLength);
        ui::setBackColor(Anser[k], ui::rgb(255, 255, 255));
        Anser[k]->hide();
        Anser[k]->setEnabled(false);
        setTabStop(Anser[k], false);
        watchFocus(Anser[k]);
        if (k > 0)
            setTabOrder(Anser[k - 1], Anser[k]);

        PNo[k] = new QLabel(QStringLiteral("%1.").arg(k + 1), FXImage1);
        if (k < 9)
            ui::place(PNo[k], 7980, top, 315, 375);
        else
            ui::place(PNo[k], 7860, top, 435, 375);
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
    Aname[1]->setText(QString::fromUtf8(m_words.intro1));
    Aname[2]->setText(QString::fromUtf8(m_words.intro2));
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
    for (int k = 0; k <= AnsMax; ++k)
        AnsData[std::size_t(k)] = row.field(QStringLiteral("Ans%1").arg(k));
}

void WordListUnit::showProblem()
{
    for (QLabel *line : Aname)
        line->show();
    for (int k = 0; k < Type2; ++k) {
        if (k > AnsMax)
            throw ui::Error(
                340, QStringLiteral("コントロール配列の要素 '%1' は存在しません。").arg(k));
        Anser[k]->show();
        Anser[k]->setEnabled(true);
        setTabStop(Anser[k], true);
        PNo[k]->show();
    }
    if (Type1 != 0) {
        Image1->setPixmap(PictureClip1().graphicCell(Type1));
        Image1->show();
    }
}

const ui::PictureClip &WordListUnit::PictureClip1()
{
    if (!m_figures)
        m_figures = std::make_unique<ui::PictureClip>(
            QStringLiteral(":/pictures/figures.svg"), 3, 2, QSize(600, 400));
    return *m_figures;
}

QList<QLineEdit *> WordListUnit::answerBoxes() const
{
    return QList<QLineEdit *>(Anser.begin(), Anser.end());
}

// The boxes shown are always 0 to Type2 - 1, so these rules run a ring over them.
int WordListUnit::enterTarget(int i) const
{
    const auto tab = [this](int k) { return isTabStop(Anser[k]); };
    const auto shown = [this](int k) { return !Anser[k]->isHidden(); };
    if (i <= AnsMax - 2) {
        if (tab(i + 1) && shown(i + 1))
            return i + 1;
        if (!tab(i + 1) && shown(i + 2))
            return i + 2;
        if (!shown(i + 1))
            return tab(0) ? 0 : 1;
        return -1;
    }
    if (i == AnsMax - 1 && tab(AnsMax))
        return AnsMax;
    return tab(0) ? 0 : 1;
}

void WordListUnit::Anser_KeyPress(int index, int key)
{
    if (key != 13 || index < 0 || index > AnsMax)
        return;
    try {
        const int target = enterTarget(index);
        if (target >= 0)
            ui::setFocusTo(Anser[target]);
    } catch (const std::exception &e) {
        ui::MsgBox(CommonMod::ErrorText(e));
    }
}

bool WordListUnit::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(e);
        for (int k = 0; k <= AnsMax; ++k) {
            if (Anser[k] != watched)
                continue;
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                Anser_KeyPress(k, 13);
            else if (!key->text().isEmpty())
                Anser_KeyPress(k, key->text().at(0).unicode());
        }
    }
    return UnitFrame::eventFilter(watched, e);
}
