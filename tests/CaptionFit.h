#pragma once
// Where the toolkit draws the text of each visible caption, box and button of a window, worked
// out from the font metrics of the font in use the way the widgets lay their text out, and the
// captions that do not fit their place or run into a neighbour.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QWidget>

#include <cmath>

namespace captionfit {

struct Caption
{
    QWidget *widget;
    QString text;
    QRectF place; // where the widget lets its text go, in window coordinates
    QRectF clip; // what the widget shows of it
    QRectF drawn; // advance across, ink down, in window coordinates
};

namespace detail {

    struct Line
    {
        QString text;
        qreal y; // top of the line box from the top of the text block
        qreal width; // advance
    };

    // Lines as a text layout breaks them; a width below 0 breaks at line feeds only.
    inline QList<Line> layoutLines(const QString &text, const QFont &font, qreal width)
    {
        QList<Line> lines;
        QString t = text;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QFontMetricsF fm(font);
        qreal y = 0;
        for (const QString &para : t.split(QLatin1Char('\n'))) {
            if (para.isEmpty()) {
                lines.append({ QString(), y, 0 });
                y += fm.height();
                continue;
            }
            QTextLayout layout(para, font);
            QTextOption option;
            option.setWrapMode(width < 0 ? QTextOption::NoWrap : QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width < 0 ? 1e6 : width);
                lines.append(
                    { para.mid(line.textStart(), line.textLength()), y, line.naturalTextWidth() });
                y += line.height();
            }
            layout.endLayout();
        }
        return lines;
    }

    // The text block aligned in area as QPainter::drawText and the label's layout align it:
    // advance across, the glyphs' ink down.
    inline QRectF drawnText(
        const QString &text, const QFont &font, const QRectF &area, Qt::Alignment align, bool wrap)
    {
        const QFontMetricsF fm(font);
        const QList<Line> lines = layoutLines(text, font, wrap ? area.width() : -1);
        const qreal blockHeight = lines.isEmpty() ? 0 : lines.last().y + fm.height();
        qreal top = area.top();
        if (align & Qt::AlignBottom)
            top = area.bottom() - blockHeight;
        else if (!(align & Qt::AlignTop))
            top = area.top() + (area.height() - blockHeight) / 2;
        QRectF drawn;
        for (const Line &l : lines) {
            if (l.text.trimmed().isEmpty())
                continue;
            qreal left = area.left();
            if (align & Qt::AlignRight)
                left = area.right() - l.width;
            else if (align & Qt::AlignHCenter)
                left = area.left() + (area.width() - l.width) / 2;
            const QRectF ink = fm.tightBoundingRect(l.text);
            const qreal baseline = top + l.y + fm.ascent();
            drawn |= QRectF(left, baseline + ink.top(), l.width, ink.height());
        }
        return drawn;
    }

    // A button's caption without its "&" mnemonic marks.
    inline QString shownCaption(QString text)
    {
        text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QChar(1), QLatin1Char('&'));
        return text;
    }

    // Shown, and in a colour that stands out from its ground (a box that serves as a grey
    // ground writes its text in grey).
    inline bool shownIn(const QWidget *w, const QWidget *window)
    {
        const QPalette &p = w->palette();
        const bool box = qobject_cast<const QLineEdit *>(w);
        const QColor text = p.color(box ? QPalette::Text : w->foregroundRole());
        const QColor ground = p.color(box ? QPalette::Base : w->backgroundRole());
        return w->isVisibleTo(window) && w->width() > 0 && w->height() > 0
            && (text != ground || !w->autoFillBackground());
    }

    inline QRectF toWindow(const QWidget *w, const QWidget *window, const QRect &r)
    {
        return QRectF(r.translated(w->mapTo(window, QPoint(0, 0))));
    }

    inline Caption labelCaption(QLabel *l, const QWidget *window)
    {
        // The label's own document rectangle: contents less margin, and half an "x" of indent
        // on the aligned sides when it has a frame and no indent of its own.
        QRect place
            = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        int indent = l->indent();
        if (indent < 0 && l->frameWidth())
            indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
        const Qt::Alignment align = l->alignment();
        if (indent > 0) {
            if (align & Qt::AlignLeft)
                place.setLeft(place.left() + indent);
            if (align & Qt::AlignRight)
                place.setRight(place.right() - indent);
            if (align & Qt::AlignTop)
                place.setTop(place.top() + indent);
            if (align & Qt::AlignBottom)
                place.setBottom(place.bottom() - indent);
        }
        const QRectF area(place);
        return { l, l->text(), toWindow(l, window, place), toWindow(l, window, l->contentsRect()),
            drawnText(l->text(), l->font(), area, align, l->wordWrap())
                .translated(l->mapTo(window, QPoint(0, 0))) };
    }

    inline Caption boxCaption(QLineEdit *b, const QString &text, const QWidget *window)
    {
        QStyleOptionFrame opt;
        opt.initFrom(b);
        opt.rect = b->contentsRect();
        opt.lineWidth
            = b->hasFrame() ? b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b) : 0;
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        const QRect clip = b->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &opt, b)
                               .marginsRemoved(b->textMargins());
        // The box keeps two pixels between its text and its sides.
        const QRect place = clip.adjusted(2, 0, -2, 0);
        return { b, text, toWindow(b, window, place), toWindow(b, window, clip),
            drawnText(text, b->font(), QRectF(place), b->alignment(), false)
                .translated(b->mapTo(window, QPoint(0, 0))) };
    }

    inline Caption buttonCaption(QAbstractButton *b, const QWidget *window)
    {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        QStyle::SubElement element = QStyle::SE_PushButtonContents;
        Qt::Alignment align = Qt::AlignCenter;
        if (qobject_cast<QCheckBox *>(b)) {
            element = QStyle::SE_CheckBoxContents;
            align = Qt::AlignLeft | Qt::AlignVCenter;
        } else if (qobject_cast<QRadioButton *>(b)) {
            element = QStyle::SE_RadioButtonContents;
            align = Qt::AlignLeft | Qt::AlignVCenter;
        }
        const QRect place = b->style()->subElementRect(element, &opt, b);
        const QString text = shownCaption(b->text());
        return { b, text, toWindow(b, window, place), toWindow(b, window, b->rect()),
            drawnText(text, b->font(), QRectF(place), align, false)
                .translated(b->mapTo(window, QPoint(0, 0))) };
    }

} // namespace detail

// The visible captions of a window: labels, buttons and the texts of its boxes; extraTexts gives
// a box texts that it may be asked to show besides its own (a pupil's answer of full length).
template <class ExtraTexts> QList<Caption> captions(QWidget *window, ExtraTexts extraTexts)
{
    QList<Caption> found;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!detail::shownIn(w, window))
            continue;
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (!l->text().isEmpty())
                found.append(detail::labelCaption(l, window));
        } else if (auto *box = qobject_cast<QLineEdit *>(w)) {
            QStringList texts = extraTexts(box);
            if (!box->text().isEmpty())
                texts.prepend(box->text());
            for (const QString &t : texts)
                found.append(detail::boxCaption(box, t, window));
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (!b->text().isEmpty()
                && (qobject_cast<QPushButton *>(b) || qobject_cast<QCheckBox *>(b)
                    || qobject_cast<QRadioButton *>(b)))
                found.append(detail::buttonCaption(b, window));
        }
    }
    return found;
}

inline QList<Caption> captions(QWidget *window)
{
    return captions(window, [](QLineEdit *) { return QStringList(); });
}

inline QString describe(const Caption &c)
{
    const QFontInfo info(c.widget->font());
    return QStringLiteral("%1 \"%2\" (%3 %4px)")
        .arg(c.widget->objectName().isEmpty()
                ? QString::fromLatin1(c.widget->metaObject()->className())
                : c.widget->objectName(),
            c.text, info.family())
        .arg(info.pixelSize());
}

// Half a pixel of rounding either way across; down, a pixel, as hinting moves the ink.
constexpr qreal kSlack = 0.5;
constexpr qreal kInkSlack = 1.0;

// A caption whose advance runs past the place its widget gives it, or whose ink the widget clips.
inline QStringList notFitting(const QList<Caption> &found)
{
    QStringList faults;
    for (const Caption &c : found) {
        // A widget with no room for text at all shows none of it (a check box beside its label).
        if (c.drawn.isEmpty() || c.place.width() <= 0)
            continue;
        if (c.drawn.width() > c.place.width() + kSlack || c.drawn.left() < c.place.left() - kSlack
            || c.drawn.right() > c.place.right() + kSlack)
            faults << QStringLiteral("%1 is %2 px wide in a place of %3 px")
                          .arg(describe(c))
                          .arg(c.drawn.width(), 0, 'f', 1)
                          .arg(c.place.width(), 0, 'f', 1);
        else if (c.drawn.top() < c.clip.top() - kInkSlack
            || c.drawn.bottom() > c.clip.bottom() + kInkSlack)
            faults << QStringLiteral(
                "%1 runs from %2 to %3 px down where its widget shows %4 to %5")
                          .arg(describe(c))
                          .arg(c.drawn.top(), 0, 'f', 1)
                          .arg(c.drawn.bottom(), 0, 'f', 1)
                          .arg(c.clip.top(), 0, 'f', 1)
                          .arg(c.clip.bottom(), 0, 'f', 1);
    }
    return faults;
}

// Two captions of different widgets whose drawn texts cross.
inline QStringList overlapping(const QList<Caption> &found)
{
    QStringList faults;
    for (qsizetype i = 0; i < found.size(); ++i) {
        for (qsizetype j = i + 1; j < found.size(); ++j) {
            const Caption &a = found[i];
            const Caption &b = found[j];
            // The same caption twice is a caption over its own shadow.
            if (a.widget == b.widget || a.text == b.text || a.drawn.isEmpty() || b.drawn.isEmpty())
                continue;
            const QRectF cross = a.drawn.intersected(b.drawn);
            if (cross.width() > kSlack && cross.height() > kInkSlack)
                faults << QStringLiteral("%1 and %2 overlap by %3 x %4 px")
                              .arg(describe(a), describe(b))
                              .arg(cross.width(), 0, 'f', 1)
                              .arg(cross.height(), 0, 'f', 1);
        }
    }
    return faults;
}

} // namespace captionfit
