/*
 * Carries additions, changes and deletions of ports and instruments into both the database and the
 * live port list. The database is written first, and when it refuses, the list is left as it was.
 * Changes and deletions pass through IdlePort() beforehand, which turns away a missing or busy
 * port. A changed port or instrument is replaced by a new object built from its record, so
 * pointers to the old one do not survive the edit.
 */
#include "devices/core/device_edits.h"

#include <memory>
#include <vector>

#include "acquisition/instrument.h"
#include "acquisition/port.h"
#include "acquisition/port_list.h"
#include "acquisition/port_list_loader.h"
#include "analyzer_interface.h"
#include "settings/settings_write.h"

namespace devices {

using acquisition::CQZEquip;
using acquisition::CQZModule;
using Result = DeviceEdits::Result;

namespace {

// The state alone does not decide: a port that is still connecting counts as busy even when its
// state is idle or configured.
bool Idle(const CQZModule& port) {
    const int state = port.State();
    return (state == acquisition::kStateIdle || state == acquisition::kStateConfigured) && !port.Connecting();
}

// A rebuilt instrument takes its record interval into the configuration it
// adopted, as a changed instrument keeps its configuration.
void ApplyRecordInterval(CQZEquip& instrument) {
    // Without data there is no configuration to change. The settings are applied only if
    // EditConfig reports success.
    const auto& data = instrument.Data();
    if (!data) return;
    const auto interval = static_cast<uint32_t>(instrument.RecordInterval());
    if (!data->EditConfig([interval](_tagDevConfig& config) { config.RecordInterval = interval; })) return;
    const acquisition::FileFault fault = data->ApplySettings();
    if (fault.Faulted()) app_settings::TellIfNotWritten({fault.path, fault.error});
}

}  // namespace

DeviceEdits::DeviceEdits(device_db::CDeviceDatabase& database, acquisition::CModuleList& list,
                         acquisition::EngineHost& host)
    : database_(database), list_(list), host_(host) {}

// Sets refusal only when it returns null, so callers start it at Done and return it unchanged on
// failure.
CQZModule* DeviceEdits::IdlePort(int32_t portId, Result& refusal) const {
    CQZModule* port = list_.FindPort(portId);
    if (port == nullptr) {
        refusal = Result::NoSuchPort;
        return nullptr;
    }
    if (!Idle(*port)) {
        refusal = Result::PortBusy;
        return nullptr;
    }
    return port;
}

Result DeviceEdits::AddPort(device_db::PortRecord& port) {
    const int32_t id = database_.InsertPort(port);
    if (id == 0) return Result::DatabaseFailed;
    // The id from the database goes into the caller's record before loading, so the live port is
    // built with it; 0 means the insert failed.
    port.id = id;
    std::vector<acquisition::SkippedRow> skipped;
    acquisition::LoadPort(list_, host_, {.port = port, .equips = {}}, skipped);
    return Result::Done;
}

// The port must exist but need not be idle, unlike for the other instrument edits.
Result DeviceEdits::AddDevice(device_db::EquipRecord& equip) {
    CQZModule* port = list_.FindPort(equip.portId);
    if (port == nullptr) return Result::NoSuchPort;
    const int32_t id = database_.InsertEquip(equip);
    if (id == 0) return Result::DatabaseFailed;
    equip.id = id;
    port->AddDevice(std::make_unique<CQZEquip>(host_, id, equip.name, equip.portId, acquisition::EquipSettings(equip)));
    return Result::Done;
}

Result DeviceEdits::ModifyPort(const device_db::PortRecord& record) {
    Result refusal = Result::Done;
    CQZModule* port = IdlePort(record.id, refusal);
    if (port == nullptr) return refusal;
    if (!database_.UpdatePort(record)) return Result::DatabaseFailed;
    // The link was made from the old record; the port is made again so that
    // its link follows the new one.
    device_db::PortEntry entry{.port = record, .equips = {}};
    // The instruments are copied into records while the old port still exists, because the rebuilt
    // port gets its instruments from this entry alone.
    port->ForEachDevice(
        [&entry](const CQZEquip& instrument) { entry.equips.push_back(acquisition::EquipRecordOf(instrument)); });
    // The expanded flag is not in the entry, so it is carried over by hand, and read before
    // DeletePort makes the pointer unusable.
    const int expanded = port->_bExpanded;
    list_.DeletePort(record.id);
    std::vector<acquisition::SkippedRow> skipped;
    acquisition::LoadPort(list_, host_, entry, skipped);
    if (CQZModule* rebuilt = list_.FindPort(record.id)) rebuilt->_bExpanded = expanded;
    return Result::Done;
}

Result DeviceEdits::DeletePort(int32_t portId) {
    Result refusal = Result::Done;
    if (IdlePort(portId, refusal) == nullptr) return refusal;
    if (!database_.DeletePort(portId)) return Result::DatabaseFailed;
    list_.DeletePort(portId);
    return Result::Done;
}

// The instrument is looked up only on the port named in the record, so a record naming another
// port yields NoSuchDevice rather than a move.
Result DeviceEdits::ModifyDevice(const device_db::EquipRecord& equip) {
    Result refusal = Result::Done;
    CQZModule* port = IdlePort(equip.portId, refusal);
    if (port == nullptr) return refusal;
    if (port->FindDevice(equip.id) == nullptr) return Result::NoSuchDevice;
    if (!database_.UpdateEquip(equip)) return Result::DatabaseFailed;
    port->RemoveDevice(equip.id);
    auto instrument =
        std::make_unique<CQZEquip>(host_, equip.id, equip.name, equip.portId, acquisition::EquipSettings(equip));
    // Taken before the move empties the unique_ptr, and used only if the port accepted the
    // instrument.
    CQZEquip* added = instrument.get();
    if (port->AddDevice(std::move(instrument))) ApplyRecordInterval(*added);
    return Result::Done;
}

Result DeviceEdits::DeleteDevice(int32_t portId, int32_t deviceId) {
    Result refusal = Result::Done;
    CQZModule* port = IdlePort(portId, refusal);
    if (port == nullptr) return refusal;
    CQZEquip* instrument = port->FindDevice(deviceId);
    if (instrument == nullptr) return Result::NoSuchDevice;
    if (!database_.DeleteEquip(deviceId)) return Result::DatabaseFailed;
    // Runs after the database has agreed, so a failed delete keeps the files, and before
    // RemoveDevice, while the instrument is still there to be called.
    instrument->DeleteConfigFiles();
    port->RemoveDevice(deviceId);
    return Result::Done;
}

}  // namespace devices
