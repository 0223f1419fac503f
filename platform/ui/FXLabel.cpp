/*
 * Draws a caption as a filled, outlined and shadowed glyph path over a backdrop picture, and fades
 * it in on a timer. The setters store a value and ask for a repaint; start() resets the opacity to
 * zero, and each tick raises it until it reaches one and the timer stops. The painting replaces
 * that of QLabel, so the label's own text is not drawn, though its font and alignment are used.
 */
#include "ui/FXLabel.h"

#include "ui/Timer.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {

    constexpr int FadeTickMs = 30;
    const QString OutlineKey = QStringLiteral("Outline");
    const QString ShadowKey = QStringLiteral("Shadow");
    constexpr int DefaultOutline = 2;
    constexpr int DefaultShadow = 3;

} // namespace

FXLabel::FXLabel(QWidget *parent)
    : QLabel(parent)
    , m_timer(new Timer(this))
{
    m_timer->setInterval(FadeTickMs);
    connect(m_timer, &Timer::timer, this, &FXLabel::fade);
}

void FXLabel::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void FXLabel::setColor1(const QColor &c)
{
    m_color1 = c;
    update();
}

void FXLabel::setColor2(const QColor &c)
{
    m_color2 = c;
    update();
}

void FXLabel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void FXLabel::setEffectValue(const QString &key, int value)
{
    m_values.insert(key, value);
    update();
}

int FXLabel::effectValue(const QString &key) const
{
    // The defaults apply while a key has no stored value; a stored 0 is kept and turns that part
    // off.
    if (key == OutlineKey)
        return m_values.value(key, DefaultOutline);
    if (key == ShadowKey)
        return m_values.value(key, DefaultShadow);
    return m_values.value(key, 0);
}

void FXLabel::start()
{
    m_elapsed = 0;
    m_opacity = 0.0;
    m_timer->setEnabled(true);
    update();
}

void FXLabel::fade()
{
    m_elapsed += FadeTickMs;
    // Each 30 ms tick adds 0.05, so 300 ms gives 0.5 and the twentieth tick reaches 1.0.
    m_opacity = qMin(1.0, double(m_elapsed) / FadeMs);
    if (m_opacity >= 1.0)
        m_timer->setEnabled(false);
    update();
}

void FXLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_picture.isNull())
        painter.drawPixmap(rect(), m_picture);
    if (m_caption.isEmpty())
        return;
    // Set after the backdrop is drawn, so the picture stays fully opaque while the caption fades.
    painter.setOpacity(m_opacity);

    QPainterPath path;
    // The text is laid out with its baseline at the origin, so its box usually starts above zero;
    // the translation below subtracts the box's own left and top to put the visible glyphs at x,
    // y.
    path.addText(0, 0, font(), m_caption);
    const QRectF box = path.boundingRect();
    const QRectF area = contentsRect();
    const Qt::Alignment align = alignment();
    qreal x = area.left() + (area.width() - box.width()) / 2;
    if (align & Qt::AlignLeft)
        x = area.left();
    else if (align & Qt::AlignRight)
        x = area.right() - box.width();
    qreal y = area.top() + (area.height() - box.height()) / 2;
    if (align & Qt::AlignTop)
        y = area.top();
    else if (align & Qt::AlignBottom)
        y = area.bottom() - box.height();
    path.translate(x - box.left(), y - box.top());

    const int shadow = effectValue(ShadowKey);
    if (shadow != 0)
        painter.fillPath(path.translated(shadow, shadow), m_color2);
    painter.fillPath(path, Qt::white);
    const int outline = effectValue(OutlineKey);
    // The stroke is centred on the glyph edge, so half its width falls inside the white fill. Zero
    // must be skipped because a pen of width 0 still draws a thin line.
    if (outline > 0)
        painter.strokePath(path, QPen(m_color1, outline));
}

} // namespace ui
