#pragma once
// The opening window: a short title animation, then the set-up and the hand-over to the menu
// screen.
#include "ui/Form.h"

#include <array>

class QLabel;
namespace ui {
class FXLabel;
class Timer;
}

class FrmOpen : public ui::Form
{
    Q_OBJECT
public:
    FrmOpen();

    void Timer1_Timer();
    void CheckStart();
    // Fills the shared state; false when the set-up failed.
    bool OpenInitial();
    QString MediaDir() const;

    ui::Timer *Timer1 = nullptr;
    std::array<QLabel *, 4> fire {}; // fire1..fire4
    QLabel *fxblue = nullptr;
    ui::FXLabel *FXLabel1 = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    void startTitle();

    qint32 m_startTime = 0;
    int m_picture = 0;
    bool m_ended = false;
};
