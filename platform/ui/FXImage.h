#pragma once

#include <QFrame>
#include <QPixmap>

namespace ui {

class Timer;

// Picture panel that holds controls. Effect 34 reveals the contents with a wipe from left to right
// (about 500 ms, driven by ui::Timer so a fake clock steps it) and then emits effectEnded();
// the setting stays 34 until it is set again. Effect 0 is none and stops a reveal in progress.
class FXImage : public QFrame
{
    Q_OBJECT
public:
    static constexpr int RevealMs = 500;

    explicit FXImage(QWidget *parent);

    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return m_picture; }
    void setEffect(int effect);
    int effect() const { return m_effect; }
    bool isRevealing() const;
    void bringToFront() { raise(); }
    void refresh() { update(); }

signals:
    void effectEnded();

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void tick();
    void coverRest();

    QPixmap m_picture;
    int m_effect = 0;
    int m_elapsed = 0;
    Timer *m_timer = nullptr; // child
    QWidget *m_cover = nullptr; // child: hides the part not yet revealed
};

} // namespace ui
