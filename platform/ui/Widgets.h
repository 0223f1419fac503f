#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace ui {

// The design's face names mapped to installed faces: "ＭＳ ゴシック" IPAGothic, "ＭＳ Ｐゴシック"
// IPAPGothic, and both Mincho faces "Noto Serif CJK JP", whose real bold face keeps the thin
// horizontal strokes of Mincho (IPA Mincho has no bold, and thickening it reads as Gothic); any
// other face falls back to IPAPGothic.
QString fontFamily(const QString &face);
// The faces for paper and PDF files: the IPA faces for all four names, as the Noto CJK faces
// write several ideographs into a PDF file's text as radicals ("山" as U+2F2D), which breaks
// searching and copying.
QString printFontFamily(const QString &face);
QFont font(const QString &face, double points, bool bold = false, bool italic = false);

inline QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

// Colours go into the widget's own palette (window, base and button roles alike) with
// autoFillBackground on, so labels, line edits and buttons all show them and read them back.
// Disabled text keeps the style's grey.
void setBackColor(QWidget *w, const QColor &c);
void setForeColor(QWidget *w, const QColor &c);
QColor backColor(const QWidget *w);
QColor foreColor(const QWidget *w);

// Gives w the keyboard focus, activating its window first so focus events arrive at once
// (also offscreen). A hidden or disabled widget raises Error 5.
void setFocusTo(QWidget *w);

// Mouse pointer of a window: 0 normal, 11 hourglass.
enum class Pointer
{
    Normal = 0,
    Hourglass = 11
};
void setPointer(QWidget *window, Pointer p);
Pointer pointer(const QWidget *window);

// Menu entry with a design caption ("&" mnemonics kept); the caption "-" makes a separator.
QAction *addMenuEntry(QMenu *menu, const QString &caption);

// Pictures from SVG (or any image file Qt reads), drawn at the requested size once for the
// process: later calls return the same picture.
QPixmap svgPixmap(const QString &path, QSize size);
QIcon svgIcon(const QString &path);

} // namespace ui
