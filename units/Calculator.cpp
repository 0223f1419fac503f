/*
 * Builds a small fixed-size calculator window and works its keys from left to right, without
 * operator precedence. Digit and point keys edit the readout text, which is also where operands
 * are read back from. An operator key counts a finished entry in OpCount, keeps the first operand
 * in Acc and, once a second has come, runs the operation held in PendingOp before storing its own.
 * LastKey tells the handlers whether the readout is an entry still being typed, a lone sign or a
 * value that the next digit replaces.
 */
#include "units/Calculator.h"

#include "common/CommonMod.h"
#include "db/Error.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"
#include "ui/Widgets.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <cmath>
#include <functional>

using namespace CommonMod;

namespace {

constexpr int KeySide = 480;
constexpr int Width = 3390;
constexpr int Height = 3990;

struct KeyPlace
{
    const char *caption;
    int left, top;
};

const KeyPlace kNumbers[] = {
    { "0", 120, 2400 },
    { "1", 120, 1800 },
    { "2", 720, 1800 },
    { "3", 1320, 1800 },
    { "4", 120, 1200 },
    { "5", 720, 1200 },
    { "6", 1320, 1200 },
    { "7", 120, 600 },
    { "8", 720, 600 },
    { "9", 1320, 600 },
};
// These captions must equal the constants below: a click passes on the button's text, and
// operatorKey and compute compare it with them.
const KeyPlace kOperators[] = {
    { "÷", 2640, 1800 },
    { "＋", 2040, 1200 },
    { "×", 2040, 1800 },
    { "－", 2640, 1200 },
    { "＝", 2040, 2400 },
};

const QString kPlus = QStringLiteral("＋");
const QString kMinus = QStringLiteral("－");
const QString kTimes = QStringLiteral("×");
const QString kDivide = QStringLiteral("÷");
const QString kEquals = QStringLiteral("＝");
const QString kPercent = QStringLiteral("％");

// What a pending operation does with the accumulator and the second operand; division is apart
// because a zero divisor keeps the accumulator.
struct Operation
{
    const QString &caption;
    std::function<double(double, double)> apply;
};
// "＝" returns the operand alone, so a number typed after a result starts afresh: 2 ＋ 3 ＝ and then
// 7 ＝ gives 7. "％" can multiply because its key has already divided the readout by 100.
const Operation kOperations[] = {
    { kPlus, std::plus<double>() },
    { kMinus, std::minus<double>() },
    { kTimes, std::multiplies<double>() },
    { kEquals, [](double, double operand) { return operand; } },
    { kPercent, std::multiplies<double>() },
};

// A result beyond double range is an overflow, and the accumulator keeps its value.
double checked(double result)
{
    if (!std::isfinite(result))
        throw db::Error(db::err::Overflow, QStringLiteral("オーバーフローしました。"));
    return result;
}

QPushButton *key(QWidget *parent, const QString &caption, int left, int top, int width = KeySide)
{
    auto *b = new QPushButton(caption, parent);
    ui::place(b, left, top, width, KeySide);
    b->setFont(ui::font(QStringLiteral("ＭＳ ゴシック"), 12, true));
    return b;
}

} // namespace

Calculator::Calculator()
    : ui::Form(QStringLiteral("Calculator"))
{
    setWindowTitle(QStringLiteral("マウス電卓"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint);
    setFont(ui::font(QStringLiteral("ＭＳ ゴシック"), 9.75));
    QWidget *c = client();

    Readout = new QLabel(zeroText(), c);
    Readout->setObjectName(QStringLiteral("Readout"));
    ui::place(Readout, 120, 105, 3000, 375);
    Readout->setFont(ui::font(QStringLiteral("ＭＳ ゴシック"), 14.25, true));
    Readout->setFrameStyle(QFrame::Box | QFrame::Plain);
    Readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Readout->setIndent(2);
    ui::setBackColor(Readout, ui::rgb(255, 255, 0));
    ui::setForeColor(Readout, ui::rgb(0, 0, 0));

    for (int i = 0; i < int(Number.size()); ++i) {
        const KeyPlace &k = kNumbers[i];
        // The 0 key spans two columns: 480 + a gap of 120 + 480 = 1080.
        Number[i] = key(c, QString::fromUtf8(k.caption), k.left, k.top, i == 0 ? 1080 : KeySide);
        connect(Number[i], &QPushButton::clicked, this, [this, i] { Number_Click(i); });
    }
    for (int i = 0; i < int(Operator.size()); ++i) {
        const KeyPlace &k = kOperators[i];
        Operator[i] = key(c, QString::fromUtf8(k.caption), k.left, k.top);
        connect(Operator[i], &QPushButton::clicked, this, [this, i] { Operator_Click(i); });
    }
    Cancel = key(c, QStringLiteral("C"), 2040, 600);
    CancelEntry = key(c, QStringLiteral("CE"), 2640, 600);
    Decimal = key(c, QStringLiteral("．"), 1320, 2400);
    Percent = key(c, kPercent, 2640, 2400);
    connect(Cancel, &QPushButton::clicked, this, &Calculator::Cancel_Click);
    connect(CancelEntry, &QPushButton::clicked, this, &Calculator::CancelEntry_Click);
    connect(Decimal, &QPushButton::clicked, this, &Calculator::Decimal_Click);
    connect(Percent, &QPushButton::clicked, this, &Calculator::Percent_Click);

    Cmd1 = new QPushButton(QStringLiteral("閉じる"), c);
    ui::place(Cmd1, 2040, 3000, 1095, 435);
    connect(Cmd1, &QPushButton::clicked, this, &Calculator::Cmd1_Click);

    setFixedDesignSize(Width, Height);
}

QString Calculator::sep()
{
    return QLocale().decimalPoint();
}

QString Calculator::zeroText()
{
    return QStringLiteral("0") + sep();
}

QString Calculator::minusZeroText()
{
    return QStringLiteral("-0") + sep();
}

void Calculator::Form_Load()
{
    loadSteps();
}

// The C key runs this too, so it also puts the window back in its place. The blank PendingOp
// matches no operation, and with OpCount at 0 the first operand is taken anew from the readout.
void Calculator::loadSteps()
{
    DecimalOn = false;
    OpCount = 0;
    LastKey = KeyKind::None;
    PendingOp = QStringLiteral(" ");
    setReadout(zeroText());
    Decimal->setText(sep());
    setDesignSize(Width, Height);
    placeOnScreen(0.9, 0.25);
}

QString Calculator::readout() const
{
    return Readout->text();
}

void Calculator::setReadout(const QString &text)
{
    Readout->setText(text);
}

// An entry keeps its separator from the first digit on: without DecimalOn a digit goes in front of
// it ("12." and 3 give "123."), with DecimalOn at the end ("0." and 5 give "0.5"). After any other
// key the text starts from the bare separator, so the old value vanishes.
void Calculator::Number_Click(int index)
{
    const QString d = Number.at(std::size_t(index))->text();
    QString r = LastKey == KeyKind::Nums ? readout() : sep();
    if (LastKey != KeyKind::Nums)
        DecimalOn = false;
    if (DecimalOn)
        r += d;
    else
        r = r.left(r.indexOf(sep())) + d + sep();
    if (LastKey == KeyKind::Neg)
        r.prepend(QLatin1Char('-'));
    // A right-aligned readout would hide the first digits: entry stops where the display ends.
    if (!fits(r))
        return;
    setReadout(r);
    LastKey = KeyKind::Nums;
}

// During an entry the text already holds the separator, so only the flag changes; otherwise a new
// entry starts from zero, with the sign if one was typed.
void Calculator::Decimal_Click()
{
    if (LastKey == KeyKind::Neg)
        setReadout(minusZeroText());
    else if (LastKey != KeyKind::Nums)
        setReadout(zeroText());
    DecimalOn = true;
    LastKey = KeyKind::Nums;
}

// Acc, PendingOp and OpCount stay, so only the entry is typed again: 5 × 3 CE 4 ＝ gives 20.
void Calculator::CancelEntry_Click()
{
    setReadout(zeroText());
    DecimalOn = false;
    LastKey = KeyKind::ClearEntry;
}

void Calculator::Cancel_Click()
{
    setReadout(zeroText());
    Acc = 0;
    Operand = 0;
    loadSteps();
}

// The percentage becomes the second operand, and "％" replaces the waiting operator. In 200 × 10 ％
// ＝ the readout turns to 0.1 and OpCount to 2, then "＝" multiplies 200 by 0.1 and shows 20.
void Calculator::Percent_Click()
{
    double value = 0;
    try {
        value = NumberOf(readout());
    } catch (const db::Error &e) {
        // Only the sign of a number is typed: there is nothing to take a percentage of yet.
        if (e.number() == db::err::TypeMismatch) {
            setReadout(zeroText());
            return;
        }
        ui::MsgBox(ErrorText(e), ui::vbOKOnly, QStringLiteral("Nerinﾐﾚｱ"));
        return;
    }
    setReadout(textOf(value / 100));
    LastKey = KeyKind::Percent;
    PendingOp = kPercent;
    ++OpCount;
}

void Calculator::Operator_Click(int index)
{
    try {
        operatorKey(Operator.at(std::size_t(index))->text());
    } catch (const std::exception &e) {
        ui::MsgBox(ErrorText(e), ui::vbOKOnly, QStringLiteral("Nerinﾐﾚｱ"));
    }
}

// OpCount is 0 before a number, 1 with a first operand or a result, and 2 or more when an
// operation can run. In 2 ＋ 3 × 4 ＝ the "×" key computes 5 and sets the count back to 1, then "＝"
// gives 20.
void Calculator::operatorKey(const QString &op)
{
    HeldReadout = readout();
    if (LastKey == KeyKind::Nums)
        ++OpCount;
    if (OpCount == 0) {
        if (LastKey != KeyKind::Neg && op == kMinus) {
            setReadout(kMinus + readout());
            LastKey = KeyKind::Neg;
        }
    } else if (OpCount == 1) {
        Acc = readout();
        // A "－" right after another operator is the sign of the second operand, and PendingOp must
        // survive it: 5 × － 3 ＝ gives -15. After "＝" it subtracts from the result instead.
        if (op == kMinus && LastKey != KeyKind::Nums && PendingOp != kEquals) {
            setReadout(kMinus);
            LastKey = KeyKind::Neg;
        }
    } else {
        // A count above 2 comes from a number typed after the percent key; it completes the
        // pending operation all the same, so the calculator never gets stuck.
        Operand = HeldReadout;
        compute();
        setReadout(textOf(RoundNum(Acc, 15).toDouble()));
        OpCount = 1;
    }
    if (LastKey != KeyKind::Neg) {
        LastKey = KeyKind::Ops;
        PendingOp = op;
    }
}

void Calculator::compute()
{
    if (PendingOp == kDivide) {
        const double divisor = NumberOf(Operand);
        // After the message operatorKey goes on with the unchanged Acc, so 8 ÷ 0 ＝ shows 8.
        if (divisor == 0)
            ui::MsgBox(QStringLiteral("ｾﾞﾛでは除算できません。"), ui::vbExclamation,
                QStringLiteral("電卓"));
        else
            Acc = checked(NumberOf(Acc) / divisor);
        return;
    }
    for (const Operation &o : kOperations) {
        if (o.caption == PendingOp) {
            Acc = checked(o.apply(NumberOf(Acc), NumberOf(Operand)));
            return;
        }
    }
}

bool Calculator::fits(const QString &text) const
{
    const int room = Readout->contentsRect().width() - 2 * Readout->indent();
    return QFontMetrics(Readout->font()).horizontalAdvance(text) <= room;
}

// Drops one significant digit at a time until the text fits, so a long result loses precision and
// not its leading digits; if even one digit is too wide, that text is returned. Zero is handled
// apart because a negative zero would print as "-0".
QString Calculator::textOf(double x) const
{
    if (x == 0)
        return QStringLiteral("0");
    QString text;
    for (int digits = 15; digits >= 1; --digits) {
        text = QString::number(x, 'g', digits);
        text.replace(QLatin1Char('e'), QLatin1Char('E'));
        text.replace(QLatin1Char('.'), sep());
        if (fits(text))
            break;
    }
    return text;
}

void Calculator::Cmd1_Click()
{
    Unload();
}
