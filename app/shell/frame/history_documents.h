#pragma once
// History documents inside the main frame: a file opened through the
// "Taveric" template, the live document of an instrument acquired in
// single-device mode, each a tabbed view in a child frame of the MDI area; the
// view's hooks to the frame's status panes, messages and active window.
#include <functional>
#include <string>

class CTavericView;
class CTavericDoc;

namespace acquisition {
class CQZEquip;
}

namespace frame {

class CMainFrame;

// What a live frame's close asks of the acquisition.
struct LiveCloseHooks {
    std::function<bool()> multiDevice;
    std::function<int()> busyPorts;
    std::function<void(int saveKind)> stopSinglePort;
};

// Points the views' hooks at the frame.
void InstallViewHooks(CMainFrame& frame);

// Opens the file in a new child frame; false (the document said why) when it
// does not open.
bool OpenHistoryDocument(CMainFrame& frame, const std::string& path, const LiveCloseHooks& hooks);

// A live document for the instrument, shown in a new child frame.
CTavericDoc* OpenLiveHistoryDocument(CMainFrame& frame, acquisition::CQZEquip& instrument, const LiveCloseHooks& hooks);
// Closes every frame of the live document without asking.
void CloseLiveHistoryDocument(CMainFrame& frame, CTavericDoc* document);

// The view of the active child frame; null when none is a history view.
CTavericView* ActiveHistoryView(const CMainFrame& frame);

}  // namespace frame
