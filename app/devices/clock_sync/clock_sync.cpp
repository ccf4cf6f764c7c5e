#include "devices/clock_sync/clock_sync.h"

#include <memory>

#include "acquisition/acquisition_texts.h"
#include "acquisition/data_manager.h"
#include "acquisition/identity.h"
#include "acquisition/instrument.h"
#include "acquisition/link_failure.h"
#include "devices/upload/device_tool_texts.h"
#include "devices/upload/offered_ports.h"
#include "modbus_r.h"

namespace devices {
namespace {

using acquisition::CQZEquip;
using acquisition::CQZModule;

enum class SetResult { Set, NoIdentity, NoAnalyzer, Failed };

// One instrument over an open link.
SetResult SetClock(CModbusR& link, const CQZEquip& instrument, const acquisition::CAnalyzerRegistry& registry) {
    link.SetEquipIdentity(instrument.Address(), instrument.RecordInterval());
    const std::string identity = acquisition::ReadIdentity(&link);
    if (identity.empty()) return SetResult::NoIdentity;
    acquisition::CDataManager data(registry);
    if (!data.CreateTempStore(identity, acquisition::DataMode::ClockSync)) return SetResult::NoAnalyzer;
    return data.SyncDeviceTime(&link) != 0 ? SetResult::Set : SetResult::Failed;
}

class Counter {
public:
    Counter(int total, const ClockSyncProgress& progress) : total_(total), progress_(progress) {}
    void Next() {
        if (progress_) progress_(done_, total_);
    }
    void Count(bool set, int instruments = 1) {
        succeeded_ += set ? instruments : 0;
        done_ += instruments;
    }
    ClockSyncOutcome Summary() const { return {0, succeeded_, done_, ToolText(IDS_CLOCK_SUMMARY, succeeded_, done_)}; }

private:
    const int total_;
    const ClockSyncProgress& progress_;
    int done_ = 0;
    int succeeded_ = 0;
};

// Every instrument of the port, each a success or a failure.
void SyncPort(const CQZModule& port, Counter& counter, const acquisition::CAnalyzerRegistry& registry,
              std::string* openFailure) {
    CModbusR link(&port.Param());
    const int opened = IsPortOffered(port) ? link.OpenModbusR() : CModbusR::kAlreadyOpen;
    if (opened != CModbusR::kOpened) {
        if (openFailure) *openFailure = acquisition::LinkOpenFailureText(link, opened);
        counter.Count(false, port.DeviceCount());
        return;
    }
    port.ForEachDevice([&](const CQZEquip& instrument) {
        counter.Next();
        counter.Count(SetClock(link, instrument, registry) == SetResult::Set);
    });
    link.CloseModbusR();
}

ClockSyncOutcome SyncOne(const CQZModule& port, int instrumentId, const acquisition::CAnalyzerRegistry& registry) {
    const CQZEquip* instrument = port.FindDevice(instrumentId);
    if (!instrument || !IsPortOffered(port)) return {};
    CModbusR link(&port.Param());
    if (const int opened = link.OpenModbusR(); opened != CModbusR::kOpened) {
        return {0, 0, 1, acquisition::LinkOpenFailureText(link, opened)};
    }
    const SetResult set = SetClock(link, *instrument, registry);
    link.CloseModbusR();
    switch (set) {
        case SetResult::Set: return {1, 1, 1, ToolText(IDS_CLOCK_SET)};
        case SetResult::NoIdentity: return {0, 0, 1, ToolText(IDS_IDENTITY_FAILED)};
        case SetResult::NoAnalyzer: return {0, 0, 1, ToolText(IDS_NO_ANALYZER)};
        case SetResult::Failed: break;
    }
    return {0, 0, 1, ToolText(IDS_CLOCK_FAILED)};
}

}  // namespace

ClockSyncOutcome SyncDeviceClocks(const acquisition::CModuleList& ports, int portId, int instrumentId,
                                  const ClockSyncProgress& progress, const acquisition::CAnalyzerRegistry& registry) {
    if (portId < 0 || instrumentId < 0) return {};
    if (portId == 0) {
        Counter counter(ports.GetDeviceCount(), progress);
        ports.ForEachPort([&](const CQZModule& port) { SyncPort(port, counter, registry, nullptr); });
        return counter.Summary();
    }
    const CQZModule* port = ports.FindPort(portId);
    if (!port) return {};
    if (instrumentId > 0) return SyncOne(*port, instrumentId, registry);
    Counter counter(port->DeviceCount(), progress);
    std::string openFailure;
    SyncPort(*port, counter, registry, &openFailure);
    if (!openFailure.empty()) return {0, 0, 0, openFailure};
    return counter.Summary();
}

}  // namespace devices
