#pragma once

#include <QColor>
#include <QLabel>
#include <QMap>
#include <QPixmap>

namespace ui {

class Timer;

// Animated title label: the picture fills the label as its backdrop, and the caption is drawn over
// it in white, outlined in colour 1 and shadowed in colour 2. start() fades the caption in.
// Effect values the drawing reads: "Outline" (outline width in px, default 2) and "Shadow"
// (shadow offset in px, default 3); any other key is kept and can be read back.
class FXLabel : public QLabel
{
    Q_OBJECT
public:
    static constexpr int FadeMs = 600;

    explicit FXLabel(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return m_picture; }
    void setColor1(const QColor &c);
    QColor color1() const { return m_color1; }
    void setColor2(const QColor &c);
    QColor color2() const { return m_color2; }
    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }
    void setEffectValue(const QString &key, int value);
    int effectValue(const QString &key) const; // 0 when never set and not a drawing key
    void start();
    double opacity() const { return m_opacity; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    void fade();

    QPixmap m_picture;
    QColor m_color1 = Qt::white;
    QColor m_color2 = Qt::black;
    QString m_caption;
    QMap<QString, int> m_values;
    double m_opacity = 1.0;
    int m_elapsed = 0;
    Timer *m_timer = nullptr; // child
};

} // namespace ui
