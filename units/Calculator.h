#pragma once
// The mouse calculator: four functions evaluated strictly from left to right, one for the whole
// program.
#include "db/Variant.h"
#include "ui/Form.h"

#include <array>

class QLabel;
class QPushButton;

class Calculator : public ui::Form
{
    Q_OBJECT
public:
    // The kind of the last key pressed.
    enum class KeyKind
    {
        None, // after loading or C
        Nums, // a digit or the decimal key
        Ops, // an operator key
        Percent,
        ClearEntry,
        Neg // a minus typed as the sign of the next number
    };

    Calculator();

    void Number_Click(int index);
    void Operator_Click(int index);
    void Decimal_Click();
    void Cancel_Click();
    void CancelEntry_Click();
    void Percent_Click();
    void Cmd1_Click();

    QLabel *Readout = nullptr;
    std::array<QPushButton *, 10> Number {};
    std::array<QPushButton *, 5> Operator {}; // ÷ ＋ × － ＝
    QPushButton *Cancel = nullptr;
    QPushButton *CancelEntry = nullptr;
    QPushButton *Decimal = nullptr;
    QPushButton *Percent = nullptr;
    QPushButton *Cmd1 = nullptr;

    db::Variant Acc = 0;
    db::Variant Operand;
    db::Variant HeldReadout;
    bool DecimalOn = false;
    qint16 OpCount = 0;
    KeyKind LastKey = KeyKind::None;
    QString PendingOp;

    // The locale's decimal separator, and the readout's zero and minus-zero texts.
    static QString sep();
    static QString zeroText();
    static QString minusZeroText();

protected:
    void Form_Load() override;

private:
    void loadSteps();
    void operatorKey(const QString &op);
    void compute();
    QString readout() const;
    void setReadout(const QString &text);
    bool fits(const QString &text) const;
    // At most 15 significant digits, fewer when the readout could not show them all.
    QString textOf(double x) const;
};
