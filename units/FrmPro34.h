#pragma once
// Unit 34 "混合気体の全圧と分圧": a problem text with up to three sub-questions, each answered in
// an equation figure of seven boxes at most; the selector shows one sub-question at a time.
#include "units/UnitFrame.h"

#include <array>

namespace MixedGas {
struct Place;
}
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
namespace ui {
class Line;
}

class FrmPro34 : public UnitFrame
{
    Q_OBJECT
public:
    FrmPro34();

    // Click and Change of the selector: one handling for both.
    void Combo_Change();
    // key is the character code (13 = Enter); it is left to the box unchanged.
    void Anser_KeyPress(int index, int key) { answerKeyPress(index, key); }
    // Lays out the figure of layout code t for sub-question SproNo (1 to 3).
    void PicBox_make(qint16 SproNo, qint16 t);

    static constexpr int AnsMax = 20; // the highest answer-box index
    static constexpr int GroupSize = 7; // boxes of one sub-question

    QLabel *Aname = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *Combo = nullptr;
    QLabel *Sname = nullptr;
    std::array<QLineEdit *, AnsMax + 1> Anser {};
    std::array<QLabel *, 12> PB1Label {};
    std::array<QLabel *, 4> PB1Unit {};
    std::array<ui::Line *, 6> PB1Line {};
    std::array<QFrame *, 2> PB1Shape {};

    qint16 Type1 = 0;
    qint16 Type2 = 0;
    qint16 Type3 = 0;
    std::array<QString, 3> SubQText;
    qint16 CurSubQ = 0; // the sub-question shown, 0 before the first problem

protected:
    void finishLoad() override;
    void clearProblemArea() override;
    void readProblem(const db::Recordset &row) override;
    void showProblem() override;
    QList<QLineEdit *> answerBoxes() const override;
    int enterTarget(int box) const override;
    QList<int> gradingGroup() const override;

private:
    qint16 typeOf(int subQ) const;
    // The control a part of a figure names, box places within the group at base.
    QWidget *figurePart(const MixedGas::Place &p, int base) const;
    void hideFigure();
};
