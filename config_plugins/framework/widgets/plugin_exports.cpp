#include "plugin_exports.h"

#include <QPainter>
#include <QPixmap>

namespace cfg {

QIcon PluginIcon(const char* text) {
    QPixmap picture(32, 32);
    picture.fill(QColor(0x1f, 0x5f, 0x9f));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QString::fromUtf8(text));
    painter.end();
    return QIcon(picture);
}

}  // namespace cfg
