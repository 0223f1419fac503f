#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace ui {

// One picture cut into cols x rows cells. The picture file (SVG or any image Qt reads) is drawn at
// size; a file that cannot be read raises Error 481.
class PictureClip
{
public:
    PictureClip(const QString &imagePath, int cols, int rows, QSize size);

    // Cell n is column n % cols of row n / cols; an index outside the cells raises Error 380.
    QPixmap graphicCell(int index) const;
    int cellCount() const { return m_cols * m_rows; }

private:
    QPixmap m_picture;
    int m_cols;
    int m_rows;
};

} // namespace ui
