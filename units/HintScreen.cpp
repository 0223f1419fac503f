/*
 * Runs a hint window described by a HintDesign: buttons either swap pictures, open a text message
 * or close the window. The constructor creates the widgets, Form_Load sets the starting state, and
 * Combu_Click sends each click to toggle or pick, depending on the design. The two modes keep
 * separate state: toggle marks each button in PicMode, pick stores one button index in PicNo. In
 * both, a second click on the same picture button goes back to the first picture, the overview.
 */
#include "units/HintScreen.h"

#include "common/CommonMod.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <iterator>

using namespace CommonMod;
using Kind = HintButton::Kind;

namespace {

constexpr int PictureWidth = 6600;
constexpr int PictureHeight = 3750;
// These two are the states a button can have in PicMode.
constexpr qint16 CaptionShown = 1;
constexpr qint16 PictureUp = 2;
// Stands in PicNo for no button at all, so it must not be the index of a real picture button;
// otherwise the first click on that button would count as going back.
constexpr qint16 NoPicture = 9;

// The pointers refer to string literals, which live as long as the program, so nothing here needs
// freeing.
struct Explanation
{
    HintMessage id;
    const char *title;
    std::vector<const char *> lines;
};

// Every title ends in one blank.
const Explanation kExplanations[] = {
    { HintMessage::Boiling, "沸騰と沸点について ",
        { "液体の蒸気圧が大気圧(760mmHg)に等しく", "なると、液体の内部からも蒸発がおこり",
            "気泡ができる。この現象を沸騰といい、", "このときの温度を沸点という。" } },
    { HintMessage::MeltingHeat, "融解熱について ",
        { "融解熱 … 融解するとき吸収される熱量", "例：水の融解熱が1.44kcal/molとすると、",
            "　　水１mol(18g)が融解するには、熱量が", "　　1.44kcal必要である。" } },
    { HintMessage::EvaporationHeat, "蒸発熱について ",
        { "蒸発熱 … 蒸発するとき吸収される熱量", "例：水の蒸発熱が9.72kcal/molとすると、",
            "　　水１mol(18g)が蒸発するには、熱量が", "　　9.72kcal必要である。" } },
    { HintMessage::Sublimation, "昇華について ",
        { "固体から気体・気体から固体への状態変化", "例：ドライアイス(ＣＯ2)・ヨウ素(Ｉ2)",
            "　　ナフタレン(Ｃ10Ｈ8)など" } },
    { HintMessage::Diffusion, "拡散について ",
        { "濃度差を解消し、全体が均一な濃度になろうと", "する粒子の熱運動による現象。",
            "拡散の速さ … 気体 ＞ 液体 ＞ 固体" } },
    { HintMessage::SpecificHeat, "比熱について ",
        { "１ｇの物質の温度を１Ｋだけ上昇させるのに", "要する熱量〔cal/g･K〕で表す。",
            "例：比熱が1.2cal/g･Kの物質５ｇの温度を", "　　１０℃上昇させるには、",
            "　　1.2×５×１０＝６０cal必要" } },
    { HintMessage::AbsoluteTemperature, "絶対温度について ",
        { "セルシウス温度 ｔ(℃)に273を加えた温度（Ｋ）", "絶対温度 Ｔ (Ｋ) ＝ｔ (℃)＋273　となる",
            "例えば、０℃は絶対温度で表すと273Ｋ(ｹﾙﾋﾞﾝ)", "絶対温度の０はセルシウス温度で－273℃" } },
    { HintMessage::PressureUnits, "圧力(Ｐ)の単位について ",
        { "ａｔｍ，ｍｍＨｇ，ｋＰａなどがある。", "１ａｔｍ＝７６０ｍｍＨｇ",
            "どの単位でもよいが、関係式の両辺で", "同じ単位に統一する。" } },
    { HintMessage::VolumeUnits, "体積(Ｖ)の単位について ",
        { "リットル，ｍｌ，ｃｃ，などがある。", "１リットル＝１０００ｍｌ",
            "どの単位でもよいが、関係式の両辺で", "同じ単位に統一する。" } },
    { HintMessage::StandardState, "標準状態について ",
        { "気体の温度が０℃（絶対温度の２７３Ｋ）で", "圧力が１ａｔｍの状態をいう。" } },
    { HintMessage::PressureUnitsForR, "圧力(Ｐ)の単位について ",
        { "ａｔｍ，ｍｍＨｇ，ｋＰａなどがある。", "１ａｔｍ＝７６０ｍｍＨｇ",
            "気体定数Ｒに０.０８２を用いるなら、", "必ずａｔｍ単位で代入する。" } },
    { HintMessage::VolumeUnitsForR, "体積(Ｖ)の単位について ",
        { "リットル，ｍｌ，ｃｃ，などがある。", "１リットル＝１０００ｍｌ",
            "気体定数Ｒに０.０８２を用いるなら、", "必ずリットル単位で代入する。" } },
    { HintMessage::StandardStateMmHg, "標準状態について ",
        { "気体の温度が０℃（絶対温度の２７３Ｋ）で", "圧力が１ａｔｍ(７６０mmHg)の状態をいう。" } },
};

// Precondition: m has an entry in the table, so a new HintMessage value needs its text added along
// with it. The reference points into the static table and stays valid.
const Explanation &explanation(HintMessage m)
{
    return *std::find_if(std::begin(kExplanations), std::end(kExplanations),
        [m](const Explanation &e) { return e.id == m; });
}

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

HintScreen::HintScreen(const HintDesign &design)
    : ui::Form(u8(design.name))
    , m_design(design)
{
    setWindowTitle(u8(design.caption));
    // A tool window stays out of the taskbar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(ui::svgIcon(QStringLiteral(":/pictures/unit.svg")));
    QWidget *c = client();

    // The grey ground of the buttons, below them.
    Text1 = new QLineEdit(QStringLiteral("Text1"), c);
    const QRect t = design.text1;
    ui::place(Text1, t.left(), t.top(), t.width(), t.height());
    // Ground and text get the same grey, which keeps the word "Text1" from showing.
    ui::setBackColor(Text1, ui::rgb(192, 192, 192));
    ui::setForeColor(Text1, ui::rgb(192, 192, 192));
    Text1->setFrame(false);
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);

    // Drawn once here, so that switching pictures only shows and hides them.
    for (const HintPicture &p : design.pictures) {
        auto *image = new QLabel(c);
        ui::place(image, p.left, p.top, PictureWidth, PictureHeight);
        // The pixmap is rendered at the label's size, so the label must be placed first.
        image->setPixmap(ui::svgPixmap(QStringLiteral(":/pictures/") + u8(p.file), image->size()));
        image->hide();
        // A picture's position in Image1 is the number the buttons use in their picture field, so
        // the order of the design has to be kept.
        Image1.push_back(image);
    }

    for (int i = 0; i < int(design.buttons.size()); ++i) {
        const HintButton &b = design.buttons[std::size_t(i)];
        auto *button = new QPushButton(u8(b.caption), c);
        ui::place(button, b.left, b.top, 2040, 405);
        button->setFont(ui::font(QStringLiteral("ＭＳ Ｐ明朝"), b.points, true));
        // i is captured by value because the loop variable is gone by the time of the click. The
        // same index serves Combu, PicMode and the design's buttons.
        connect(button, &QPushButton::clicked, this, [this, i] { Combu_Click(i); });
        Combu.push_back(button);
    }

    setFixedDesignSize(design.width, design.height);
}

void HintScreen::Form_Load()
{
    // The design needs at least one picture, since front() on an empty vector is undefined.
    Image1.front()->show();
    // Both modes are reset, whichever one the design uses. PicMode gets one entry for each button,
    // message and close buttons included, so that indexes agree.
    PicMode.assign(Combu.size(), CaptionShown);
    PicNo = NoPicture;
    setDesignSize(m_design.width, m_design.height);
    placeOnScreen(0.25, 0.25);
}

void HintScreen::Combu_Click(int index)
{
    // An index without a button is ignored, which protects the unchecked vector accesses in toggle
    // and pick.
    if (index < 0 || index >= int(Combu.size()))
        return;
    if (m_design.pickOne)
        pick(index);
    else
        toggle(index);
}

void HintScreen::toggle(int button)
{
    const HintButton &b = m_design.buttons[std::size_t(button)];
    switch (b.kind) {
    case Kind::Message:
        // The picture and the captions stay as they are behind the message, whereas pick takes the
        // picture down.
        showMessage(b.message);
        return;
    case Kind::Close:
        Unload();
        return;
    case Kind::Picture:
        break;
    }
    const std::size_t i = std::size_t(button);
    // Second click on a button whose picture is up: the overview returns and the button gets its
    // own caption back.
    if (PicMode[i] == PictureUp) {
        Image1.front()->show();
        Image1[std::size_t(b.picture)]->hide();
        Combu[i]->setText(u8(b.caption));
        PicMode[i] = CaptionShown;
        return;
    }
    // Leaves just the chosen picture visible, so the overview is hidden here too. The loop below
    // resets the other picture buttons, which keeps at most one in the PictureUp state. Clicking
    // button 1, then 2, then 2 again shows picture 1, picture 2 and the overview.
    for (std::size_t k = 0; k < Image1.size(); ++k)
        Image1[k]->setVisible(int(k) == b.picture);
    for (std::size_t k = 0; k < Combu.size(); ++k) {
        if (k != i && m_design.buttons[k].kind == Kind::Picture) {
            Combu[k]->setText(u8(m_design.buttons[k].caption));
            PicMode[k] = CaptionShown;
        }
    }
    Combu[i]->setText(QStringLiteral("戻る"));
    PicMode[i] = PictureUp;
}

void HintScreen::pick(int button)
{
    // The overview stays beneath whichever picture is up.
    for (std::size_t k = 1; k < Image1.size(); ++k)
        Image1[k]->hide();
    for (std::size_t k = 0; k < Combu.size(); ++k) {
        // Every picture button gets its resting caption before the click is handled, with caption
        // as the fallback when pickCaption is null. Only a newly shown picture changes its
        // button's caption again below.
        const HintButton &d = m_design.buttons[k];
        if (d.kind == Kind::Picture)
            Combu[k]->setText(u8(d.pickCaption ? d.pickCaption : d.caption));
    }
    const HintButton &b = m_design.buttons[std::size_t(button)];
    switch (b.kind) {
    case Kind::Picture:
        // The picture was already hidden above, so going back only has to forget the button.
        if (PicNo == button) {
            PicNo = NoPicture;
        } else {
            Image1[std::size_t(b.picture)]->show();
            Combu[std::size_t(button)]->setText(QStringLiteral("戻る"));
            PicNo = qint16(button);
        }
        break;
    case Kind::Message:
        // The picture has been hidden by now, so PicNo is cleared as well; otherwise the next
        // click on its button would count as going back and show nothing.
        PicNo = NoPicture;
        showMessage(b.message);
        break;
    case Kind::Close:
        Unload();
        break;
    }
}

QString HintScreen::messageText(HintMessage m)
{
    const Explanation &e = explanation(m);
    // The text starts with a line break, has an empty row between lines and ends with a single
    // break: two lines A and B give break, A, break, break, B, break.
    QString text = CrLf;
    for (std::size_t i = 0; i < e.lines.size(); ++i)
        text += u8(e.lines[i]) + (i + 1 < e.lines.size() ? CrLf + CrLf : CrLf);
    return text;
}

void HintScreen::showMessage(HintMessage m)
{
    ui::MsgBox(messageText(m), ui::vbInformation, u8(explanation(m).title));
}
