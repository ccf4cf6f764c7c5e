#pragma once
// Which items of the device list's port and instrument menus are greyed, from
// the states of the ports and instruments alone.
#include <set>

#include "shell/frame/core/command_ids.h"

namespace devices {

// The commands of the port and instrument menus that the main menu does not have.
enum PaneCommandId : int {
    kCmdModifyPort = 32821,
    kCmdDeletePort = 32822,
    kCmdModifyDevice = 32828,
    kCmdDeleteDevice = 32829,
    kCmdUpdateConfig = 32844,
    kCmdDeviceInfo = 32845,
};

// The port menu's items in menu order, and the instrument menu's.
inline constexpr int kPortMenu[] = {kCmdUpdateConfig,     frame::kCmdRealTime,     frame::kCmdStopRealTime,
                                    kCmdModifyPort,       kCmdDeletePort,          frame::kCmdAddPort,
                                    frame::kCmdAddDevice, frame::kCmdImportConfig, frame::kCmdExportConfig,
                                    frame::kCmdExpandAll, frame::kCmdCollapseAll};
inline constexpr int kInstrumentMenu[] = {kCmdUpdateConfig,    frame::kCmdRealTime, frame::kCmdStopRealTime,
                                          kCmdModifyDevice,    kCmdDeleteDevice,    kCmdDeviceInfo,
                                          frame::kCmdTimeSync, frame::kCmdUpload};

using GreyedCommands = std::set<int>;

struct PortMenuInput {
    int portState = 0;
    int deviceCount = 0;  // instruments of every port
    int busyPorts = 0;    // ports of the list neither idle nor configured
};
GreyedCommands PortMenuGreyed(const PortMenuInput& input);

struct InstrumentMenuInput {
    bool exists = false;  // an instrument at the clicked row
    bool disabled = false;
    int state = 0;
    int portState = 0;
};
// Modify and delete are greyed while the port connects or acquires as well:
// both replace or remove the instrument object, which the port's threads use.
GreyedCommands InstrumentMenuGreyed(const InstrumentMenuInput& input);

}  // namespace devices
