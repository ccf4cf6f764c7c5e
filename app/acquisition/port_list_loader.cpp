#include "acquisition/port_list_loader.h"

#include <memory>

#include "acquisition/instrument.h"
#include "acquisition/port.h"
#include "acquisition/port_list.h"

namespace acquisition {

std::vector<SkippedRow> LoadPortList(CModuleList& list, EngineHost& host, const device_db::DeviceList& devices) {
    std::vector<SkippedRow> skipped;
    list.ClearPorts();
    for (const device_db::PortEntry& entry : devices.ports) {
        const device_db::PortRecord& row = entry.port;
        CQZModule* port = list.AddPort(std::make_unique<CQZModule>(host, row.id, row.name, 0, row.param));
        if (port == nullptr) {
            skipped.push_back({SkippedRow::Table::Ports, row.id, row.name});
            continue;
        }
        for (const device_db::EquipRecord& equip : entry.equips) {
            const _tagEquipParam settings{.Addr = equip.addr,
                                          .BreakType = equip.breakType,
                                          .ReadInt = equip.readInt,
                                          .Status = equip.status,
                                          .ReadFrq = equip.readFrq,
                                          .BKClr = static_cast<int>(equip.bkClr)};
            if (!port->AddDevice(std::make_unique<CQZEquip>(host, equip.id, equip.name, row.id, settings))) {
                skipped.push_back({SkippedRow::Table::Instruments, equip.id, equip.name});
            }
        }
    }
    return skipped;
}

}  // namespace acquisition
