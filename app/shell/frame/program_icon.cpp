/*
 * Paints the program icon in code: Draw renders one square pixmap layer by layer, later shapes
 * covering earlier ones, and ProgramIcon collects seven sizes into one QIcon.
 */
#include "shell/frame/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace frame {
namespace {

// Drawn on a 64-unit square, scaled to the pixmap.
QPixmap Draw(int size) {
    QPixmap pixmap(size, size);
    // A new pixmap's content is undefined; without this the corners outside the rounded square
    // could show garbage.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 52, 155));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    p.setBrush(QColor(250, 250, 245));
    p.drawRect(QRectF(10, 12, 44, 38));

    p.setPen(QPen(QColor(190, 200, 215), 1));
    // The lines fall at x = 21, 32 and 43 and at y = 22, 32 and 42; the sheet's own edges (54 and
    // 50) get none.
    for (int x = 21; x < 54; x += 11) p.drawLine(QPointF(x, 12), QPointF(x, 50));
    for (int y = 22; y < 50; y += 10) p.drawLine(QPointF(10, y), QPointF(54, y));

    QPainterPath red;
    red.moveTo(10, 40);
    red.cubicTo(20, 18, 28, 46, 38, 28);
    red.cubicTo(44, 18, 48, 24, 54, 20);
    p.setPen(QPen(QColor(210, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
    // Otherwise the sheet's brush, still set, would fill the area under the open curve.
    p.setBrush(Qt::NoBrush);
    p.drawPath(red);
    QPainterPath green;
    green.moveTo(10, 30);
    green.cubicTo(22, 34, 30, 40, 40, 38);
    green.cubicTo(46, 37, 50, 42, 54, 44);
    p.setPen(QPen(QColor(20, 150, 60), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(green);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(155, 155, 155));
    p.drawRect(QRectF(10, 53, 44, 4));
    return pixmap;
}

}  // namespace

QIcon ProgramIcon() {
    // Drawn anew each time: a pixmap kept in a static would outlive the
    // application object.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(Draw(size));
    return icon;
}

}  // namespace frame
