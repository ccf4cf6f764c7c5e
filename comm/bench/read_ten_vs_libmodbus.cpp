// One process of a timing made from outside: `reads` reads of 10 holding
// registers from a libmodbus slave, either by our link (its request layer, as
// every caller reads) or by libmodbus's own master, over Modbus RTU on a socat
// pty pair or Modbus TCP on 127.0.0.1. Both set up the same peer, so the time
// of one against the other is the time of their reads. Every reply is checked;
// a wrong one ends the process with status 1.
//
//   comm_read_ten_vs_libmodbus (ours|libmodbus) (rtu|tcp) READS
#include <modbus/modbus.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "modbus_r.h"
#include "peer_processes.h"
#include "request/register_reads.h"

namespace {

constexpr int kRegisters = 10;
constexpr int kBaud = 115200;

bool RightValues(const uint16_t* values) {
    for (int i = 0; i < kRegisters; ++i)
        if (values[i] != 0x0100 + i) return false;
    return true;
}

bool ReadByOurLink(bool rtu, const std::string& where, int port, int reads) {
    CModbusR::_tagCommParam param{};
    param.Addr = 1;
    param.Type = rtu ? 0 : 1;
    std::snprintf(param.COM, sizeof param.COM, "%s", where.c_str());
    param.Baudrate = kBaud;
    std::snprintf(param.StrIP, sizeof param.StrIP, "127.0.0.1");
    param.TCPPort = port;
    CModbusR link;
    if (link.OpenModbusR(&param) != CModbusR::kOpened) return false;
    for (int i = 0; i < reads; ++i) {
        uint8_t data[2 * kRegisters];
        if (request::ReadHolding(&link, 0, kRegisters, data, sizeof data) != sizeof data) return false;
        uint16_t values[kRegisters];
        for (int r = 0; r < kRegisters; ++r) values[r] = static_cast<uint16_t>(data[2 * r] << 8 | data[2 * r + 1]);
        if (!RightValues(values)) return false;
    }
    return true;
}

bool ReadByLibmodbus(bool rtu, const std::string& where, int port, int reads) {
    modbus_t* ctx = rtu ? modbus_new_rtu(where.c_str(), kBaud, 'N', 8, 1) : modbus_new_tcp("127.0.0.1", port);
    if (ctx == nullptr) return false;
    const std::unique_ptr<modbus_t, void (*)(modbus_t*)> owned(ctx, modbus_free);
    if (modbus_set_slave(ctx, 1) != 0 || modbus_connect(ctx) != 0) return false;
    bool right = true;
    for (int i = 0; i < reads && right; ++i) {
        uint16_t values[kRegisters];
        right = modbus_read_registers(ctx, 0, kRegisters, values) == kRegisters && RightValues(values);
    }
    modbus_close(ctx);
    return right;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string who = argc == 4 ? argv[1] : "", line = argc == 4 ? argv[2] : "";
    const int reads = argc == 4 ? std::atoi(argv[3]) : 0;
    if ((who != "ours" && who != "libmodbus") || (line != "rtu" && line != "tcp") || reads <= 0) {
        std::fprintf(stderr, "usage: %s (ours|libmodbus) (rtu|tcp) READS\n", argv[0]);
        return 2;
    }
    const bool rtu = line == "rtu";
    std::unique_ptr<SocatPtyPair> pair;
    std::unique_ptr<LibmodbusSlave> slave;
    if (rtu) {
        pair = std::make_unique<SocatPtyPair>();
        slave = std::make_unique<LibmodbusSlave>(pair->first());
    } else {
        slave = std::make_unique<LibmodbusSlave>();
    }
    for (int i = 0; i < kRegisters; ++i) slave->registers()[i] = static_cast<uint16_t>(0x0100 + i);
    const std::string where = rtu ? pair->second() : "";
    const bool right = who == "ours" ? ReadByOurLink(rtu, where, slave->port(), reads)
                                     : ReadByLibmodbus(rtu, where, slave->port(), reads);
    if (!right) std::fprintf(stderr, "%s: a read over %s failed or gave wrong values\n", who.c_str(), line.c_str());
    return right ? 0 : 1;
}
