/*
 * Paints a picture panel and can uncover it from left to right. Setting the reveal effect starts a
 * timer whose ticks add up the elapsed time, and the elapsed time sets how much a plain child
 * widget still covers. The last tick stops the timer, hides the cover and emits the signal.
 */
#include "ui/FXImage.h"

#include "ui/Timer.h"

#include <QPainter>

namespace ui {

namespace {

    constexpr int RevealEffect = 34;
    constexpr int TickMs = 25;

} // namespace

FXImage::FXImage(QWidget *parent)
    : QFrame(parent)
    , m_timer(new Timer(this))
    , m_cover(new QWidget(this))
{
    m_timer->setInterval(TickMs);
    connect(m_timer, &Timer::timer, this, &FXImage::tick);
    m_cover->setAutoFillBackground(true);
    m_cover->hide();
}

void FXImage::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void FXImage::setEffect(int effect)
{
    // Stopping the timer first lets a reveal in progress be cancelled or started over from zero.
    m_effect = effect;
    m_timer->setEnabled(false);
    if (effect != RevealEffect) {
        m_cover->hide();
        return;
    }
    m_elapsed = 0;
    coverRest();
    m_timer->setEnabled(true);
}

bool FXImage::isRevealing() const
{
    return m_timer->isEnabled();
}

void FXImage::tick()
{
    m_elapsed += TickMs;
    if (m_elapsed < RevealMs) {
        coverRest();
        return;
    }
    // The signal comes last, when the timer is off and the cover gone, so a slot may start another
    // reveal.
    m_timer->setEnabled(false);
    m_cover->hide();
    emit effectEnded();
}

// The cover hides the part on the right that the wipe has not reached yet; raised every time so it
// stays above controls added or raised meanwhile.
void FXImage::coverRest()
{
    // Multiplying before dividing keeps the whole-number result exact enough: 400 px wide at 125
    // ms gives 400 * 125 / 500 = 100 px shown and 300 covered.
    const int shown = width() * m_elapsed / RevealMs;
    m_cover->setGeometry(shown, 0, width() - shown, height());
    m_cover->show();
    m_cover->raise();
}

void FXImage::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    // The cover was sized for the old width, so a resize in mid-reveal has to place it again.
    if (isRevealing())
        coverRest();
}

void FXImage::paintEvent(QPaintEvent *e)
{
    if (!m_picture.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(contentsRect(), m_picture);
    }
    QFrame::paintEvent(e);
}

} // namespace ui
