#include "plugin_exports.h"

#include <QPainter>
#include <QPixmap>

namespace cfg {

QIcon PluginIcon(const char* text, int resource) {
    QPixmap picture(32, 32);
    // 5022 is the English K04 builds' own picture: the same tile in green.
    picture.fill(resource == kIcon5022 ? QColor(0x1f, 0x7f, 0x4f) : QColor(0x1f, 0x5f, 0x9f));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QString::fromUtf8(text));
    painter.end();
    return QIcon(picture);
}

}  // namespace cfg
