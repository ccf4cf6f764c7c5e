/*
 * Decides from its arguments alone what a close must ask, and holds one process-wide save hook; a
 * later hook replaces the earlier one.
 */
#include "shell/frame/core/close_rules.h"

namespace frame {
namespace {
std::function<void()> saveBeforeExit;
}

CloseQuestion MainFrameCloseQuestion(bool multiDevice, int busyPorts) {
    if (busyPorts <= 0) return CloseQuestion::None;
    return multiDevice ? CloseQuestion::StopAll : CloseQuestion::StopSingle;
}

ChildClose ChildFrameClose(bool ownsLiveDocument, bool onlyView, bool multiDevice, int busyPorts) {
    // While another view still shows the live document, closing this one leaves the instrument's
    // tie alone.
    if (!ownsLiveDocument || !onlyView) return ChildClose::Close;
    if (multiDevice || busyPorts == 0) return ChildClose::ForgetLiveDocument;
    return ChildClose::AskStopSingle;
}

void SetSaveBeforeExitHook(std::function<void()> hook) { saveBeforeExit = std::move(hook); }

void RunSaveBeforeExit() {
    if (saveBeforeExit) saveBeforeExit();
}

}  // namespace frame
