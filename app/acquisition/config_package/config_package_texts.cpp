/*
 * Holds the Chinese texts of configuration package import and export, keyed by the ids that
 * config_package.cpp looks up, and hands them out as one named table.
 */
#include "acquisition/config_package/config_package_texts.h"

namespace config_package {
namespace {

// Texts ending in a colon or a space are beginnings: the code appends a file name or reason, as in
// IDS_PKG_CANNOT_WRITE + path + "：" + reason. Keep those endings when rewording.
constexpr TavericResourceEntry kEntries[] = {
    app_text::StringEntry(IDS_PKG_FILE_KIND, "配置文件"),
    app_text::StringEntry(IDS_PKG_EXTENSION, "ZPK"),
    app_text::StringEntry(IDS_PKG_IMPORT_TITLE, "导入配置"),
    app_text::StringEntry(IDS_PKG_EXPORT_TITLE, "导出配置"),
    app_text::StringEntry(IDS_PKG_EXPORT_FAILED, "配置包未能导出："),
    app_text::StringEntry(IDS_PKG_REFUSED, "配置包未导入，当前配置保持不变。原因："),
    app_text::StringEntry(IDS_PKG_IMPORTED, "配置包已导入。"),
    app_text::StringEntry(IDS_PKG_NOT_A_PACKAGE, "该文件不是配置包。"),
    app_text::StringEntry(IDS_PKG_BAD_VERSION, "配置包的版本不受支持。"),
    app_text::StringEntry(IDS_PKG_LENGTH_MISMATCH, "配置包不完整或已损坏（文件长度与包头不符）。"),
    app_text::StringEntry(IDS_PKG_DAMAGED, "配置包已损坏（文件表或文件数据超出包的范围）。"),
    app_text::StringEntry(IDS_PKG_BAD_NAME, "配置包含有不允许的文件名："),
    app_text::StringEntry(IDS_PKG_CANNOT_READ, "无法读取文件 "),
    app_text::StringEntry(IDS_PKG_CANNOT_WRITE, "无法写入文件 "),
    app_text::StringEntry(IDS_PKG_BAD_DATABASE, "配置包中的设备数据库无法读取："),
    app_text::StringEntry(IDS_PKG_NOT_LOADED, "配置包已导入，但设备列表未能载入。"),
    app_text::StringEntry(IDS_PKG_FILE_CHANGED, "打包时文件无法完整读取或被改动："),
};

}  // namespace

const app_text::TextTable& ConfigPackageTexts() {
    // Static storage keeps the returned reference valid, and constexpr makes the table ready
    // before start-up code runs.
    static constexpr app_text::TextTable table{"configuration package", kEntries};
    return table;
}

}  // namespace config_package
