#include "views/model/view_texts.h"

#include <map>
#include <utility>

#include "views/model/view_commands.h"

namespace views {

std::string ViewText(int id) {
    static const std::map<int, const char*> table{
        {kTextFontSystem, "System"},
        {kTextTime, "时间"},
        {kTextPercent, "百分比"},
        {kTextValue, "数值"},
        {kTextRefresh, "刷新"},
        {kTextSequence, "序号"},
        {kTextCursorA, "光标A"},
        {kTextCursorB, "光标B"},
        {kTextDifference, "差"},
        {kTextRecordNumber, "数据序号"},
        {kTextAbsoluteTime, "绝对时间"},
        {kTextChannel, "通道"},
        {kTextValueA, "值A"},
        {kTextValueB, "值B"},
        {kTextValueBA, "值B-值A"},
        {kTextAccumulated, "累积量"},
        {kTextAuxChannel, "通道 %d"},
        {kTextVacuum, "真空度"},
    };
    const auto found = table.find(id);
    return found != table.end() ? found->second : std::string();
}

std::string ViewDialogText(int dialog, int control) {
    static const std::map<std::pair<int, int>, const char*> table{
        {{kDialogCursorValues, kControlCaption}, "光标值显示"},
        {{kDialogCumulative, kControlCaption}, "累积列表"},
        {{kDialogCumulative, kControlClose}, "关闭"},
        {{kDialogCumulative, kControlCopy}, "复制"},
    };
    const auto found = table.find({dialog, control});
    return found != table.end() ? found->second : std::string();
}

std::string ViewMenuText(int commandId) {
    static const std::map<int, const char*> table{
        {kCmdSelectAll, "全选(&A)\tCtrl+A"}, {kCmdCopy, "复制(&C)\tCtrl+C"},
        {kCmdTimeRange, "范围设定(&R)"},     {kCmdHideChannels, "通道隐藏(&H)"},
        {kCmdFind, "查找(&F)\tCtrl+F"},      {kCmdFindNext, "查找下一个(&N)\tF3"},
        {kCmdExportSheet, "Excel导出(&E)"},  {kCmdAddLabel, "添加标签(&L)\tCtrl+L"},
        {kCmdManageLabels, "标签管理(&M)"},  {kCmdCumulativeList, "查看累积列表(&C)"},
        {kCmdFileInfo, "查看文件信息(&F)"},  {kCmdDataFilter, "数据筛选(&T)"},
        {kCmdHours1, "1小时(&O)"},           {kCmdHours4, "4小时(&F)"},
        {kCmdHours8, "8小时(&E)"},           {kCmdHours12, "12小时(&T)"},
        {kCmdHours24, "24小时(&D)"},
    };
    const auto found = table.find(commandId);
    return found != table.end() ? found->second : std::string();
}

}  // namespace views
