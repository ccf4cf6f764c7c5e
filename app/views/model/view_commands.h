#pragma once
// The commands the charts hand to the history view: the items of their
// context menus and the program's keyboard accelerators.
namespace views {

enum ViewCommand : int {
    kCmdExportSheet = 32771,
    kCmdSaveRangeAs = 32788,
    kCmdSplice = 32833,
    kCmdStopLive = 32773,
    kCmdFileInfo = 32774,
    kCmdFind = 32775,
    kCmdCursorValues = 32776,
    kCmdAddLabel = 32781,
    kCmdManageLabels = 32785,
    kCmdCumulativeList = 32791,
    kCmdFindNext = 32796,
    kCmdPrintPreview = 32789,
    kCmdSelectAll = 32802,
    kCmdStatistics = 32806,
    kCmdHours1 = 32807,
    kCmdHours4 = 32809,
    kCmdHours8 = 32810,
    kCmdHours12 = 32811,
    kCmdHours24 = 32812,
    kCmdTimeRange = 32814,
    kCmdHideChannels = 32815,
    kCmdDataFilter = 32839,
    kCmdNew = 57600,
    kCmdOpen = 57601,
    kCmdPrint = 57607,
    kCmdCopy = 57634,
    kCmdCut = 57635,
    kCmdPaste = 57637,
    kCmdUndo = 57643,
    kCmdNextPane = 57680,
    kCmdPreviousPane = 57681,
};

// The hour commands of the circle chart by revolution 0 .. 4.
inline constexpr int kRevolutionCommands[5] = {kCmdHours1, kCmdHours4, kCmdHours8, kCmdHours12, kCmdHours24};

}  // namespace views
