#pragma once

#include <QWidget>

#include <vector>

class QHBoxLayout;
class QLabel;

namespace ui {

class Timer;

// Panel bar aligned to the bottom of its parent, following its width. It starts with one empty
// text panel. Date and time panels show Clock::today() ("yyyy/MM/dd") and Clock::now() ("H:mm")
// and refresh themselves every second.
class StatusBar : public QWidget
{
    Q_OBJECT
public:
    StatusBar(QWidget *parent, int heightTwips);

    enum class PanelStyle
    {
        Text,
        Date,
        Time
    };
    int addPanel(PanelStyle s = PanelStyle::Text); // returns the new panel's index (from 1)
    void setPanelStyle(int index, PanelStyle s);
    PanelStyle panelStyle(int index) const;
    // The text of a text panel; for date and time panels, what they show.
    void setPanelText(int index, const QString &text);
    QString panelText(int index) const;
    // true: the panel is as wide as its text; false: the standard panel width.
    void setPanelAutoSize(int index, bool toContents);
    int panelCount() const { return int(m_panels.size()); }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    struct Panel
    {
        QLabel *label; // child
        PanelStyle style;
        QString text;
        bool autoSize;
    };
    Panel &panel(int index);
    const Panel &panel(int index) const;
    void refresh();
    void follow();

    QHBoxLayout *m_row = nullptr;
    std::vector<Panel> m_panels;
    Timer *m_clock = nullptr; // child
};

} // namespace ui
