#pragma once
// What the five hint screens share: an overview picture, buttons that put a further picture up,
// buttons that explain in a message box, and a close button, all built from the screen's table.
#include "ui/Form.h"

#include <QRect>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

// The explanations the message buttons show.
enum class HintMessage
{
    Boiling,
    MeltingHeat,
    EvaporationHeat,
    Sublimation,
    Diffusion,
    SpecificHeat,
    AbsoluteTemperature,
    PressureUnits,
    VolumeUnits,
    StandardState,
    PressureUnitsForR,
    VolumeUnitsForR,
    StandardStateMmHg
};

struct HintButton
{
    enum class Kind
    {
        Picture,
        Message,
        Close
    };
    const char *caption;
    int left, top; // twips
    Kind kind;
    int picture = 0; // Picture: the index in Image1
    HintMessage message = HintMessage::Boiling; // Message: what it explains
    double points = 12;
    // Pick-one screens: the caption the button gets back, when it differs from the design's.
    const char *pickCaption = nullptr;
};

struct HintPicture
{
    const char *file; // under ":/pictures/"
    int left, top; // twips
};

struct HintDesign
{
    const char *name;
    const char *caption;
    int width, height; // twips
    bool pickOne; // screens 34 and 35; the others toggle
    std::vector<HintPicture> pictures; // index 0: the overview
    std::vector<HintButton> buttons;
    QRect text1; // twips
};

class HintScreen : public ui::Form
{
    Q_OBJECT
public:
    void Combu_Click(int index);

    // The message box text of an explanation: an empty line above, between and below its lines.
    static QString messageText(HintMessage m);

    std::vector<QLabel *> Image1;
    std::vector<QPushButton *> Combu;
    QLineEdit *Text1 = nullptr;
    // Toggle screens, one per button (only picture buttons use theirs): 1 its caption shows,
    // 2 its picture is up and it reads "戻る".
    std::vector<qint16> PicMode;
    // Pick-one screens: the button whose picture is up, 9 for none.
    qint16 PicNo = 9;

protected:
    explicit HintScreen(const HintDesign &design);
    void Form_Load() override;

private:
    void toggle(int button);
    void pick(int button);
    void showMessage(HintMessage m);

    const HintDesign &m_design;
};
