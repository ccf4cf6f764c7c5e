/*
 * Works out the greyed commands as a set, starting from nothing greyed and adding what each state
 * forbids. The functions keep no state and touch no window, so the result depends on the input
 * alone.
 */
#include "devices/core/menu_rules.h"

#include "acquisition/servers.h"

namespace devices {

using acquisition::kStateAcquiring;
using acquisition::kStateConfigured;
using acquisition::kStateConnecting;
using acquisition::kStateIdle;
using namespace app_text;

GreyedCommands PortMenuGreyed(const PortMenuInput& input) {
    GreyedCommands greyed;
    if (input.deviceCount == 0) greyed.insert({kCmdCollapseAll, kCmdExpandAll});
    if (input.portState == kStateIdle || input.portState == kStateConfigured) {
        greyed.insert(kCmdStopRealTime);
    } else if (input.portState == kStateAcquiring) {
        greyed.insert({kCmdModifyPort, kCmdDeletePort, kCmdRealTime, kCmdAddDevice, kCmdUpdateConfig});
    } else {
        // Reached while connecting and for any state not named above; stopping real time is greyed
        // here too, unlike while acquiring.
        greyed.insert({kCmdModifyPort, kCmdDeletePort, kCmdRealTime, kCmdStopRealTime, kCmdAddDevice});
    }
    if (input.busyPorts > 0) greyed.insert(kCmdImportConfig);
    return greyed;
}

// The instrument's own state picks one group, then the port's state can only add to it. A
// configured instrument on an acquiring port loses stop from the first step and update, time sync,
// upload, modify and delete from the second; real time and device info stay.
GreyedCommands InstrumentMenuGreyed(const InstrumentMenuInput& input) {
    if (!input.exists) return GreyedCommands(std::begin(kInstrumentMenu), std::end(kInstrumentMenu));
    GreyedCommands greyed;
    if (input.disabled) {
        greyed.insert({kCmdUpdateConfig, kCmdRealTime, kCmdStopRealTime, kCmdTimeSync, kCmdUpload});
        if (input.state != kStateConfigured) greyed.insert(kCmdDeviceInfo);
    } else if (input.state == kStateIdle) {
        greyed.insert({kCmdRealTime, kCmdStopRealTime, kCmdDeviceInfo});
    } else if (input.state == kStateConfigured) {
        greyed.insert(kCmdStopRealTime);
    } else if (input.state == kStateAcquiring) {
        greyed.insert({kCmdUpdateConfig, kCmdRealTime, kCmdModifyDevice, kCmdDeleteDevice, kCmdTimeSync, kCmdUpload});
    } else {
        greyed.insert({kCmdUpdateConfig, kCmdRealTime, kCmdModifyDevice, kCmdDeleteDevice, kCmdDeviceInfo, kCmdTimeSync,
                       kCmdUpload});
    }
    if (input.portState == kStateAcquiring) {
        greyed.insert({kCmdUpdateConfig, kCmdTimeSync, kCmdUpload, kCmdModifyDevice, kCmdDeleteDevice});
    } else if (input.portState == kStateConnecting) {
        greyed.insert({kCmdUpdateConfig, kCmdRealTime, kCmdTimeSync, kCmdUpload, kCmdModifyDevice, kCmdDeleteDevice});
    }
    return greyed;
}

}  // namespace devices
