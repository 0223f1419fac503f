/*
 * Shows a row of sunken text panels along the bottom edge of the parent widget. Changes to a panel
 * go through refresh(), which recomputes all texts and widths and runs the one-second timer only
 * while there is a date or time panel. An event filter on the parent calls follow() on a resize,
 * which keeps the bar at the bottom and as wide as the parent.
 */
#include "ui/StatusBar.h"

#include "ui/Clock.h"
#include "ui/Error.h"
#include "ui/Timer.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace ui {

namespace {

    // 1440 / 15 = 96 pixels.
    const int StandardWidth = tw(1440);
    constexpr int TextPadding = 8;

} // namespace

StatusBar::StatusBar(QWidget *parent, int heightTwips)
    : QWidget(parent)
    , m_row(new QHBoxLayout(this))
    , m_clock(new Timer(this))
{
    setFixedHeight(tw(heightTwips));
    m_row->setContentsMargins(2, 2, 2, 2);
    m_row->setSpacing(2);
    // This stretch stays the last item of the row; addPanel() inserts before it, at count() - 1,
    // so the panels line up from the left.
    m_row->addStretch(1);
    m_clock->setInterval(1000);
    connect(m_clock, &Timer::timer, this, &StatusBar::refresh);
    addPanel();
    // The parent is dereferenced here and in follow(), so it must not be null.
    parent->installEventFilter(this);
    follow();
}

int StatusBar::addPanel(PanelStyle s)
{
    auto *label = new QLabel(this);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    m_row->insertWidget(m_row->count() - 1, label);
    m_panels.push_back({ label, s, {}, false });
    refresh();
    return panelCount();
}

StatusBar::Panel &StatusBar::panel(int index)
{
    if (index < 1 || index > panelCount())
        throw Error(err::IndexOutOfBounds, QStringLiteral("インデックスが範囲を超えています。"));
    return m_panels[std::size_t(index - 1)];
}

const StatusBar::Panel &StatusBar::panel(int index) const
{
    return const_cast<StatusBar *>(this)->panel(index);
}

void StatusBar::setPanelStyle(int index, PanelStyle s)
{
    panel(index).style = s;
    refresh();
}

StatusBar::PanelStyle StatusBar::panelStyle(int index) const
{
    return panel(index).style;
}

void StatusBar::setPanelText(int index, const QString &text)
{
    // Kept even while the panel shows a date or time; it appears once the style goes back to Text.
    panel(index).text = text;
    refresh();
}

QString StatusBar::panelText(int index) const
{
    return panel(index).label->text();
}

void StatusBar::setPanelAutoSize(int index, bool toContents)
{
    panel(index).autoSize = toContents;
    refresh();
}

void StatusBar::refresh()
{
    bool clockShown = false;
    for (Panel &p : m_panels) {
        switch (p.style) {
        case PanelStyle::Date:
            p.label->setText(Clock::today().toString(QStringLiteral("yyyy/MM/dd")));
            clockShown = true;
            break;
        case PanelStyle::Time:
            p.label->setText(Clock::now().toString(QStringLiteral("H:mm")));
            clockShown = true;
            break;
        case PanelStyle::Text:
            p.label->setText(p.text);
            break;
        }
        int w = StandardWidth;
        // Auto-size only widens: a 50-pixel text keeps the 96 pixels, a 120-pixel one gets 120 + 8
        // = 128.
        if (p.autoSize)
            w = qMax(w, p.label->fontMetrics().horizontalAdvance(p.label->text()) + TextPadding);
        p.label->setFixedWidth(w);
    }
    // The timer's own tick passes here too; Timer ignores an unchanged state, so the running
    // interval is not restarted.
    m_clock->setEnabled(clockShown);
}

bool StatusBar::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == parent() && e->type() == QEvent::Resize)
        follow();
    return QWidget::eventFilter(watched, e);
}

void StatusBar::follow()
{
    const QWidget *p = parentWidget();
    setGeometry(0, p->height() - height(), p->width(), height());
}

} // namespace ui
