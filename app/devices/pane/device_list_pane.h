#pragma once
// The device list of multi-device mode: every port of the global port list as
// a block (a port row and, when expanded, one row per instrument) with the
// states, status texts and connect progress of the ports and instruments; the
// menus of the pane, a port and an instrument; scrolling by bar and wheel.
//
// A block keeps the id of its port, not the port: it finds the port in the
// list whenever it draws or acts, and the pane makes its blocks again whenever
// the list's ports differ from them, so nothing points at a port that has gone.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QScrollBar;

namespace acquisition {
class CModuleList;
class CQZModule;
class CQZEquip;
}  // namespace acquisition

namespace devices {

class DeviceEdits;
class CDevListItem;

// What the pane asks of the main window. A missing hook greys its command.
struct PaneHooks {
    std::function<void()> addPort;
    std::function<void(const std::string& portName)> addDevice;
    std::function<void()> importConfig;
    std::function<void()> exportConfig;
    // The start of a port's instruments (target kAllInstruments) or of one
    // (TargetOf its id), as every start goes: the save folders checked, the
    // open-files limit kept, what did not start told.
    std::function<void(int portId, int target)> start;
    std::function<void(int portId, int deviceId)> upload;
    std::function<void(int portId, int deviceId)> timeSync;
    std::function<void(int portId, int deviceId)> deviceInfo;
    // A port or an instrument of the list was added, changed or removed.
    std::function<void()> changed;
};

// The menu of the pane's empty space holds the actions added to the pane (the
// main window's own device-list commands, whose rules it keeps).
class CDevListDlg : public QWidget {
    Q_OBJECT
public:
    CDevListDlg(acquisition::CModuleList& ports, DeviceEdits& edits, PaneHooks hooks, QWidget* parent = nullptr);

    // One block per port of the list, in ascending id.
    void RebuildItems();
    // Places the blocks under the scroll offset and sets the scroll bar; makes
    // the blocks again first when the list's ports have changed.
    void LayoutItems();
    // Every port expanded (1) or collapsed (0), then laid out.
    void SetAllPortsExpanded(int expanded);

    int ScrollOffset() const { return offset_; }
    const std::vector<CDevListItem*>& Items() const { return items_; }
    acquisition::CModuleList& Ports() { return ports_; }
    DeviceEdits& Edits() { return edits_; }
    const PaneHooks& Hooks() const { return hooks_; }

    // A menu the pane opens, for whoever watches (tests answer it).
    std::function<void(QMenu&)> menuHook;
    // Shows a menu at the point; the hook sees it instead when one is set.
    void OpenMenu(QMenu& menu, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Scrolled(int position);
    bool ItemsMatchPorts() const;

    acquisition::CModuleList& ports_;
    DeviceEdits& edits_;
    PaneHooks hooks_;
    std::vector<CDevListItem*> items_;
    QScrollBar* scrollBar_ = nullptr;
    QWidget* viewport_ = nullptr;
    int offset_ = 0;
};

}  // namespace devices
