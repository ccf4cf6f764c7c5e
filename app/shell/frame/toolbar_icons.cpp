/*
 * Maps a command id to one of a set of small drawing functions and runs it on a transparent
 * pixmap, which becomes the icon. The functions share one contract: they get a painter with a thin
 * dark pen and no brush, and draw straight onto it in pixel coordinates. They may leave pen, brush
 * and font changed, because each call that draws starts with a new painter.
 */
#include "shell/frame/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "shell/frame/core/command_ids.h"

namespace frame {
namespace {

// The shapes use fixed coordinates laid out for this size, so changing it alone would crop them or
// leave a margin, not scale them.
constexpr int kSize = 32;

void Folder(QPainter& p) {
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(4, 10, 24, 16);
    p.drawRect(4, 7, 10, 4);
}
void Glass(QPainter& p) {
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(5, 5, 16, 16);
    // Set after the lens is drawn, so its rim keeps the thin outline and the handle alone is
    // thick.
    p.setPen(QPen(QColor(60, 60, 60), 4));
    p.drawLine(19, 19, 28, 28);
}
void Printer(QPainter& p) {
    p.setBrush(Qt::white);
    p.drawRect(9, 4, 14, 10);
    p.setBrush(QColor(150, 150, 160));
    p.drawRect(4, 13, 24, 11);
    p.setBrush(Qt::white);
    p.drawRect(9, 20, 14, 8);
}
void Sheet(QPainter& p) {
    p.setBrush(Qt::white);
    p.drawRect(6, 4, 20, 24);
    p.setPen(QColor(30, 130, 60));
    // Rows fall at y = 10, 16 and 22; the next, 28, would lie on the sheet's bottom edge.
    for (int y = 10; y < 28; y += 6) p.drawLine(6, y, 26, y);
    p.drawLine(13, 4, 13, 28);
}
void Plug(QPainter& p) {
    p.setBrush(QColor(60, 170, 80));
    p.drawRect(8, 10, 16, 12);
    p.drawRect(11, 4, 3, 7);
    p.drawRect(18, 4, 3, 7);
    p.drawRect(14, 22, 4, 7);
}
void Disk(QPainter& p) {
    p.setBrush(QColor(50, 90, 170));
    p.drawRect(4, 4, 24, 24);
    p.setBrush(Qt::white);
    p.drawRect(9, 4, 14, 9);
    p.drawRect(8, 18, 16, 10);
}
void Screen(QPainter& p) {
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(3, 5, 26, 18);
    p.setPen(QPen(QColor(80, 230, 80), 2));
    p.drawPolyline(QPolygon({QPoint(6, 18), QPoint(11, 12), QPoint(16, 16), QPoint(21, 9), QPoint(26, 13)}));
    // Without this the stand below would get the trace's green outline.
    p.setPen(Qt::black);
    p.drawRect(12, 24, 8, 4);
}
void Info(QPainter& p) {
    p.setBrush(QColor(40, 110, 200));
    p.drawEllipse(4, 4, 24, 24);
    p.setPen(QPen(Qt::white, 3));
    p.drawPoint(16, 10);
    p.drawLine(16, 14, 16, 23);
}
void Cursor(QPainter& p) {
    p.setPen(QPen(QColor(200, 40, 40), 2));
    p.drawLine(16, 3, 16, 29);
    p.setPen(QPen(QColor(40, 40, 200), 2));
    p.drawPolyline(QPolygon({QPoint(3, 24), QPoint(10, 14), QPoint(16, 18), QPoint(23, 7), QPoint(29, 11)}));
}
void Splice(QPainter& p) {
    p.setBrush(QColor(240, 240, 240));
    p.drawRect(3, 8, 13, 17);
    p.drawRect(16, 8, 13, 17);
    p.setPen(QPen(QColor(200, 40, 40), 2));
    p.drawLine(16, 5, 16, 28);
}
void About(QPainter& p) {
    p.setBrush(QColor(250, 210, 60));
    p.drawEllipse(4, 4, 24, 24);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(18);
    p.setFont(font);
    p.drawText(QRect(4, 4, 24, 24), Qt::AlignCenter, "?");
}

}  // namespace

QIcon ToolbarIcon(int commandId) {
    void (*draw)(QPainter&) = nullptr;
    switch (commandId) {
        case kCmdOpen: draw = Folder; break;
        case kCmdFileSearch: draw = Glass; break;
        case kCmdPrintPreview: draw = Printer; break;
        case kCmdExportSheet: draw = Sheet; break;
        case kCmdRealTime: draw = Plug; break;
        case kCmdStopRealTime: draw = Disk; break;
        case kCmdMonitor: draw = Screen; break;
        case kCmdFileInfo: draw = Info; break;
        case kCmdFind: draw = Glass; break;
        case kCmdCursorValue: draw = Cursor; break;
        case kCmdSplice: draw = Splice; break;
        case kCmdAbout: draw = About; break;
        // Returns before any pixmap is made, so draw is never null when called below.
        default: return {};
    }
    QPixmap pixmap(kSize, kSize);
    // A new pixmap's contents are undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(40, 40, 40));
    draw(painter);
    // Painting must end before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

}  // namespace frame
