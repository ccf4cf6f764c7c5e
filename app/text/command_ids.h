#pragma once
// The program-wide command ids: the main menu (128), the toolbar and the
// device list's context menu (345). The ids are those the resources and the
// language libraries use; menu texts are keyed by them.

namespace app_text {

enum CommandId : int {
    kCmdOpen = 57601,
    kCmdRecentFile1 = 57616,  // the recent files are 57616 .. 57619
    kCmdAbout = 57664,
    kCmdExit = 57665,
    kCmdExportSheet = 32771,
    kCmdRealTime = 32772,
    kCmdStopRealTime = 32773,
    kCmdFileInfo = 32774,
    kCmdFind = 32775,
    kCmdCursorValue = 32776,
    kCmdCommSettings = 32786,
    kCmdDisplayDefaults = 32787,
    kCmdPrintPreview = 32789,
    kCmdTimeSync = 32803,
    kCmdSterilization = 32804,
    kCmdUpload = 32813,
    kCmdPrintStyle = 32816,
    kCmdDeviceList = 32817,
    kCmdHelp = 32818,
    kCmdAddPort = 32819,
    kCmdAddDevice = 32820,
    kCmdExpandAll = 32823,
    kCmdCollapseAll = 32824,
    kCmdImportConfig = 32826,
    kCmdExportConfig = 32827,
    kCmdViewAll = 32831,
    kCmdSaveSettings = 32832,
    kCmdSplice = 32833,
    kCmdSaveRangeAs = 32788,
    kCmdStatistics = 32806,
    kCmdSingleMode = 32840,
    kCmdMultiMode = 32841,
    kCmdFileSearch = 32842,
    kCmdMonitor = 32843,
    kCmdViewAllSettings = 32846,
};

}  // namespace app_text
