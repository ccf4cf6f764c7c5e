// The enable and check rules of the program-wide commands, as one table.
#include <gtest/gtest.h>

#include "shell/frame/core/command_ids.h"
#include "shell/frame/core/command_rules.h"

namespace frame {
namespace {

// The table relies on the defaults of ProgramState meaning single-device mode with nothing busy,
// no port and no instrument.
ProgramState Single() { return {}; }
// Sets the running mode and the stored mode together, as after a normal start in multi-device
// mode. The rules read them separately: the row "multi mode stored, run single" changes storedMode
// alone and still expects the check mark on the multi-mode command.
ProgramState Multi() {
    ProgramState s;
    s.multiDevice = true;
    s.storedMode = 1;
    return s;
}
// Takes the state by value, so a change made for one row cannot leak into another.
template <class F>
ProgramState With(ProgramState s, F change) {
    change(s);
    return s;
}

// The two values of expected read as enabled, then checked: the shown device list gives {true,
// true}, the hidden one {true, false}.
struct Case {
    const char* what;
    int command;
    ProgramState state;
    CommandState expected;
};

// Rows come in pairs that differ in one fact, so a failure points at the condition that broke. For
// the instrument limit, 9999 still allows one more and 10000 does not, which makes 10000 the
// largest total.
TEST(CommandRules, TableOfStates) {
    const auto busy = [](ProgramState& s) { s.busyPorts = 1; };
    // An acquiring port also counts as busy, so both counters rise. The busy state above leaves
    // acquiringPorts at zero, and that difference alone decides whether the stop command is
    // enabled.
    const auto acquiring = [](ProgramState& s) { s.busyPorts = 1, s.acquiringPorts = 1; };
    const auto onePort = [](ProgramState& s) { s.portCount = 1; };
    const Case cases[] = {
        {"real time, single, busy", kCmdRealTime, With(Single(), busy), {true, false}},
        {"real time, multi, idle", kCmdRealTime, Multi(), {true, false}},
        {"real time, multi, busy", kCmdRealTime, With(Multi(), busy), {false, false}},
        {"stop, nothing acquires", kCmdStopRealTime, Single(), {false, false}},
        {"stop, acquiring", kCmdStopRealTime, With(Single(), acquiring), {true, false}},
        {"stop, busy but not acquiring", kCmdStopRealTime, With(Single(), busy), {false, false}},
        {"overall display, acquiring", kCmdViewAll, With(Multi(), acquiring), {true, false}},
        {"overall display, idle", kCmdViewAll, Multi(), {false, false}},
        {"upload, single idle", kCmdUpload, Single(), {true, false}},
        {"upload, single busy", kCmdUpload, With(Single(), busy), {false, false}},
        {"upload, multi", kCmdUpload, Multi(), {false, false}},
        {"time sync, single idle", kCmdTimeSync, Single(), {true, false}},
        {"time sync, multi", kCmdTimeSync, Multi(), {false, false}},
        {"device list, single", kCmdDeviceList, Single(), {false, false}},
        {"device list, multi hidden", kCmdDeviceList, Multi(), {true, false}},
        {"device list, multi shown",
         kCmdDeviceList,
         With(Multi(), [](ProgramState& s) { s.deviceListVisible = true; }),
         {true, true}},
        {"add port, single", kCmdAddPort, Single(), {false, false}},
        {"add port, multi", kCmdAddPort, Multi(), {true, false}},
        {"add device, multi without port", kCmdAddDevice, Multi(), {false, false}},
        {"add device, multi with port", kCmdAddDevice, With(Multi(), onePort), {true, false}},
        {"add device, 9999 instruments",
         kCmdAddDevice,
         With(Multi(), [](ProgramState& s) { s.portCount = 3, s.deviceCount = 9999; }),
         {true, false}},
        {"add device, 10000 instruments",
         kCmdAddDevice,
         With(Multi(), [](ProgramState& s) { s.portCount = 3, s.deviceCount = 10000; }),
         {false, false}},
        {"add device, single with port", kCmdAddDevice, With(Single(), onePort), {false, false}},
        {"expand, no instrument", kCmdExpandAll, Multi(), {false, false}},
        {"collapse, instruments",
         kCmdCollapseAll,
         With(Multi(), [](ProgramState& s) { s.deviceCount = 2; }),
         {true, false}},
        {"import, idle", kCmdImportConfig, Multi(), {true, false}},
        {"import, busy", kCmdImportConfig, With(Multi(), busy), {false, false}},
        {"single mode, stored single", kCmdSingleMode, Single(), {true, true}},
        {"single mode, stored multi", kCmdSingleMode, Multi(), {true, false}},
        {"multi mode, stored multi", kCmdMultiMode, Multi(), {true, true}},
        {"multi mode stored, run single",
         kCmdMultiMode,
         With(Single(), [](ProgramState& s) { s.storedMode = 1; }),
         {true, true}},
        {"open has no rule", kCmdOpen, With(Multi(), busy), {true, false}},
        {"about has no rule", kCmdAbout, Single(), {true, false}},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all wrong rows, each by
    // its text.
    for (const Case& c : cases) {
        EXPECT_EQ(CommandRule(c.command, c.state), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace frame
