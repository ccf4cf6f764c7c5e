/*
 * Runs the device commands of the main window: each add command fills a record from the saved
 * defaults, lets a dialog edit it, and passes it to the shared DeviceEdits object. Only after that
 * succeeds are the entered settings saved as the next defaults and the pane laid out again. A
 * cancelled dialog or a failed insert returns earlier, leaving the defaults as they were. The pane
 * is optional, so the commands also work before it is made.
 */
#include "devices/device_commands.h"

#include "acquisition/port_list.h"
#include "devices/core/device_texts.h"
#include "devices/core/reply_wait.h"
#include "devices/dialogs/comm_settings_dialog.h"
#include "devices/dialogs/device_dialog.h"
#include "devices/dialogs/dialog_support.h"
#include "devices/dialogs/name_check.h"
#include "devices/dialogs/port_dialog.h"
#include "settings/config_settings.h"

namespace devices {

// edits_ keeps a reference to database_, so database_ must stay declared before it in the class.
DeviceCommands::DeviceCommands(acquisition::CModuleList& ports, acquisition::EngineHost& host,
                               const std::string& databasePath, QWidget* window)
    : ports_(ports), database_(databasePath), edits_(database_, ports, host), window_(window) {}

CDevListDlg* DeviceCommands::MakePane(PaneHooks hooks, QWidget* parent) {
    // A later call returns the existing pane and ignores its hooks and parent.
    if (pane_ != nullptr) return pane_;
    // These hooks capture this, so the object must outlive any use of them by the pane. They
    // overwrite whatever the caller put there.
    hooks.addPort = [this] { OnAddPort(); };
    hooks.addDevice = [this](const std::string& portName) { AddDevice(portName); };
    pane_ = new CDevListDlg(ports_, edits_, std::move(hooks), parent);
    return pane_;
}

void DeviceCommands::OnCommSettings() {
    CComSetDlg dialog(0, window_);
    dialog.exec();
}

void DeviceCommands::OnAddPort() {
    device_db::PortRecord record{.id = 0, .name = "UnName", .param = LinkDefaults()};
    CManModuleDlg dialog(0, record, database_, window_);
    if (dialog.exec() != QDialog::Accepted) return;
    if (edits_.AddPort(record) != DeviceEdits::Result::Done) {
        TellDatabaseFailure(database_);
        return;
    }
    CModbusR::SetCommParam(&record.param);
    Refresh();
}

void DeviceCommands::AddDevice(const std::string& portName) {
    const _tagEquipParam defaults = LoadEquipParam();
    device_db::EquipRecord record{.id = 0,
                                  .name = {},
                                  .portId = 0,
                                  .addr = defaults.Addr,
                                  .readInt = defaults.ReadInt,
                                  .readFrq = defaults.ReadFrq,
                                  .breakType = defaults.BreakType,
                                  .status = defaults.Status,
                                  .bkClr = static_cast<uint32_t>(defaults.BKClr)};
    CManEquipDlg dialog(0, portName, &record, database_, ports_, window_);
    if (dialog.exec() != QDialog::Accepted) return;
    switch (edits_.AddDevice(record)) {
        case DeviceEdits::Result::Done: break;
        // The port chosen in the dialog has no object in the list; this gets its own message
        // because the database has no error to report.
        case DeviceEdits::Result::NoSuchPort: Tell(StringText(IDS_PORT_NOT_CREATED)); return;
        default: TellDatabaseFailure(database_); return;
    }
    SaveEquipParam({.Addr = record.addr,
                    .BreakType = record.breakType,
                    .ReadInt = record.readInt,
                    .Status = record.status,
                    .ReadFrq = record.readFrq,
                    .BKClr = static_cast<int>(record.bkClr)});
    Refresh();
}

void DeviceCommands::SetAllPortsExpanded(int expanded) {
    if (pane_ != nullptr) {
        pane_->SetAllPortsExpanded(expanded);
    } else {
        // Without a pane the flag is set on the ports directly, so a pane made later can find it
        // there.
        ports_.ForEachPort([expanded](acquisition::CQZModule& port) { port._bExpanded = expanded; });
    }
}

void DeviceCommands::Refresh() {
    if (pane_ != nullptr) pane_->LayoutItems();
}

}  // namespace devices
