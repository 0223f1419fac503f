/*
 * Loads a picture once and copies single cells out of it on request.
 */
#include "ui/PictureClip.h"

#include "ui/Error.h"
#include "ui/Widgets.h"

#include <QFileInfo>

namespace ui {

PictureClip::PictureClip(const QString &imagePath, int cols, int rows, QSize size)
    : m_picture(QFileInfo::exists(imagePath) ? svgPixmap(imagePath, size) : QPixmap())
    , m_cols(qMax(1, cols))
    , m_rows(qMax(1, rows))
{
    if (m_picture.isNull())
        throw Error(err::InvalidPicture, QStringLiteral("ピクチャが不正です。: ") + imagePath);
}

QPixmap PictureClip::graphicCell(int index) const
{
    if (index < 0 || index >= cellCount())
        throw Error(err::InvalidPropertyValue);
    // Whole-number division leaves spare pixels at the right and bottom unused: 100 px in 3
    // columns gives cells of 33, and index 4 starts at x 33 in row 1.
    const int w = m_picture.width() / m_cols;
    const int h = m_picture.height() / m_rows;
    return m_picture.copy((index % m_cols) * w, (index / m_cols) * h, w, h);
}

} // namespace ui
