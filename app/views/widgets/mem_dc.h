#pragma once
// The off-screen drawing surface of every owner-drawn control: an image of one
// rectangle of its parent (a window or another surface), drawn in coordinates
// relative to the rectangle's top-left corner and copied back in one block.
// It starts in the button-face colour.
#include <QImage>
#include <QPainter>
#include <QRect>

namespace ORVEL {

class CMemDC {
public:
    explicit CMemDC(const QRect& rect);

    QImage& Image() { return m_bitmap; }
    const QImage& Image() const { return m_bitmap; }
    const QRect& Rect() const { return m_rect; }

    // Copies the surface into its parent's image at its rectangle.
    void CopyInto(QImage& parent) const;
    void CopyInto(CMemDC& parent) const { CopyInto(parent.Image()); }

private:
    QImage m_bitmap;
    QRect m_rect;
};

// The raster operations the charts draw their overlays with: the pen or brush
// combined with what lies below, instead of painted over it.
enum class RasterOp {
    Copy,         // the colour as it is
    Xor,          // colour XOR destination (drawn twice, it disappears)
    MergePenNot,  // colour OR NOT destination
};
void SetRasterOp(QPainter& painter, RasterOp op);

}  // namespace ORVEL
