#pragma once
// The results print: a unit's results, narrowed by year, class and date, previewed by the report
// engine.
#include "ui/Form.h"

#include <QtGlobal>

class QLabel;
class QLineEdit;
class QPushButton;

class FrmPrint : public ui::Form
{
    Q_OBJECT
public:
    FrmPrint();

    void Cmd1_Click();
    void Cmd2_Click();
    // index 0 gakunen, 1 class, 2 pracday; key is the character code (13 = Enter), left unchanged.
    void Text_KeyPress(int index, int key);

    // False when the entry is refused: then nothing is to be printed, not even the list of an
    // earlier entry.
    bool Print_DQ2(qint16 ProNo, const QString &nen, const QString &kumi, const QString &pday);
    void CRW_print();

    QLabel *Label3 = nullptr;
    QLineEdit *gakunen = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *class_ = nullptr; // "class" in the design
    QLabel *Label2 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *pracday = nullptr;
    QPushButton *Cmd1 = nullptr;
    QPushButton *Cmd2 = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_engineOpen = false;
};
