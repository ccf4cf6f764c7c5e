/*
 * Maps a command id and a snapshot of the program's state to an enabled and a checked flag,
 * keeping nothing between calls.
 */
#include "shell/frame/core/command_rules.h"

#include "shell/frame/core/command_ids.h"

namespace frame {

CommandState CommandRule(int commandId, const ProgramState& s) {
    switch (commandId) {
        case kCmdRealTime: return {!s.multiDevice || s.busyPorts == 0, false};
        case kCmdStopRealTime:
        case kCmdViewAll: return {s.acquiringPorts > 0, false};
        case kCmdUpload:
        case kCmdTimeSync: return {!s.multiDevice && s.busyPorts == 0, false};
        case kCmdDeviceList: return {s.multiDevice, s.deviceListVisible};
        case kCmdAddPort: return {s.multiDevice, false};
        // Needs a port to put the instrument on; with 9999 instruments one more can be added, with
        // 10000 none.
        case kCmdAddDevice: return {s.multiDevice && s.portCount > 0 && s.deviceCount < kMaxDevices, false};
        case kCmdExpandAll:
        case kCmdCollapseAll: return {s.deviceCount != 0, false};
        case kCmdImportConfig: return {s.busyPorts == 0, false};
        // The mark follows the stored mode, not the mode of this run, so it can differ from
        // multiDevice.
        case kCmdSingleMode: return {true, s.storedMode == 0};
        case kCmdMultiMode: return {true, s.storedMode != 0};
        case kCmdSaveRangeAs:
        case kCmdStatistics: return {s.historyFileActive, false};
        case kCmdSplice: return {s.historyFileActive && s.historyFileMerges, false};
        default: return {true, false};
    }
}

}  // namespace frame
