#pragma once
// The current player: year, class, number in class and name.
#include "ui/Form.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class F_Player : public ui::Form
{
    Q_OBJECT
public:
    F_Player();

    void Cmd1_Click();
    void Cmd2_Click();
    // index 1..4 for Text1..Text4; key is the character code (13 = Enter), left unchanged.
    void Text_KeyPress(int index, int key);

    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Text2 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Text3 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *Text4 = nullptr;
    QPushButton *Cmd1 = nullptr;
    QPushButton *Cmd2 = nullptr;

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool &cancel, ui::UnloadMode mode) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Text1..Text4 in Enter order.
    std::array<QLineEdit *, 4> texts() const { return { Text1, Text2, Text3, Text4 }; }
};
