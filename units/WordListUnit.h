#pragma once
// The word-list units: up to 16 text lines, up to 11 numbered answer boxes and one figure.
#include "units/UnitFrame.h"

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
namespace ui {
class PictureClip;
}

// What a word-list unit adds to its design: the answer boxes and the figures it shows.
struct WordListDesign
{
    int boxWidth;
    int maxLength;
    int box2Top; // the third box may stand apart from the even column
    QString figures; // one picture cut into cells, the problem's Type1 picks the cell
    int figureColumns;
    int figureRows;
    QSize figureSize; // pixels
};

class WordListUnit : public UnitFrame
{
    Q_OBJECT
public:
    ~WordListUnit() override;

    // key is the character code (13 = Enter); it is left to the box unchanged.
    void Anser_KeyPress(int index, int key) { answerKeyPress(index, key); }

    static constexpr int AnsMax = 10; // the highest answer-box index

    std::array<QLabel *, 16> Aname {};
    std::array<QLineEdit *, AnsMax + 1> Anser {};
    std::array<QLabel *, AnsMax + 1> PNo {};
    QLabel *Image1 = nullptr;
    qint16 Type1 = 0; // figure cell, 0 for none
    qint16 Type2 = 0; // number of answer boxes shown

protected:
    WordListUnit(const UnitDesign &design, const WordListDesign &words);

    void showIntro() override;
    void clearProblemArea() override;
    void readProblem(const db::Recordset &row) override;
    void showProblem() override;
    QList<QLineEdit *> answerBoxes() const override;
    int enterTarget(int box) const override;

private:
    const ui::PictureClip &PictureClip1();

    const WordListDesign m_words;
    std::unique_ptr<ui::PictureClip> m_figures; // made on first use
};
