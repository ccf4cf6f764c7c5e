#include "acquisition/acquisition_texts.h"

namespace acquisition {
namespace {

struct TextEntry {
    int id;
    const char* text;
};

constexpr TextEntry kTexts[] = {
    {IDS_SERIAL_OPEN_FAILED, "串口打开失败！"},
    {IDS_TCP_CONNECT_FAILED, "TCP连接失败！"},
    {IDS_REALTIME_FAILED, "实时通讯失败！请检查设备！"},
    {IDS_READING_CONFIG, "正在获取设备组态信息..."},
    {IDS_MODEL_UNSUPPORTED, "未支持该型号仪表！"},
    {IDS_NO_CONFIG, "无组态信息，请先更新！"},
    {IDS_CONFIG_FAILED, "设备组态信息更新失败！"},
    {IDS_ACQUIRING, "数据采集中..."},
    {IDS_STOPPED, "采集停止"},
    {IDS_INTERRUPTED, "通讯中断，请检查设备！"},
    {IDS_CONNECTING, "建立通讯连接......"},
};

}  // namespace

std::string AcquisitionText(int stringId) {
    for (const TextEntry& entry : kTexts) {
        if (entry.id == stringId) return entry.text;
    }
    return {};
}

}  // namespace acquisition
