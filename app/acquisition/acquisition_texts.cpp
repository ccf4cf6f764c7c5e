#include "acquisition/acquisition_texts.h"

namespace acquisition {
namespace {

using app_text::StringEntry;

constexpr TavericResourceEntry kEntries[] = {
    StringEntry(IDS_SERIAL_OPEN_FAILED, "串口打开失败！"),
    StringEntry(IDS_TCP_CONNECT_FAILED, "TCP连接失败！"),
    StringEntry(IDS_REALTIME_FAILED, "实时通讯失败！请检查设备！"),
    StringEntry(IDS_READING_CONFIG, "正在获取设备组态信息..."),
    StringEntry(IDS_MODEL_UNSUPPORTED, "未支持该型号仪表！"),
    StringEntry(IDS_NO_CONFIG, "无组态信息，请先更新！"),
    StringEntry(IDS_CONFIG_FAILED, "设备组态信息更新失败！"),
    StringEntry(IDS_ACQUIRING, "数据采集中..."),
    StringEntry(IDS_STOPPED, "采集停止"),
    StringEntry(IDS_INTERRUPTED, "通讯中断，请检查设备！"),
    StringEntry(IDS_CONNECTING, "建立通讯连接......"),
};

}  // namespace

const app_text::TextTable& AcquisitionTexts() {
    static constexpr app_text::TextTable table{"acquisition", kEntries};
    return table;
}

}  // namespace acquisition
