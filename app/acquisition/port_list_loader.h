#pragma once
// Builds the global port list from the rows of the device database: one port
// per port row (never starting on its own), its instruments from the
// instrument rows that name it, each instrument configured when its saved
// configuration exists. Texts go into the link record's fixed fields only
// when they fit; a row that does not fit is reported and left out, never cut
// (a cut serial port name or host name would reach another device).
#include <cstdint>
#include <string>
#include <vector>

namespace acquisition {

class CModuleList;
class EngineHost;

struct PortRecord {
    int id = 0;
    std::string name;
    int commSleep = 0;
    int type = 0;  // 0 serial, 1 Ethernet
    std::string serial;
    int baudrate = 0;
    int parity = 0;
    int tcpMode = 0;
    std::string ip;
    std::string domain;
    int tcpPort = 0;
};

struct InstrumentRecord {
    int id = 0;
    std::string name;
    int portId = 0;
    int address = 0;
    int recordInterval = 0;
    int period = 0;
    int breakType = 0;
    int status = 0;
    uint32_t colour = 0;
};

// A row that was left out, and why.
struct SkippedRow {
    enum class Table { Ports, Instruments } table;
    int id;
    std::string name;
    std::string reason;  // the column that does not fit, or "duplicate id"
};

// Empties the list, then fills it from the rows, ports and instruments in
// ascending id order whatever order the rows come in. Instrument rows whose
// port is not in the list are ignored.
std::vector<SkippedRow> LoadPortList(CModuleList& list, EngineHost& host, const std::vector<PortRecord>& ports,
                                     const std::vector<InstrumentRecord>& instruments);

}  // namespace acquisition
