/*
 * Pairs the device database's message ids with their Chinese texts and hands them out as one
 * table.
 */
#include "acquisition/device_db/device_db_texts.h"

namespace device_db {
namespace {

// The %s places are filled in order, so a text and its caller must agree: the unreadable and
// locked questions take the path, the error, then the set-aside name.
constexpr TavericResourceEntry kEntries[] = {
    app_text::StringEntry(IDS_DB_CREATE_FAILED, "无法创建设备数据库 %s：%s"),
    app_text::StringEntry(IDS_DB_UNREADABLE,
                          "设备数据库 %s 无法读取（%s）。\n\n是否将它改名保存为 "
                          "%s，并以空的设备列表继续？\n选择“否”则不改动该文件，设备列表不载入。"),
    app_text::StringEntry(IDS_DB_LOCKED,
                          "设备数据库 %s 正被其他程序占用（%s）。\n\n是否将它改名保存为 "
                          "%s，并以空的设备列表继续？\n选择“否”则不改动该文件，设备列表不载入。"),
    app_text::StringEntry(IDS_DB_SET_ASIDE_FAILED, "无法将设备数据库 %s 改名保存：%s"),
    app_text::StringEntry(IDS_DB_ROWS_LEFT_OUT,
                          "设备数据库中以下各行的值超出范围，未载入（数据库中的行保持不变）：\n%s"),
    app_text::StringEntry(IDS_DB_PORT_ROW, "通讯端口“%s”（ID %s，列 %s）"),
    app_text::StringEntry(IDS_DB_EQUIP_ROW, "设备“%s”（ID %s，列 %s）"),
};

}  // namespace

// The table is static, so the returned reference stays valid.
const app_text::TextTable& DeviceDbTexts() {
    static constexpr app_text::TextTable table{"device database", kEntries};
    return table;
}

}  // namespace device_db
