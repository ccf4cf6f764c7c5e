#pragma once
// When a program-wide command is enabled and when it shows a check mark: one
// pure function of the program's state, so the menus, the toolbar and the
// tests read the same rules.
#include <string>

namespace frame {

// What the rules look at.
struct ProgramState {
    bool multiDevice = false;  // the mode of this run
    int storedMode = 0;        // [Function] MultiMode as stored now (0 or 1)
    int busyPorts = 0;         // ports neither idle (0) nor configured (2)
    int acquiringPorts = 0;    // ports in state 3
    int portCount = 0;
    int deviceCount = 0;             // instruments on all ports
    bool deviceListVisible = false;  // the dock pane is shown
    bool historyFileActive = false;  // the active window shows a history file
    bool historyFileMerges = false;  // and its analyzer splices files
};

struct CommandState {
    bool enabled = true;
    bool checked = false;
    bool operator==(const CommandState&) const = default;
};

// The most instruments the device list takes.
inline constexpr int kMaxDevices = 10000;

// The rule of a command by itself; a command without a rule is enabled.
CommandState CommandRule(int commandId, const ProgramState& state);

}  // namespace frame
