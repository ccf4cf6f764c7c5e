#pragma once
// The device commands of the main window in multi-device mode: the
// communication settings, adding a port or an instrument, expanding and
// collapsing the device list, and the device list itself.
#include <QObject>
#include <memory>
#include <string>

#include "acquisition/device_db/device_database.h"
#include "devices/core/device_edits.h"
#include "devices/pane/device_list_pane.h"

namespace devices {

class DeviceCommands {
public:
    // `window` parents the dialogs.
    DeviceCommands(acquisition::CModuleList& ports, acquisition::EngineHost& host, const std::string& databasePath,
                   QWidget* window);

    // The device list, made once; the hooks the pane needs of the main window
    // (adding is filled in here).
    CDevListDlg* MakePane(PaneHooks hooks, QWidget* parent);
    CDevListDlg* Pane() const { return pane_; }

    // The communication settings with all fields editable (the settings command).
    void OnCommSettings();
    // A new port from the link defaults; OK inserts it and keeps its link as the defaults.
    void OnAddPort();
    // A new instrument on the named port (empty: the first one) from the
    // instrument defaults; OK inserts it and keeps its settings as the defaults.
    void AddDevice(const std::string& portName);
    void SetAllPortsExpanded(int expanded);

    DeviceEdits& Edits() { return edits_; }

private:
    void Refresh();

    acquisition::CModuleList& ports_;
    device_db::CDeviceDatabase database_;
    DeviceEdits edits_;
    QWidget* window_;
    CDevListDlg* pane_ = nullptr;
};

}  // namespace devices
