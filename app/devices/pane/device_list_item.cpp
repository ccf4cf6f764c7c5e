/*
 * Turns the mouse, tooltip and menu events of one port's block into commands. The port is looked
 * up by id at each event, and a port that has gone leaves nothing to act on. A chosen menu item
 * passes its command number to RunPortCommand or RunInstrumentCommand, which check the greying
 * once more and then act on the port, call a hook of the main window or open a dialog. Edits go
 * through DeviceEdits and end in Changed, which queues the new layout because that layout may
 * delete this very item.
 */
#include "devices/pane/device_list_item.h"

#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "acquisition/instrument.h"
#include "acquisition/port.h"
#include "acquisition/port_list.h"
#include "acquisition/port_list_loader.h"
#include "devices/core/device_edits.h"
#include "devices/core/device_texts.h"
#include "devices/core/pane_model.h"
#include "devices/dialogs/device_dialog.h"
#include "devices/dialogs/dialog_support.h"
#include "devices/dialogs/name_check.h"
#include "devices/dialogs/port_dialog.h"
#include "devices/pane/block_painter.h"
#include "devices/pane/device_list_pane.h"
#include "text/common_texts.h"
#include "text/resource_texts.h"
#include "text/user_prompt.h"

namespace devices {

using acquisition::CQZEquip;
using acquisition::CQZModule;
using namespace app_text;

namespace {

// The row menus' own wording of a command, else the main window's (without
// its shortcut).
QString MenuLabel(int command) {
    std::string text = app_text::MenuText(command, IDR_DEVICE_LIST_MENU);
    if (text.empty()) text = app_text::MenuText(command);
    // Menu texts carry their shortcut after a tab; only the part before it is kept.
    return QString::fromStdString(text).section('\t', 0, 0);
}

// Each action is named after its command number, so it can be found by it. The handler holds its
// own copy of `run`, because the function passed in is a temporary that is gone by the time the
// menu is shown. With the menu as context, the connection ends with the menu.
void AddItems(QMenu& menu, std::span<const int> commands, const GreyedCommands& greyed,
              const std::function<void(int)>& run) {
    for (int command : commands) {
        QAction* action = menu.addAction(MenuLabel(command));
        action->setObjectName(QString::number(command));
        action->setEnabled(!greyed.contains(command));
        QObject::connect(action, &QAction::triggered, &menu, [run, command] { run(command); });
    }
}

// The two states in which a port may be changed or deleted from here.
bool Idle(int state) { return state == acquisition::kStateIdle || state == acquisition::kStateConfigured; }

// Whether the pane can run a command that a hook of the main window does.
bool HookMissing(const PaneHooks& hooks, int command) {
    // Calling an empty std::function throws, so a command whose hook is not set has to be greyed
    // before it can run. Commands that need no hook fall to the default. The `changed` hook
    // belongs to no command and is tested where it is called.
    switch (command) {
        case kCmdRealTime: return !hooks.start;
        case kCmdAddPort: return !hooks.addPort;
        case kCmdAddDevice: return !hooks.addDevice;
        case kCmdImportConfig: return !hooks.importConfig;
        case kCmdExportConfig: return !hooks.exportConfig;
        case kCmdUpload: return !hooks.upload;
        case kCmdTimeSync: return !hooks.timeSync;
        case kCmdDeviceInfo: return !hooks.deviceInfo;
        default: return false;
    }
}

// Only adds to the set: what the menu rules have greyed stays greyed even when the hook is there.
void GreyMissingHooks(const PaneHooks& hooks, std::span<const int> commands, GreyedCommands& greyed) {
    for (int command : commands) {
        if (HookMissing(hooks, command)) greyed.insert(command);
    }
}

int BusyPorts(const acquisition::CModuleList& ports) { return ports.Counts().busy; }

}  // namespace

CDevListItem::CDevListItem(CDevListDlg& pane, int portId, QWidget* parent)
    : QWidget(parent), pane_(pane), portId_(portId) {
    setObjectName(QString("port%1").arg(portId));
    // Qt does not clear the background of an opaque widget before painting, so paintEvent has to
    // supply the pixels, also when the port has gone.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CQZModule* CDevListItem::Port() const { return pane_.Ports().FindPort(portId_); }

// Goes from the row to the instrument's id and from the id to the object. A negative row means the
// port row and a negative id means no instrument there; both give null.
CQZEquip* CDevListItem::InstrumentAt(int row) const {
    CQZModule* port = Port();
    if (port == nullptr || row < 0) return nullptr;
    const int id = port->GetChildIdAt(row);
    return id < 0 ? nullptr : port->FindDevice(id);
}

GreyedCommands CDevListItem::PortGreyed() const {
    const CQZModule* port = Port();
    // With the port gone, its whole menu is greyed.
    if (port == nullptr) return GreyedCommands(std::begin(kPortMenu), std::end(kPortMenu));
    // The rules see this port's state together with counts over the whole list, so what happens on
    // other ports can change this menu.
    GreyedCommands greyed = PortMenuGreyed({.portState = port->State(),
                                            .deviceCount = pane_.Ports().GetDeviceCount(),
                                            .busyPorts = BusyPorts(pane_.Ports())});
    GreyMissingHooks(pane_.Hooks(), kPortMenu, greyed);
    return greyed;
}

GreyedCommands CDevListItem::InstrumentGreyed(int row) const {
    const CQZModule* port = Port();
    const CQZEquip* instrument = InstrumentAt(row);
    // A missing instrument or port is passed as state 0; `exists` is what tells a missing
    // instrument from one whose state really is 0.
    GreyedCommands greyed = InstrumentMenuGreyed({.exists = instrument != nullptr,
                                                  .disabled = instrument != nullptr && instrument->Disabled(),
                                                  .state = instrument != nullptr ? instrument->State() : 0,
                                                  .portState = port != nullptr ? port->State() : 0});
    GreyMissingHooks(pane_.Hooks(), kInstrumentMenu, greyed);
    return greyed;
}

void CDevListItem::BuildPortMenu(QMenu& menu) {
    AddItems(menu, kPortMenu, PortGreyed(), [this](int command) { RunPortCommand(command); });
}

void CDevListItem::BuildInstrumentMenu(QMenu& menu, int row) {
    // The handler keeps the row, not the instrument, which is looked up again when the command
    // runs.
    AddItems(menu, kInstrumentMenu, InstrumentGreyed(row),
             [this, row](int command) { RunInstrumentCommand(command, row); });
}

void CDevListItem::RunPortCommand(int command) {
    CQZModule* port = Port();
    // The greying is worked out anew here, since the port's state may have changed while the menu
    // was open. It also keeps the hooks below from being called when they are not set.
    if (port == nullptr || PortGreyed().contains(command)) return;
    const PaneHooks& hooks = pane_.Hooks();
    switch (command) {
        case kCmdUpdateConfig: port->Connect(acquisition::kAllInstruments); break;
        case kCmdRealTime: hooks.start(port->Id(), acquisition::kAllInstruments); break;
        case kCmdStopRealTime: StopTarget(*port, acquisition::kAllInstruments); break;
        // Cases that return skip the repaint at the end. Expanding and collapsing lay the pane out
        // at once, and a layout that finds other ports deletes its items, so nothing of this item
        // may be used after them.
        case kCmdModifyPort: ModifyPort(*port); return;
        case kCmdDeletePort: DeletePort(*port); return;
        case kCmdAddPort: hooks.addPort(); return;
        case kCmdAddDevice: hooks.addDevice(port->Name()); return;
        case kCmdImportConfig: hooks.importConfig(); return;
        case kCmdExportConfig: hooks.exportConfig(); return;
        case kCmdExpandAll: pane_.SetAllPortsExpanded(1); return;
        case kCmdCollapseAll: pane_.SetAllPortsExpanded(0); return;
        default: return;
    }
    update();
}

void CDevListItem::RunInstrumentCommand(int command, int row) {
    CQZModule* port = Port();
    CQZEquip* instrument = InstrumentAt(row);
    if (port == nullptr || instrument == nullptr || InstrumentGreyed(row).contains(command)) return;
    const PaneHooks& hooks = pane_.Hooks();
    // Connect, start and stop take a target, which is either all instruments or one made from an
    // id; the information, time and upload hooks take the plain id.
    const int target = acquisition::TargetOf(instrument->Id());
    switch (command) {
        case kCmdUpdateConfig: port->Connect(target); break;
        case kCmdRealTime: hooks.start(port->Id(), target); break;
        case kCmdStopRealTime: StopTarget(*port, target); break;
        case kCmdModifyDevice: ModifyDevice(*port, *instrument); return;
        case kCmdDeleteDevice: DeleteDevice(*port, *instrument); return;
        case kCmdDeviceInfo: hooks.deviceInfo(port->Id(), instrument->Id()); break;
        case kCmdTimeSync: hooks.timeSync(port->Id(), instrument->Id()); break;
        case kCmdUpload: hooks.upload(port->Id(), instrument->Id()); break;
        default: return;
    }
    update();
}

// Yes and No both stop the target and differ only in the first argument of Stop, 1 or 0. Cancel
// leaves it running.
void CDevListItem::StopTarget(CQZModule& port, int target) {
    const app_text::PromptAnswer answer = app_text::UserPrompt().AskYesNoCancel(
        app_text::LoadString(IDS_STOP_SINGLE_SAVE), app_text::LoadString(app_text::IDS_NOTE));
    if (answer == app_text::PromptAnswer::Cancel) return;
    port.Stop(answer == app_text::PromptAnswer::Yes ? 1 : 0, target);
}

void CDevListItem::ModifyPort(CQZModule& port) {
    if (!Idle(port.State())) return;
    // The dialog works with a record filled from the port, so cancelling it leaves the port as it
    // was.
    device_db::PortRecord record{.id = port.Id(), .name = port.Name(), .param = port.Param()};
    CManModuleDlg dialog(port.Id(), record, pane_.Edits().Database(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The port is made again; this item may be gone when the pane lays out.
    if (pane_.Edits().ModifyPort(record) == DeviceEdits::Result::DatabaseFailed) {
        // Only a database failure is told to the user; other results pass without a message.
        TellDatabaseFailure(pane_.Edits().Database());
    }
    Changed();
}

void CDevListItem::DeletePort(CQZModule& port) {
    // The state is tested before the question is asked, so a busy port brings up no prompt.
    if (!Idle(port.State())) return;
    if (!app_text::UserPrompt().AskOkCancel(app_text::LoadString(IDS_ASK_DELETE_PORT),
                                            app_text::LoadString(app_text::IDS_NOTE))) {
        return;
    }
    if (pane_.Edits().DeletePort(port.Id()) == DeviceEdits::Result::DatabaseFailed) {
        TellDatabaseFailure(pane_.Edits().Database());
    }
    Changed();
}

void CDevListItem::ModifyDevice(CQZModule& port, CQZEquip& instrument) {
    // As with a port, the values are edited in a record, which reaches the database and the list
    // only through DeviceEdits once the dialog is accepted.
    device_db::EquipRecord record = acquisition::EquipRecordOf(instrument);
    CManEquipDlg dialog(instrument.Id(), port.Name(), &record, pane_.Edits().Database(), pane_.Ports(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (pane_.Edits().ModifyDevice(record) == DeviceEdits::Result::DatabaseFailed) {
        TellDatabaseFailure(pane_.Edits().Database());
    }
    Changed();
}

void CDevListItem::DeleteDevice(CQZModule& port, CQZEquip& instrument) {
    if (!app_text::UserPrompt().AskOkCancel(app_text::LoadString(IDS_ASK_DELETE_DEVICE),
                                            app_text::LoadString(app_text::IDS_NOTE))) {
        return;
    }
    if (pane_.Edits().DeleteDevice(port.Id(), instrument.Id()) == DeviceEdits::Result::DatabaseFailed) {
        TellDatabaseFailure(pane_.Edits().Database());
    }
    // Reached after a database failure too, so the pane is laid out from whatever the list then
    // holds.
    Changed();
}

void CDevListItem::Changed() {
    // The pane is taken into a local so that neither the queued call nor the lines below need this
    // item. The queued layout runs from the event loop, after the `changed` hook has been called
    // and the present handler has returned.
    CDevListDlg& pane = pane_;
    // After this the item may be deleted by the layout; nothing of it is used.
    QMetaObject::invokeMethod(
        &pane, [&pane] { pane.LayoutItems(); }, Qt::QueuedConnection);
    if (pane.Hooks().changed) pane.Hooks().changed();
}

bool CDevListItem::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const CQZModule* port = Port();
    // The text is measured with the item's current width, the same one paintEvent draws with.
    const QString text = port != nullptr ? CutRowText(*port, InstrumentRowAt(help->pos().y()), width()) : QString();
    if (text.isEmpty()) {
        // Takes away a tip still showing from another row when this one has nothing to tell.
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, this);
    }
    return true;
}

void CDevListItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (const CQZModule* port = Port()) {
        DrawPortBlock(painter, *port, width());
    } else {
        painter.fillRect(rect(), QColor::fromRgb(kPaneBackground));
    }
}

void CDevListItem::mouseReleaseEvent(QMouseEvent* event) {
    CQZModule* port = Port();
    if (port == nullptr) return;
    const int y = static_cast<int>(event->position().y());
    const int row = InstrumentRowAt(y);
    if (event->button() == Qt::LeftButton && row < 0) {
        // The flag lives on the port, so it outlasts this item. A double click on the port row
        // brings two releases and so leaves the block as it was.
        port->_bExpanded = port->_bExpanded != 0 ? 0 : 1;
        // Queued because a layout may rebuild the items, and this one is still inside its own
        // event handler.
        QMetaObject::invokeMethod(
            &pane_, [pane = &pane_] { pane->LayoutItems(); }, Qt::QueuedConnection);
        return;
    }
    if (event->button() != Qt::RightButton) return;
    QMenu menu(this);
    if (row < 0) {
        BuildPortMenu(menu);
    } else {
        BuildInstrumentMenu(menu, row);
    }
    // Opened through the pane, so that its menuHook sees the menus of the blocks as well.
    pane_.OpenMenu(menu, event->globalPosition().toPoint());
}

void CDevListItem::mouseDoubleClickEvent(QMouseEvent* event) {
    // On the port row the row number is negative, InstrumentAt gives null and nothing opens. A
    // live document opens only while the instrument is acquiring.
    CQZEquip* instrument = InstrumentAt(InstrumentRowAt(static_cast<int>(event->position().y())));
    if (instrument != nullptr && instrument->State() == acquisition::kStateAcquiring) instrument->OpenLiveDocument();
}

}  // namespace devices
