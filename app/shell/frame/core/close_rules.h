#pragma once
// What closing the main frame or a document frame asks before it goes, and
// the hook through which the acquisition saves its data at every exit.
#include <functional>

namespace frame {

enum class CloseQuestion {
    None,       // close without asking
    StopAll,    // "stop every port, save?" (multi-device mode)
    StopSingle  // "stop the real-time link, save?" (single-device mode)
};

// The main frame: asks only while a port is busy.
CloseQuestion MainFrameCloseQuestion(bool multiDevice, int busyPorts);

enum class ChildClose {
    Close,               // not a live document's last view: just close
    ForgetLiveDocument,  // the instrument forgets its live document, then close
    AskStopSingle        // a running single-device acquisition: ask first
};

// A document frame. `ownsLiveDocument`: its document is an instrument's live
// document; `onlyView`: the frame shows that document's only view.
ChildClose ChildFrameClose(bool ownsLiveDocument, bool onlyView, bool multiDevice, int busyPorts);

// Runs at every end of the program, however it comes (the frame's close, a
// session end, a quit from elsewhere), so acquired data is never dropped
// silently: the acquisition installs a hook that saves whatever still
// acquires. Without one it does nothing.
void SetSaveBeforeExitHook(std::function<void()> hook);
void RunSaveBeforeExit();

}  // namespace frame
