#pragma once
// The acquisition's texts: status texts of ports and instruments and the
// acquisition's messages, by the ids the language libraries translate them
// under. The program registers the table at start-up (program_texts.h).
#include "text/resource_texts.h"

namespace acquisition {

enum AcquisitionStringId : int {
    IDS_SERIAL_OPEN_FAILED = 2207,  // "串口打开失败！"
    IDS_TCP_CONNECT_FAILED = 2208,  // "TCP连接失败！"
    IDS_REALTIME_FAILED = 2260,     // "实时通讯失败！请检查设备！"
    IDS_READING_CONFIG = 2288,      // "正在获取设备组态信息..."
    IDS_MODEL_UNSUPPORTED = 2308,   // "未支持该型号仪表！"
    IDS_NO_CONFIG = 2353,           // "无组态信息，请先更新！"
    IDS_CONFIG_FAILED = 2354,       // "设备组态信息更新失败！"
    IDS_ACQUIRING = 2356,           // "数据采集中..."
    IDS_STOPPED = 2357,             // "采集停止"
    IDS_INTERRUPTED = 2358,         // "通讯中断，请检查设备！"
    IDS_CONNECTING = 2980,          // "建立通讯连接......"
    IDS_STOPPING = 3600,            // "正在停止通讯..."
    IDS_NOT_ANSWERING = 3615,       // an instrument on a working line gave no answer
    IDS_ANSWERS_LATE = 3616,        // it answers, later than its wait: raise the port's 通讯延时
    // Why an analyzer refused a file (open_refusal.h).
    IDS_OPEN_UNREADABLE = 3601,
    IDS_OPEN_NOT_A_FILE = 3602,
    IDS_OPEN_WRONG_FORMAT = 3603,
    IDS_OPEN_NEWER_VERSION = 3604,
    IDS_OPEN_DAMAGED = 3605,
    IDS_OPEN_WRONG_LENGTH = 3606,
    IDS_OPEN_NO_MODULE = 3607,
    IDS_OPEN_OTHER_ANALYZER = 3608,
    IDS_OPEN_MODULE_UNREADABLE = 3609,  // what the system would not open for the file (a module), the reason
    // A save that failed, and the folders saves go to.
    IDS_SAVE_FAILED = 4301,           // instrument, file, reason
    IDS_SAVE_KEPT = 4302,             // the backup that holds the data
    IDS_SAVE_NOT_KEPT = 4303,         // no backup holds it
    IDS_SAVE_ELSEWHERE = 4304,        // the question: another folder?
    IDS_NO_SYSTEM_REASON = 4305,      // the system gave no reason
    IDS_FOLDER_UNUSABLE = 4306,       // folder, reason
    IDS_CHOOSE_OTHER_FOLDER = 4307,   // the folder dialog's caption
    IDS_SAVE_STILL_ACQUIRING = 4308,  // a backup or automatic save failed: the data is still acquired
    IDS_START_OTHER_FOLDER = 4309,    // a start's question: another save folder?
    // What 否 to IDS_SAVE_ELSEWHERE leaves of a stop's data: the backups'
    // folder; that it is lost; how many are in backups and the folder; how
    // many backups hold the data only until their last minute; how many lost.
    IDS_NO_LEAVES_BACKUPS = 4310,
    IDS_NO_LOSES_DATA = 4311,
    IDS_NO_LEAVES_SOME = 4312,
    IDS_NO_BACKUPS_EARLIER = 4313,
    IDS_NO_LOSES_REST = 4314,
    IDS_SAVE_KEPT_EARLIER = 4315,        // when the backup that holds the data till then was written, the backup
    IDS_STOP_SAVES_KEPT_EARLIER = 4316,  // how many of IDS_STOP_SAVES_FAILED have only such a backup
    // Files the acquired records could not be written to: the file, the reason.
    IDS_START_NOT_WRITABLE = 4341,   // the live store could not be made: nothing starts
    IDS_RECORDS_NOT_WRITTEN = 4342,  // records being acquired are not written: they become breaks
    IDS_FILE_NOT_WRITTEN = 4343,     // an uploaded file's records
    // After the system's reason when no descriptor was left: those open, the
    // limit, those of it kept for the windows and saves.
    IDS_DESCRIPTORS_IN_USE = 4344,
    IDS_DESCRIPTORS_THEN = 4372,      // the same told afterwards: the figures of when the system refused
    IDS_COUNT_RANGE = 4373,           // the fewest and the most open over several refusals
    IDS_NO_DESCRIPTOR_LIMIT = 4345,   // the limit when there is none
    IDS_LINK_NOT_OPENED = 4346,       // an acquiring line the program could not open: the port, the reason
    IDS_LINK_DOWN_OPEN = 4375,        // an acquiring line the system would not open: the port, the reason
    IDS_LINK_DOWN_CONNECT = 4376,     // the same of a TCP link that did not connect
    IDS_SAVING_AT_STOP = 4347,        // a stop's files being written: those written, all
    IDS_STOPPING_INSTRUMENTS = 4350,  // a stop without saving: instruments stopped, all
    // After the first few of many: how many more instruments.
    IDS_MORE_SAVES_FAILED = 4348,
    IDS_MORE_RECORDS_NOT_WRITTEN = 4349,
    IDS_CONFIG_NOT_SAVED = 4360,  // a configuration read but not saved: the update failed
    // A stop whose saves failed for more instruments than its message lists
    // one by one: how many; for each reason the reason, how many and the
    // first names; how many were kept as backups, and not.
    IDS_STOP_SAVES_FAILED = 4361,
    IDS_STOP_SAVES_REASON = 4362,
    IDS_NAMES_AND_MORE = 4363,  // the first names of a longer list
    IDS_STOP_SAVES_KEPT = 4364,
    IDS_STOP_SAVES_NOT_KEPT = 4365,
    IDS_STORE_LOST = 4366,        // instrument, the live store's file, reason: what was acquired is lost
    IDS_STOP_STORES_LOST = 4367,  // as IDS_STOP_SAVES_REASON, for live stores whose files are gone
    // A stop whose instruments' records the live stores refused: how many
    // instruments and seconds, whose saved files mark them as breaks, or
    // whose files were not saved (the records are lost); an instrument with
    // its seconds. The reasons follow as IDS_STOP_SAVES_REASON.
    IDS_STOP_RECORDS_REFUSED = 4368,
    IDS_STOP_RECORDS_LOST = 4374,
    IDS_REFUSED_SECONDS = 4369,
    // A start the open-files limit is too short for (descriptor_budget.h):
    // the instruments and lines that did not start, the descriptors a line
    // takes, those the record writes share, those open, the limit, those kept
    // for the windows and saves, the first names, the limit that starts them
    // all; and the row of each.
    IDS_START_SHORT_OF_DESCRIPTORS = 4370,
    IDS_NOT_STARTED_FOR_DESCRIPTORS = 4371,
};

const app_text::TextTable& AcquisitionTexts();

}  // namespace acquisition
