/*
 * Creates and copies back a control's off-screen image, and maps the charts' raster operations to
 * Qt composition modes.
 */
#include "views/widgets/mem_dc.h"

#include <QApplication>
#include <QPalette>

namespace ORVEL {

// An empty rectangle still gets a 1 by 1 image, because QPainter can't draw on a null one; m_rect
// keeps the size asked for.
CMemDC::CMemDC(const QRect& rect) : m_bitmap(rect.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32), m_rect(rect) {
    m_bitmap.fill(QApplication::palette().color(QPalette::Button));
}

void CMemDC::CopyInto(QImage& parent) const {
    QPainter painter(&parent);
    painter.drawImage(m_rect.topLeft(), m_bitmap, QRect(QPoint(0, 0), m_rect.size()));
}

void SetRasterOp(QPainter& painter, RasterOp op) {
    switch (op) {
        case RasterOp::Copy: painter.setCompositionMode(QPainter::CompositionMode_SourceOver); break;
        case RasterOp::Xor: painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
        case RasterOp::MergePenNot: painter.setCompositionMode(QPainter::RasterOp_SourceOrNotDestination); break;
    }
}

}  // namespace ORVEL
