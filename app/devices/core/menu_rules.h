#pragma once
// Which items of the device list's port and instrument menus are greyed, from
// the states of the ports and instruments alone.
#include <set>

#include "text/command_ids.h"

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
inline constexpr int kPortMenu[] = {kCmdUpdateConfig,
                                    app_text::kCmdRealTime,
                                    app_text::kCmdStopRealTime,
                                    kCmdModifyPort,
                                    kCmdDeletePort,
                                    app_text::kCmdAddPort,
                                    app_text::kCmdAddDevice,
                                    app_text::kCmdImportConfig,
                                    app_text::kCmdExportConfig,
                                    app_text::kCmdExpandAll,
                                    app_text::kCmdCollapseAll};
inline constexpr int kInstrumentMenu[] = {kCmdUpdateConfig,       app_text::kCmdRealTime, app_text::kCmdStopRealTime,
                                          kCmdModifyDevice,       kCmdDeleteDevice,       kCmdDeviceInfo,
                                          app_text::kCmdTimeSync, app_text::kCmdUpload};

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
