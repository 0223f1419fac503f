#pragma once

#include <QIcon>
#include <QList>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QHBoxLayout;

namespace ui {

// Button bar aligned to the top of its parent, following its width. Buttons are counted from 1;
// a gap is a placeholder without picture, tooltip or action.
class Toolbar : public QWidget
{
    Q_OBJECT
public:
    Toolbar(QWidget *parent, const QList<QIcon> &imageList, int heightTwips);

    // imageIndex counts from 1 into the image list; 0 makes a gap.
    void addButton(int imageIndex, const QString &tooltip = {});
    QAbstractButton *button(int index) const; // nullptr when out of range
    int buttonCount() const { return int(m_buttons.size()); }
    void setButtonEnabled(int index, bool on);
    bool isGap(int index) const;

signals:
    void buttonClick(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void follow();

    QList<QIcon> m_images;
    QHBoxLayout *m_row = nullptr;
    std::vector<QAbstractButton *> m_buttons; // children
    std::vector<bool> m_gaps;
};

} // namespace ui
