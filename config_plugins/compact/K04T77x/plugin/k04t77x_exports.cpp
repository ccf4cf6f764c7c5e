// The plug-in's exports, compiled once for both language builds: each build
// supplies BuildTexts(), its own text table.
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <memory>
#include <string>

#include "dev_manager_interface.h"
#include "k04t77x_manager.h"
#include "k04t77x_texts.h"
#include "register_info/register_info.h"

namespace {

constexpr char kModelCode[] = "K04T77x";

std::shared_ptr<IDevManager> CreateDevManager() {
    return std::make_shared<k04t77x::CK04T77xManager>(k04t77x::BuildTexts());
}

}  // namespace

TAVERIC_REGISTER_INFO(DevManagerFactory, "K04T77x", CreateDevManager)

extern "C" __attribute__((visibility("default"))) QIcon GetDllIcon(std::string& name) {
    name = kModelCode;
    QPixmap picture(32, 32);
    picture.fill(QColor(0x1f, 0x5f, 0x9f));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("K04"));
    painter.end();
    return QIcon(picture);
}
