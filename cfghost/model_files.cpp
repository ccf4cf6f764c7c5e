/*
 * Tells from a file name's suffix whether it belongs to another model, by comparing it without
 * regard to case with the names of the plug-ins in a folder.
 */
#include "model_files.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace cfghost {

std::string ModelFileSuffix(const std::string& model) { return QString::fromStdString(model).toLower().toStdString(); }

std::string OtherModelOfFile(const std::string& path, const std::string& model, const std::string& pluginFolder) {
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    if (suffix.isEmpty() || suffix.toStdString() == ModelFileSuffix(model)) return {};
    const QStringList plugins = QDir(QString::fromStdString(pluginFolder))
                                    .entryList({QStringLiteral("*_en.so"), QStringLiteral("*_cn.so")}, QDir::Files);
    for (const QString& plugin : plugins) {
        // Both endings have six characters, so one length serves for either: "T3BS550_cn.so"
        // leaves "T3BS550", returned in the plug-in's own spelling.
        const QString other = plugin.chopped(static_cast<int>(QStringLiteral("_en.so").size()));
        if (other.toLower() == suffix) return other.toStdString();
    }
    return {};
}

}  // namespace cfghost
