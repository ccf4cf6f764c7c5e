#include "acquisition/port_list.h"

#include "acquisition/history_saving.h"

namespace acquisition {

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

int CModuleList::StopAll(int id, int saveKind) {
    if (id != -1) {
        CQZModule* port = FindPort(id);
        if (port == nullptr) return 0;
        port->Stop(saveKind, kAllInstruments);
        return 1;
    }
    ForEachPort([saveKind](CQZModule& port) {
        if (port.State() == kStateAcquiring) port.Stop(saveKind, kAllInstruments);
    });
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
    RemoveChild(id);
    return 0;
}

void CModuleList::ClearPorts() {
    ForEachPort([](CQZModule& port) { port.Stop(kSaveNone, kAllInstruments); });
    RemoveAllChildren();
}

int CModuleList::GetDeviceCount() const {
    int count = 0;
    ForEachPort([&count](const CQZModule& port) { count += port.DeviceCount(); });
    return count;
}

PortCounts CModuleList::Counts() const {
    PortCounts counts;
    ForEachPort([&counts](const CQZModule& port) {
        const int state = port.State();
        if (state != kStateIdle && state != kStateConfigured) ++counts.busy;
        if (state == kStateAcquiring) ++counts.acquiring;
        ++counts.ports;
        counts.devices += port.DeviceCount();
    });
    return counts;
}

void CModuleList::SaveAcquiringDevices(int saveKind) {
    ForEachPort([saveKind](CQZModule& port) { port.SaveAcquiringDevices(saveKind); });
}

void CModuleList::ShutDown() { ClearPorts(); }

}  // namespace acquisition
