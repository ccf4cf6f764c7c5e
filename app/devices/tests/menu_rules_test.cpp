// The greying of the port and instrument menus, as tables of states.
#include <gtest/gtest.h>

#include "acquisition/servers.h"
#include "devices/core/menu_rules.h"

namespace {

using namespace devices;
using namespace app_text;

constexpr int kIdle = acquisition::kStateIdle;
constexpr int kConnecting = acquisition::kStateConnecting;
constexpr int kConfigured = acquisition::kStateConfigured;
constexpr int kAcquiring = acquisition::kStateAcquiring;
constexpr int kFailed = acquisition::kStateFailed;

// The input holds the port's own state, then the number of instruments, then a count that is above
// zero while something is busy. The name is printed when the row fails.
struct PortCase {
    const char* name;
    PortMenuInput input;
    GreyedCommands greyed;
};

// The last count works across ports. An idle port with nothing busy greys just the stop, but once
// another port acquires, the import is greyed as well. With no instruments at all, expanding and
// collapsing are greyed too.
TEST(MenuRules, PortMenu) {
    const PortCase cases[] = {
        {"idle, instruments, nothing busy", {kIdle, 2, 0}, {kCmdStopRealTime}},
        {"configured", {kConfigured, 2, 0}, {kCmdStopRealTime}},
        {"no instrument anywhere", {kIdle, 0, 0}, {kCmdStopRealTime, kCmdExpandAll, kCmdCollapseAll}},
        {"acquiring",
         {kAcquiring, 2, 1},
         {kCmdModifyPort, kCmdDeletePort, kCmdRealTime, kCmdAddDevice, kCmdUpdateConfig, kCmdImportConfig}},
        {"connecting",
         {kConnecting, 2, 1},
         {kCmdModifyPort, kCmdDeletePort, kCmdRealTime, kCmdStopRealTime, kCmdAddDevice, kCmdImportConfig}},
        {"failed",
         {kFailed, 2, 1},
         {kCmdModifyPort, kCmdDeletePort, kCmdRealTime, kCmdStopRealTime, kCmdAddDevice, kCmdImportConfig}},
        {"idle while another port acquires", {kIdle, 3, 1}, {kCmdStopRealTime, kCmdImportConfig}},
    };
    // The whole result is compared, so a command greyed by mistake fails the row just as a missing
    // one does.
    for (const PortCase& c : cases) EXPECT_EQ(PortMenuGreyed(c.input), c.greyed) << c.name;
}

// The input says whether there is an instrument at the row and whether it is disabled, then gives
// its own state and its port's state. The two states can differ: an instrument may be merely
// configured while its port acquires others.
struct InstrumentCase {
    const char* name;
    InstrumentMenuInput input;
    GreyedCommands greyed;
};

TEST(MenuRules, InstrumentMenu) {
    // Built from the menu's own table, so a command added to that menu is at once expected to be
    // greyed on a row without an instrument.
    const GreyedCommands all(std::begin(kInstrumentMenu), std::end(kInstrumentMenu));
    const InstrumentCase cases[] = {
        {"no instrument at the row", {false, false, 0, kIdle}, all},
        {"idle", {true, false, kIdle, kIdle}, {kCmdRealTime, kCmdStopRealTime, kCmdDeviceInfo}},
        {"configured", {true, false, kConfigured, kConfigured}, {kCmdStopRealTime}},
        {"acquiring",
         {true, false, kAcquiring, kAcquiring},
         {kCmdUpdateConfig, kCmdRealTime, kCmdModifyDevice, kCmdDeleteDevice, kCmdTimeSync, kCmdUpload}},
        {"identifying",
         {true, false, kConnecting, kConnecting},
         {kCmdUpdateConfig, kCmdRealTime, kCmdModifyDevice, kCmdDeleteDevice, kCmdDeviceInfo, kCmdTimeSync,
          kCmdUpload}},
        {"disabled, configured",
         {true, true, kConfigured, kIdle},
         {kCmdUpdateConfig, kCmdRealTime, kCmdStopRealTime, kCmdTimeSync, kCmdUpload}},
        {"disabled, idle",
         {true, true, kIdle, kIdle},
         {kCmdUpdateConfig, kCmdRealTime, kCmdStopRealTime, kCmdTimeSync, kCmdUpload, kCmdDeviceInfo}},
        // Its port acquires other instruments: no update, clock, upload, and
        // the object is neither replaced nor removed under the port's threads.
        {"configured on an acquiring port",
         {true, false, kConfigured, kAcquiring},
         {kCmdStopRealTime, kCmdUpdateConfig, kCmdTimeSync, kCmdUpload, kCmdModifyDevice, kCmdDeleteDevice}},
        {"configured on a connecting port",
         {true, false, kConfigured, kConnecting},
         {kCmdStopRealTime, kCmdUpdateConfig, kCmdRealTime, kCmdTimeSync, kCmdUpload, kCmdModifyDevice,
          kCmdDeleteDevice}},
    };
    for (const InstrumentCase& c : cases) EXPECT_EQ(InstrumentMenuGreyed(c.input), c.greyed) << c.name;
}

}  // namespace
