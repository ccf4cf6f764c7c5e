/*
 * Turns rows of the device database into ports and instruments of the port list, and an instrument
 * back into a row. LoadPortList empties the list and runs LoadPort for each port entry, which adds
 * the port, then its instruments, and notes in `skipped` what the list refused. EquipSettings and
 * EquipRecordOf map the same settings in opposite directions, so a change to one needs its
 * counterpart in the other.
 */
#include "acquisition/port_list_loader.h"

#include <memory>

#include "acquisition/instrument.h"
#include "acquisition/port.h"
#include "acquisition/port_list.h"

namespace acquisition {

_tagEquipParam EquipSettings(const device_db::EquipRecord& equip) {
    return {.Addr = equip.addr,
            .BreakType = equip.breakType,
            .ReadInt = equip.readInt,
            .Status = equip.status,
            .ReadFrq = equip.readFrq,
            .BKClr = static_cast<int>(equip.bkClr)};
}

device_db::EquipRecord EquipRecordOf(const CQZEquip& instrument) {
    return {.id = instrument.Id(),
            .name = instrument.Name(),
            .portId = instrument.PortId(),
            .addr = instrument.Address(),
            .readInt = instrument.RecordInterval(),
            .readFrq = instrument.AcquisitionPeriod(),
            .breakType = instrument.BreakType(),
            .status = instrument.StatusSetting(),
            .bkClr = static_cast<uint32_t>(instrument.Colour())};
}

void LoadPort(CModuleList& list, EngineHost& host, const device_db::PortEntry& entry,
              std::vector<SkippedRow>& skipped) {
    const device_db::PortRecord& row = entry.port;
    // The 0 means no auto start, which also lets AddDevice mark instruments configured from their
    // saved configurations.
    CQZModule* port = list.AddPort(std::make_unique<CQZModule>(host, row.id, row.name, 0, row.param));
    if (port == nullptr) {
        // The instruments of a refused port are not added either, and only the port's row is
        // reported.
        skipped.push_back({SkippedRow::Table::Ports, row.id, row.name});
        return;
    }
    for (const device_db::EquipRecord& equip : entry.equips) {
        if (!port->AddDevice(std::make_unique<CQZEquip>(host, equip.id, equip.name, row.id, EquipSettings(equip)))) {
            skipped.push_back({SkippedRow::Table::Instruments, equip.id, equip.name});
        }
    }
}

std::vector<SkippedRow> LoadPortList(CModuleList& list, EngineHost& host, const device_db::DeviceList& devices) {
    std::vector<SkippedRow> skipped;
    list.ClearPorts();
    for (const device_db::PortEntry& entry : devices.ports) LoadPort(list, host, entry, skipped);
    return skipped;
}

}  // namespace acquisition
