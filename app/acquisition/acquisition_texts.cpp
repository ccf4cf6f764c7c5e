/*
 * Holds the Simplified Chinese wording of what the acquisition tells the user, from link and
 * configuration status to unreadable files, failed saves and starts cut short by the open-files
 * limit. Each entry ties a string id to its text, and the accessor at the end hands the entries
 * out as one named table. Callers such as AcquisitionControl ask LoadString for an id and, where
 * the text has gaps, pass it to FormatText with the values. A language library's text under the
 * same id is asked before the one here.
 */
#include "acquisition/acquisition_texts.h"

namespace acquisition {
namespace {

using app_text::StringEntry;

// Each %s is a gap for one value, so a changed wording must stay in step with the call that fills
// it. IDS_NOT_STARTED_FOR_DESCRIPTORS has one, the limit passed as text: 1024 gives "上限 1024 个".
// IDS_START_SHORT_OF_DESCRIPTORS has eleven, the last three for the raised limit in the sentence,
// the ulimit command and LimitNOFILE; its adjacent literals join with nothing between them, so a
// line break needs its own \n. IDS_REALTIME_FAILED is also compared: StartSingle checks the port's
// status against it so as not to tell the user the same sentence twice.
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
    StringEntry(IDS_STOPPING, "正在停止通讯..."),
    StringEntry(IDS_NOT_ANSWERING, "无应答，请检查设备！"),
    StringEntry(IDS_ANSWERS_LATE, "应答迟到，请加大通讯延时！"),
    StringEntry(IDS_OPEN_UNREADABLE, "无法读取该文件"),
    StringEntry(IDS_OPEN_NOT_A_FILE, "不是普通文件（文件夹、管道或设备）"),
    StringEntry(IDS_OPEN_WRONG_FORMAT, "不是该类型的数据文件"),
    StringEntry(IDS_OPEN_NEWER_VERSION, "文件由更新版本的软件写成"),
    StringEntry(IDS_OPEN_DAMAGED, "文件已损坏（校验或结构不符）"),
    StringEntry(IDS_OPEN_WRONG_LENGTH, "文件长度与文件头不符（文件不完整或有多余数据）"),
    StringEntry(IDS_OPEN_NO_MODULE, "缺少该仪表型号的仪表模块，或仪表模块不接受文件中的组态"),
    StringEntry(IDS_OPEN_OTHER_ANALYZER, "文件属于另一类仪表"),
    StringEntry(IDS_OPEN_MODULE_UNREADABLE, "未能打开读取该文件所需的仪表模块%s，原因：%s"),
    StringEntry(IDS_SAVE_FAILED, "仪表“%s”的数据未能保存到：\n%s\n原因：%s"),
    StringEntry(IDS_SAVE_KEPT, "数据已作为备份保存在：\n%s"),
    StringEntry(IDS_SAVE_NOT_KEPT, "数据也未能作为备份保存。"),
    StringEntry(IDS_SAVE_ELSEWHERE, "是否另选文件夹保存这些数据？"),
    StringEntry(IDS_NO_LEAVES_BACKUPS, "选“否”或“取消”，数据只保留在备份文件夹中：\n%s"),
    StringEntry(IDS_NO_LOSES_DATA, "选“否”或“取消”，这些数据将丢失。"),
    StringEntry(IDS_NO_LEAVES_SOME, "选“否”或“取消”，%s 台的数据只保留在备份文件夹中：\n%s"),
    StringEntry(IDS_NO_BACKUPS_EARLIER, "其中 %s 台的备份只到停止前最后一次备份为止，其后的数据将丢失。"),
    StringEntry(IDS_NO_LOSES_REST, "其余 %s 台的数据将丢失。"),
    StringEntry(IDS_SAVE_KEPT_EARLIER, "数据也未能作为备份保存；%s写入的备份保存了此前的数据：\n%s"),
    StringEntry(IDS_STOP_SAVES_KEPT_EARLIER, "%s 台的数据只有此前的备份，保存到停止前最后一次备份为止。"),
    StringEntry(IDS_NO_SYSTEM_REASON, "系统未说明原因"),
    StringEntry(IDS_FOLDER_UNUSABLE, "无法在文件夹中保存文件：\n%s\n原因：%s"),
    StringEntry(IDS_CHOOSE_OTHER_FOLDER, "请选择保存数据的文件夹"),
    StringEntry(IDS_SAVE_STILL_ACQUIRING, "采集仍在进行，数据保留在程序中。"),
    StringEntry(IDS_START_OTHER_FOLDER, "是否另选保存文件夹？选“否”仍开始采集，选“取消”不开始。"),
    StringEntry(IDS_START_NOT_WRITABLE, "无法开始采集：不能写入%s，原因：%s"),
    StringEntry(IDS_RECORDS_NOT_WRITTEN, "记录未能写入%s（这段时间记为中断），原因：%s"),
    StringEntry(IDS_CONFIG_NOT_SAVED, "设备组态信息更新失败：未能写入%s，原因：%s"),
    StringEntry(IDS_FILE_NOT_WRITTEN, "未能写入%s，原因：%s"),
    StringEntry(IDS_DESCRIPTORS_IN_USE, "（本程序已打开 %s 个文件，上限 %s 个，其中 %s 个留给窗口和保存）"),
    StringEntry(IDS_DESCRIPTORS_THEN, "（当时本程序已打开 %s 个文件，上限 %s 个，其中 %s 个留给窗口和保存）"),
    StringEntry(IDS_COUNT_RANGE, "%s 至 %s"),
    StringEntry(IDS_NO_DESCRIPTOR_LIMIT, "无"),
    StringEntry(IDS_LINK_NOT_OPENED, "通讯中断：本程序未能打开%s，原因：%s"),
    StringEntry(IDS_LINK_DOWN_OPEN, "通讯中断：未能打开%s，原因：%s，请检查设备！"),
    StringEntry(IDS_LINK_DOWN_CONNECT, "通讯中断：未能连接%s，原因：%s，请检查设备！"),
    StringEntry(IDS_SAVING_AT_STOP, "正在保存采集数据：%s / %s"),
    StringEntry(IDS_STOPPING_INSTRUMENTS, "正在停止采集：%s / %s"),
    StringEntry(IDS_MORE_SAVES_FAILED, "另有 %s 台仪表的数据也未能保存。"),
    StringEntry(IDS_MORE_RECORDS_NOT_WRITTEN, "另有 %s 台仪表的记录也未能写入。"),
    StringEntry(IDS_STOP_SAVES_FAILED, "%s 台仪表的数据未能保存，每台的文件、原因和备份见详细信息。"),
    StringEntry(IDS_STOP_SAVES_REASON, "原因：%s —— %s 台：%s"),
    StringEntry(IDS_NAMES_AND_MORE, "%s 等"),
    StringEntry(IDS_STOP_SAVES_KEPT, "%s 台的数据已作为备份保存。"),
    StringEntry(IDS_STOP_SAVES_NOT_KEPT, "%s 台的数据也未能作为备份保存。"),
    StringEntry(IDS_STOP_STORES_LOST, "采集的数据已丢失（临时文件已不能读取），原因：%s —— %s 台：%s"),
    StringEntry(IDS_STORE_LOST, "仪表“%s”采集的数据已丢失：临时文件\n%s\n已不能读取，原因：%s"),
    StringEntry(IDS_STOP_RECORDS_REFUSED, "%s 台仪表有记录未能写入，共 %s 秒；保存的文件中这些时段记为中断。"),
    StringEntry(IDS_STOP_RECORDS_LOST, "%s 台仪表有记录未能写入，共 %s 秒，这些记录已丢失；这些仪表的数据也未能保存。"),
    StringEntry(IDS_REFUSED_SECONDS, "%s（%s 秒）"),
    StringEntry(IDS_START_SHORT_OF_DESCRIPTORS,
                "%s 台仪表（%s 条通讯线路）未开始采集：本程序可打开的文件数不够。每条线路采集时要用 %s 个，"
                "各线路写入记录时另共用 %s 个；"
                "本程序已打开 %s 个，上限 %s 个，其中 %s 个留给窗口和保存。\n未开始的仪表：%s\n\n"
                "要采集全部仪表，请把上限提高到至少 %s 个，再重新启动本程序：从终端启动时先执行 ulimit -n %s"
                "（不能超过 ulimit -Hn 所示的硬上限，硬上限由管理员在 /etc/security/limits.conf 中设置）；"
                "作为服务运行时，在服务单元中设置 LimitNOFILE=%s。"),
    StringEntry(IDS_NOT_STARTED_FOR_DESCRIPTORS, "未开始采集：本程序可打开的文件数不够（上限 %s 个），请提高上限"),
};

}  // namespace

// Every call returns the same table. It is constexpr, so it is complete before any code runs, and
// the reference stays valid until the program ends.
const app_text::TextTable& AcquisitionTexts() {
    static constexpr app_text::TextTable table{"acquisition", kEntries};
    return table;
}

}  // namespace acquisition
