/*
 * Holds the ports as children and passes connect, start, stop, save and delete commands to the one
 * with the given id, or to every port. A deletion stops the port, takes it out of the children and
 * hands it to Discard, which destroys it at once or parks it in stopping_ while its connect thread
 * still works. The list's timer empties stopping_ through DeleteStoppedPorts. ShutDown uses the
 * same deletion, then clears what is parked and so waits for the threads left.
 */
#include "acquisition/port_list.h"

#include "acquisition/history_saving.h"
#include "acquisition/instrument.h"

namespace acquisition {
namespace {

// How often the list looks whether a deleted port has stopped.
constexpr int kStoppedPortsTimer = 1;
constexpr unsigned kStoppedPortsPeriodMs = 100;

}  // namespace

CModuleList::CModuleList(TimerService& timers) : IModule(timers, 0) {}

CModuleList::~CModuleList() { ShutDown(); }

int CModuleList::ConnectOrStartAll(int id) {
    if (id != -1) {
        CQZModule* port = FindPort(id);
        return port ? port->Connect(kAllInstruments) : 1;
    }
    ForEachPort([](CQZModule& port) { port.Start(kAllInstruments); });
    return 1;
}

int CModuleList::StopAll(int id, int saveKind, std::vector<SaveOutcome>* outcomes) {
    if (id != -1) {
        CQZModule* port = FindPort(id);
        if (port == nullptr) return 0;
        port->Stop(saveKind, kAllInstruments, outcomes);
        return 1;
    }
    std::vector<CQZModule*> acquiring;
    // Ports that merely connect are passed over here, whereas the branch for a single id stops its
    // port in any state.
    ForEachPort([&](CQZModule& port) {
        if (port.State() == kStateAcquiring) acquiring.push_back(&port);
    });
    // The ports write their files at once, behind one progress.
    CQZModule::StopPorts(acquiring, saveKind, kAllInstruments, outcomes);
    return 1;
}

CQZModule* CModuleList::AddPort(std::unique_ptr<CQZModule> port) {
    return static_cast<CQZModule*>(AddChild(std::move(port)));
}

int CModuleList::DeletePort(int id) {
    if (id == -1) {
        ClearPorts();
        return 0;
    }
    CQZModule* port = FindPort(id);
    if (port == nullptr) return 2;
    port->Stop(kSaveNone, kAllInstruments);
    // The port leaves the children before it is destroyed or parked, so its id is free for AddPort
    // even while its thread still ends.
    Discard(std::unique_ptr<CQZModule>(static_cast<CQZModule*>(TakeChild(id).release())));
    return 0;
}

void CModuleList::ClearPorts() {
    // The ids are gathered first because DeletePort takes entries out of the container that
    // ForEachPort walks.
    std::vector<int> ids;
    ForEachPort([&ids](CQZModule& port) { ids.push_back(port.Id()); });
    for (int id : ids) DeletePort(id);
}

void CModuleList::Discard(std::unique_ptr<CQZModule> port) {
    // Returning destroys the port here, as the parameter owns it.
    if (!port->Connecting()) return;
    stopping_.push_back(std::move(port));
    if (!TimerRunning(kStoppedPortsTimer)) SetTimer(kStoppedPortsTimer, kStoppedPortsPeriodMs);
}

void CModuleList::DeleteStoppedPorts() {
    // A port whose connect thread has ended is joined at once.
    std::erase_if(stopping_, [](const std::unique_ptr<CQZModule>& port) { return !port->Connecting(); });
    if (stopping_.empty()) KillTimer(kStoppedPortsTimer);
}

void CModuleList::OnTimer(int logicalId) {
    if (logicalId == kStoppedPortsTimer) DeleteStoppedPorts();
}

int CModuleList::GetDeviceCount() const {
    int count = 0;
    ForEachPort([&count](const CQZModule& port) { count += port.DeviceCount(); });
    return count;
}

bool CModuleList::StopUnderWay() const {
    bool underWay = false;
    ForEachPort([&underWay](const CQZModule& port) { underWay = underWay || port.StopUnderWay(); });
    return underWay;
}

PortCounts CModuleList::Counts() const {
    PortCounts counts;
    ForEachPort([&counts](const CQZModule& port) {
        const int state = port.State();
        // An acquiring port counts as busy too: one port idle, one connecting and one acquiring
        // give busy 2, acquiring 1, ports 3.
        if (state != kStateIdle && state != kStateConfigured) ++counts.busy;
        if (state == kStateAcquiring) ++counts.acquiring;
        ++counts.ports;
        counts.devices += port.DeviceCount();
    });
    return counts;
}

void CModuleList::SaveAcquiringDevices(int saveKind) {
    // Read once for every port: a minute's backups of many ports are asked
    // for on the window thread.
    _tagSaveParam param{};
    LoadSaveParam(&param);
    ForEachPort([saveKind, &param](CQZModule& port) { port.SaveAcquiringDevices(saveKind, param); });
}

bool CModuleList::SaveAgainIn(int portId, int instrumentId, const SaveOutcome& failed, const std::string& folder) {
    CQZModule* port = FindPort(portId);
    const CQZEquip* instrument = port ? port->FindDevice(instrumentId) : nullptr;
    // A missing port has already made the instrument null, so this test covers both before the
    // port is used.
    if (instrument == nullptr || folder.empty()) return false;
    return port->SaveDeviceTo(instrumentId, failed.kind, instrument->PathInFolder(folder, failed.path)) != 0;
}

void CModuleList::ShutDown() {
    // ClearPorts may park ports and start the timer, so the parked ones are cleared after it and
    // the timer is ended last.
    ClearPorts();
    stopping_.clear();
    KillTimer(kStoppedPortsTimer);
}

}  // namespace acquisition
