#include "acquisition/port_list_loader.h"

#include <cstring>
#include <memory>

#include "acquisition/instrument.h"
#include "acquisition/port.h"
#include "acquisition/port_list.h"

namespace acquisition {
namespace {

// Copies a text with its terminator into a fixed field; false when it does not fit.
template <size_t N>
bool CopyField(char (&field)[N], const std::string& text) {
    if (text.size() >= N || text.find('\0') != std::string::npos) return false;
    std::memcpy(field, text.c_str(), text.size() + 1);
    return true;
}

// The link record of a row; the name of the column that does not fit, if any.
std::string FillParam(const PortRecord& row, CModbusR::_tagCommParam& param) {
    param = {};
    param.CommSleep = row.commSleep;
    param.Type = row.type;
    param.Baudrate = row.baudrate;
    param.Parity = row.parity;
    param.TCPMode = row.tcpMode;
    param.TCPPort = row.tcpPort;
    if (!CopyField(param.COM, row.serial)) return "Serial";
    if (!CopyField(param.StrIP, row.ip)) return "StrIP";
    if (!CopyField(param.StrDomain, row.domain)) return "StrDomain";
    return {};
}

}  // namespace

std::vector<SkippedRow> LoadPortList(CModuleList& list, EngineHost& host, const std::vector<PortRecord>& ports,
                                     const std::vector<InstrumentRecord>& instruments) {
    std::vector<SkippedRow> skipped;
    list.ClearPorts();
    for (const PortRecord& row : ports) {
        CModbusR::_tagCommParam param{};
        const std::string column = FillParam(row, param);
        if (!column.empty()) {
            skipped.push_back({SkippedRow::Table::Ports, row.id, row.name, column});
            continue;
        }
        if (!list.AddPort(std::make_unique<CQZModule>(host, row.id, row.name, 0, param))) {
            skipped.push_back({SkippedRow::Table::Ports, row.id, row.name, "duplicate id"});
        }
    }
    for (const InstrumentRecord& row : instruments) {
        CQZModule* port = list.FindPort(row.portId);
        if (port == nullptr) continue;
        const _tagEquipParam settings{.Addr = row.address,
                                      .BreakType = row.breakType,
                                      .ReadInt = row.recordInterval,
                                      .Status = row.status,
                                      .ReadFrq = row.period,
                                      .BKClr = static_cast<int>(row.colour)};
        if (!port->AddDevice(std::make_unique<CQZEquip>(host, row.id, row.name, row.portId, settings))) {
            skipped.push_back({SkippedRow::Table::Instruments, row.id, row.name, "duplicate id"});
        }
    }
    return skipped;
}

}  // namespace acquisition
