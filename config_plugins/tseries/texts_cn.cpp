// The Chinese texts of the T-series family code.
#include "shared_pages.h"
#include "tseries_text_ids.h"
#include "tseries_texts.h"

namespace tseries {
namespace {

using namespace text;

// Supplies the Chinese wording of the configuration pages, the calibration dialog and the transfer
// messages as constant data, without logic. kTexts pairs text ids with strings, the small arrays
// below hold list choices, kLists ties those arrays to list ids, and ChineseTexts() hands out the
// table made of both. The English table has the same ids and the same placeholders, so a change on
// one side needs its counterpart on the other. Placeholders are numbered because word order
// differs: kFrameRefused uses %2, %3, %1 here but %1, %2, %3 in English. Shift n has the id
// kShift1 + n - 1, so shift 3 is kShift1 + 2.
constexpr cfg::TextEntry kTexts[] = {
    {kChannel, "通道"},
    {kLoop, "补偿"},
    {kNone, "无"},
    {kShift1, "甲班"},
    {kShift1 + 1, "乙班"},
    {kShift1 + 2, "丙班"},
    {kShift1 + 3, "丁班"},
    {kShift1 + 4, "戊班"},
    {kAlias, "设备名称"},
    {kSeconds, "秒"},
    {kMinutes, "分"},
    {CaptionId(kSystemPage), "系统组态"},
    {CaptionId(kDisplayPage), "显示组态"},
    {CaptionId(kInputPage), "输入组态"},
    {CaptionId(kOutputPage), "输出组态"},
    {CaptionId(kRecordPage), "记录组态"},
    {CaptionId(kAlarmPage), "报警组态"},
    {CaptionId(kReportPage), "报表组态"},
    {CaptionId(kPrintPage), "打印组态"},
    {CaptionId(kCommPage), "通讯组态"},
    {kCommitWordMissing, "%1 仪表的确认字未设置。请按仪表资料在 %4 的 %2 节中设置 CommitWord。未向仪表写入任何数据。"},
    {kCommitWordInvalid, "%4 的 %3 节中的确认字“%5”不是 0 到 65535 之间的数。未向仪表写入任何数据。"},
    {kChecksumAddendMissing,
     "%1 仪表的校验和加数未设置。请按仪表资料在 %4 的 %2 节中设置 "
     "ChecksumAddend。未向仪表写入任何数据。"},
    {kChecksumAddendInvalid, "%4 的 %3 节中的校验和加数“%5”不是 0 到 4294967295 之间的数。未向仪表写入任何数据。"},
    {kCommitNotConfirmed, "仪表未确认确认字 %5（%4 的 %3 节）。若仪表拒绝了它，请按仪表资料核对该确认字。"},
    {kCommitNotConfirmedChecksums,
     "仪表未确认确认字 %5（%4 的 %3 节）。若仪表拒绝了它，请按仪表资料核对确认字和 ChecksumAddend。"},
    {kBlockNotRead, "无法读取寄存器 %1 处的块：%2"},
    {kCommitNotWritten, "寄存器 %1 处的提交字未被接受：%2"},
    {kCommitStopped, "不知寄存器 %1 处的提交字是否已被接受：%2请上传以查看仪表中的组态。"},
    {kBlockNotWritten, "无法写入寄存器 %1 处的块：%2"},
    {kLinkClosed, "连接已关闭。"},
    {kFrameNotSent, "寄存器 %1 处的帧未能发出，连接可能已断开。"},
    {kFrameNotAnswered, "仪表未及时应答寄存器 %1 处的帧。"},
    {kFrameReplyMalformed, "寄存器 %1 处的帧的应答过短或格式错误。"},
    {kFrameRefused, "仪表以异常码 %2（%3）拒绝了寄存器 %1 处的帧。"},
    {kFrameEchoMismatch, "仪表对寄存器 %1 处的帧的应答给出了其他寄存器。"},
    {kBlockPastLastRegister, "该块超出最后一个寄存器 65535，未发送任何数据。"},
    {kBlockOddSize, "该块的字节数为奇数，无法以整寄存器的帧发送，未发送任何数据。"},
    {kFrameInvalid, "寄存器 %1 处的帧不符合 Modbus 帧，未发送任何数据。"},
    {kFrameOutOfStep, "寄存器 %1 处的帧应发送时，之前的帧（本次或上一次传输的）的应答仍在陆续到达。请过几秒钟再试。"},
    {kFrameStopped, "传输在寄存器 %1 处的帧应答前已停止。"},
    {kFrameLate,
     "仪表对寄存器 %1 处的帧有应答，但晚于等待的 %4 "
     "ms（通讯延时加上波特率所需的时间）：请加大通讯延时（主程序“通讯设置”中的"
     "“通讯延时”，即 Config.ini 中 [ComParm] 节的 CommSleep）后重试。"},
    {kUploadOutOfStep, "上传的组态未被采用：仪表应答迟到，可能有应答被当成了其他块的应答。请重新上传。"},
    {kDownloadOutOfStep, "各块均已写入，但仪表应答迟到，可能有应答被当成了其他帧的应答。请上传以查看仪表中的组态。"},
    // System page.
    {LabelId(kSystemPage, 5093), "设备名称:"},
    {LabelId(kSystemPage, 5002), "系统语言:"},
    {LabelId(kSystemPage, 5001), "冷端调整:"},
    {LabelId(kSystemPage, 5094), "冷端补偿:"},
    // Display page.
    {LabelId(kDisplayPage, 5089), "背景颜色:"},
    {LabelId(kDisplayPage, 5090), "亮度:"},
    {LabelId(kDisplayPage, 5091), "显示方向:"},
    {LabelId(kDisplayPage, 5092), "首画面:"},
    {LabelId(kDisplayPage, 5076), "组"},
    {LabelId(kDisplayPage, 5097), "标尺模式"},
    {LabelId(kDisplayPage, 5077), "通道 / 颜色"},
    {LabelId(kDisplayPage, 5079), "通道"},
    // Communication page.
    {LabelId(kCommPage, 5115), "通讯地址"},
    {LabelId(kCommPage, 5108), "字节交换"},
    {LabelId(kCommPage, 5109), "波特率"},
    {LabelId(kCommPage, 5111), "校验方法"},
    {LabelId(kCommPage, 5113), "波特率(串口2)"},
    {LabelId(kCommPage, 5114), "校验方法(串口2)"},
    {LabelId(kCommPage, 5116), "IP地址"},
    {LabelId(kCommPage, 5119), "子网掩码"},
    {LabelId(kCommPage, 5121), "网关"},
    {LabelId(kCommPage, 5117), "端口"},
    {LabelId(kCommPage, 5110), "超时时间"},
    {MessageId(kCommPage, 0), "请输入由四个 0 到 255 的数组成的地址，例如 192.168.1.100。"},
    // Print page.
    {LabelId(kPrintPage, 5118), "按键打印"},
    {LabelId(kPrintPage, 5120), "定时打印"},
    {LabelId(kPrintPage, 5122), "打印间隔 时"},
    {LabelId(kPrintPage, 5124), "分"},
    {LabelId(kPrintPage, 5119), "撕纸间隔打印"},
    {LabelId(kPrintPage, 5123), "打印数据类型"},
    // Output page.
    {LabelId(kOutputPage, 5150), "输出通道"},
    {LabelId(kOutputPage, 5149), "源通道"},
    {LabelId(kOutputPage, 5049), "调整(kx+b)  k"},
    {LabelId(kOutputPage, 5050), "b"},
    {LabelId(kOutputPage, 1), "*K和B的取值范围为-99.00~300.00"},
    {LabelId(kOutputPage, 2), "通道"},
    {LabelId(kOutputPage, 3), "调整(kx+b)"},
    {LabelId(kOutputPage, 11), "1"},
    {LabelId(kOutputPage, 12), "2"},
    {LabelId(kOutputPage, 13), "3"},
    {LabelId(kOutputPage, 14), "4"},
    {LabelId(kSystemPage, 1), "冷端补偿:"},
    {LabelId(kSystemPage, 5095), "通道"},
    {LabelId(kInputPage, 5051), "开方"},
    // Input page and calibration dialog.
    {kPrecisionRefused, "按此小数点，该通道的某个数值（显示量程、b 或校正点）超出仪表可存范围。未作任何修改。"},
    {kFahrenheitRefused, "该信号的华氏量程超出仪表可存范围（最大 3276.7）。未作任何修改。"},
    {kCalibrationCaption, "校正"},
    {kSections, "分段数:"},
    {kSectionsOff, "关闭"},
    {kMeasured, "测量值"},
    {kCalibrated, "校正值"},
    {kPoint, "校准点%d"},
    {LabelId(kInputPage, 5032), "通道:"},
    {LabelId(kInputPage, 5148), "显示位号:"},
    {LabelId(kInputPage, 5133), "工程单位:"},
    {LabelId(kInputPage, 5136), "通道类型:"},
    {LabelId(kInputPage, 5138), "信号类型:"},
    {LabelId(kInputPage, 5004), "小数点:"},
    {LabelId(kInputPage, 5045), "信号量程:"},
    {LabelId(kInputPage, 5047), "显示量程:"},
    {LabelId(kInputPage, 5049), "调整kx+b:"},
    {LabelId(kInputPage, 5140), "短偶处理:"},
    {LabelId(kInputPage, 5052), "滤波:"},
    {LabelId(kInputPage, 5053), "小信号切除:"},
    {LabelId(kInputPage, 1), "秒  [范围:0.0~9.9]"},
    {LabelId(kInputPage, 2), "%  [范围:0.0~9.9]"},
    {LabelId(kInputPage, 5055), "上一通道"},
    {LabelId(kInputPage, 5054), "下一通道"},
    {LabelId(kInputPage, 5056), "关闭"},
    {LabelId(kInputPage, 5057), "复制"},
    {LabelId(kInputPage, 5058), "粘贴"},
    {LabelId(kInputPage, 5059), "校正"},
    // Alarm page.
    {LabelId(kAlarmPage, 5032), "通道"},
    {LabelId(kAlarmPage, 5131), "继电器延时"},
    {LabelId(kAlarmPage, 5134), "增量报警时间"},
    {LabelId(kAlarmPage, 5035), "减量报警时间"},
    {LabelId(kAlarmPage, 5015), "报警回差"},
    {LabelId(kAlarmPage, 1), "类型"},
    {LabelId(kAlarmPage, 2), "报警值"},
    {LabelId(kAlarmPage, 3), "继电器"},
    {LabelId(kAlarmPage, 11), "1"},
    {LabelId(kAlarmPage, 12), "2"},
    {LabelId(kAlarmPage, 13), "3"},
    {LabelId(kAlarmPage, 14), "4"},
    {LabelId(kAlarmPage, 5057), "复制"},
    {LabelId(kAlarmPage, 5058), "粘贴"},
    // Report page.
    {LabelId(kReportPage, 5004), "小数点"},
    {LabelId(kReportPage, 5095), "结算时间"},
    {LabelId(kReportPage, 5096), "班报数目"},
    {LabelId(kReportPage, 1), "显示位号"},
    {LabelId(kReportPage, 2), "起始时间(HH:MM)"},
    {LabelId(kReportPage, 3), "结束时间(HH:MM)"},
    {LabelId(kReportPage, 4), ":"},
    {LabelId(kReportPage, 5), ">>"},
    {LabelId(kReportPage, 11), "1"},
    {LabelId(kReportPage, 12), "2"},
    {LabelId(kReportPage, 13), "3"},
    {LabelId(kReportPage, 14), "4"},
    {LabelId(kReportPage, 15), "5"},
    {LabelId(kReportPage, 5032), "通道"},
    {LabelId(kReportPage, 5014), "启用"},
    {LabelId(kReportPage, 5033), "累积初值"},
    {LabelId(kReportPage, 5034), "累积倍率"},
    {MessageId(kReportPage, 0), "班次从第 1 班的起始时间起按一天的顺序排列：各班的起始时间不能早于前一班。"},
    // Record page.
    {LabelId(kRecordPage, 5152), "记录模式:"},
    {LabelId(kRecordPage, 5153), "记录类型:"},
    {LabelId(kRecordPage, 5154), "记录间隔:"},
    {LabelId(kRecordPage, 5155), "自动备份:"},
    {LabelId(kRecordPage, 5122), "时"},
    {LabelId(kRecordPage, 5124), "分"},
    {LabelId(kRecordPage, 5162), "备份目录:"},
    {LabelId(kRecordPage, 5156), "触发条件:"},
    {LabelId(kRecordPage, 5080), "触发对象:"},
    {LabelId(kRecordPage, 5081), "触发对象:"},
    {LabelId(kRecordPage, 5077), "循环周期: 24小时"},
    {LabelId(kRecordPage, 5082), "起始时间:"},
    {LabelId(kRecordPage, 5083), "结束时间:"},
    {LabelId(kRecordPage, 5084), "[请注意: 开始时间必须小于结束时间]"},
    {MessageId(kRecordPage, 0), "请按 时:分:秒 输入时间。"},
};

// The choices carry no id of their own; only the position tells them apart. Index 0 is Chinese and
// 1 is English in both language tables, and reordering one array alone would make the same index
// name another language in the other build.
constexpr std::string_view kLanguages[] = {"中文", "英语"};
constexpr std::string_view kColdJunction[] = {"自动", "手动"};
// The digits number the four bytes of a value, and the hyphens join the two bytes of a register.
// For bytes A B C D, "2-1 4-3" reads B A D C, "3-4 1-2" reads C D A B and "4-3 2-1" reads D C B A.
constexpr std::string_view kByteOrders[] = {"1-2 3-4", "2-1 4-3", "3-4 1-2", "4-3 2-1"};
constexpr std::string_view kParities[] = {"无校验", "奇校验", "偶校验"};
constexpr std::string_view kPrintTypes[] = {"所有数据", "实时数据", "累积数据"};
// Index 0 is the looping mode and index 1 the one that does not loop, the reverse of a usual 0/1
// flag. The English array says Yes and No for the same two positions, because its label asks
// "Overwrite:".
constexpr std::string_view kOverwrite[] = {"循环", "不循环"};
constexpr std::string_view kRecordTypes[] = {"实时值", "平均值", "最小值", "最大值"};
// These are patterns to show, not paths to open. Both begin with a year_month folder and end in a
// file named by day, hour, minute and second; the second adds a folder level each for day, hour
// and minute.
constexpr std::string_view kBackupDirs[] = {".../年_月/日时分秒.TMX", ".../年_月/日/时/分/日时分秒.TMX"};
// Six trigger kinds, index 0 to 5: manual, alarm, relay, switch, timer, power on. A new kind
// belongs at the end of both language arrays, so that the existing positions keep their meaning.
constexpr std::string_view kTriggers[] = {"手动", "报警", "继电器", "开关", "定时", "上电"};
constexpr std::string_view kAlarmPoints[] = {"报警1", "报警2", "报警3", "报警4"};
// The same stored value means the same colour in both builds.
constexpr std::string_view kBackgrounds[] = {"黑色", "白色"};
constexpr std::string_view kDirections[] = {"横向", "纵向"};
constexpr std::string_view kFirstViews[] = {"总貌画面", "棒图画面", "实时曲线", "历史曲线", "功能画面"};
constexpr std::string_view kScaleModes[] = {"百分比", "工程量"};
// Ten colour names, matched by position with the English ones: index 3 is "Light orange" there and
// index 6 is "Orange", so these two similar names must not change places.
constexpr std::string_view kColours[] = {"茄紫", "绿色", "蓝色", "橘黄", "紫红",
                                         "青色", "橙色", "深绿", "浅蓝", "棕色"};
// The choices in order are minimum, maximum, hold and the text "-.--". The two spaces inside the
// third one are part of the string.
constexpr std::string_view kBurnouts[] = {"最小值", "最大值", "保  持", "-.--"};
constexpr std::string_view kAlarmTypes[] = {"OFF", "H", "L", "I", "D"};
// The index is the hour itself: entry 0 is "00时" and entry 23 is "23时". The array therefore needs
// all 24 entries in order, with no blank or "off" entry in front.
constexpr std::string_view kSettleHours[] = {"00时", "01时", "02时", "03时", "04时", "05时", "06时", "07时",
                                             "08时", "09时", "10时", "11时", "12时", "13时", "14时", "15时",
                                             "16时", "17时", "18时", "19时", "20时", "21时", "22时", "23时"};

// Only arrays named here reach the table, since the unnamed namespace hides them from other files.
// The page is part of the id because control numbers repeat between pages. The report page's 5095
// appears both here, with its choices, and in kTexts, with its label.
constexpr cfg::ListEntry kLists[] = {
    {ListId(kReportPage, 5095), kSettleHours}, {ListId(kAlarmPage, 5036), kAlarmTypes},
    {ListId(kInputPage, 5140), kBurnouts},     {ListId(kDisplayPage, 5089), kBackgrounds},
    {ListId(kDisplayPage, 5091), kDirections}, {ListId(kDisplayPage, 5092), kFirstViews},
    {ListId(kDisplayPage, 5097), kScaleModes}, {kCurveColourNames, kColours},
    {ListId(kSystemPage, 5002), kLanguages},   {ListId(kSystemPage, 5094), kColdJunction},
    {ListId(kCommPage, 5108), kByteOrders},    {ListId(kCommPage, 5111), kParities},
    {ListId(kPrintPage, 5123), kPrintTypes},   {ListId(kRecordPage, 5152), kOverwrite},
    {ListId(kRecordPage, 5153), kRecordTypes}, {ListId(kRecordPage, 5162), kBackupDirs},
    {ListId(kRecordPage, 5156), kTriggers},    {ListId(kRecordPage, 5158), kAlarmPoints},
};

}  // namespace

// Texts and lists must come from the same file as the language tag beside them. The arrays have
// static storage, so the table can refer to them for the whole run of the program.
const cfg::TextTable kChineseTexts{cfg::PluginLanguage::kChinese, kTexts, kLists};
// Each call gives a reference to the same constant table, so callers need not keep a copy or free
// anything.
const cfg::TextTable& ChineseTexts() { return kChineseTexts; }

}  // namespace tseries
