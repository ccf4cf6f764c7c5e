// Reads against the simulated instrument over a pseudo-terminal, with the reply
// paced at the line's baud rate (the request arrives at once). Each is reported
// beside the wire time of its reply (10 bits a byte), the part the simulator
// paces; the aim is to stay within that + 10 ms.
//
// ReadTenRegisters: one function-3 read of 10 registers.
// VendorRead: a 160-byte read with vendor function 0x64 (the form of function
// 3, as the configuration uploads read their blocks), once with its length
// stated by the caller and once left to end at a silence on the line.
#include <benchmark/benchmark.h>

#include <vector>

#include "modbus_r.h"
#include "sim/server.h"
#include "sim/slave.h"
#include "sim_link.h"

namespace {

constexpr int kVendorDataBytes = 160;

double WireMs(int bytes, int baud) { return bytes * 10 * 1000.0 / baud; }

// Sends `request` and reads its reply once per iteration; a reply that does
// not come whole skips the benchmark.
void Run(benchmark::State& state, sim::Slave& slave, int baud, const std::vector<uint8_t>& request,
         CModbusR::ReplyLength rule, int frameBytes) {
    auto server = sim::Server::StartPty(slave);
    server->SetPacingBaud(baud);
    const CModbusR::_tagCommParam param = testing_support::LinkParamFor(*server, 1, baud);
    CModbusR link;
    if (link.OpenModbusR(&param) != 0) {
        state.SkipWithError("cannot open the simulator's pty");
        return;
    }
    std::vector<uint8_t> reply(512);
    for (auto _ : state) {
        link.WriteComm(request.data(), static_cast<int>(request.size()));
        if (link.ReadComm(reply.data(), static_cast<int>(reply.size()), rule) != frameBytes) {
            state.SkipWithError("no reply");
            return;
        }
    }
    state.counters["wire_ms"] = WireMs(frameBytes + 2, baud);
}

void ReadTenRegisters(benchmark::State& state) {
    sim::Slave slave;
    Run(state, slave, static_cast<int>(state.range(0)), {0x01, 0x03, 0x00, 0x00, 0x00, 0x0A},
        CModbusR::ReplyLength::ByFunction(), 3 + 20);
}

void VendorRead(benchmark::State& state) {
    sim::Slave slave;
    slave.setHandler(0x64, [](sim::Slave&, const sim::Bytes&) {
        sim::Bytes pdu = {0x64, kVendorDataBytes};
        pdu.resize(2 + kVendorDataBytes, 0x5A);
        return std::optional<sim::Bytes>(pdu);
    });
    const bool stated = state.range(1) != 0;
    Run(state, slave, static_cast<int>(state.range(0)), {0x01, 0x64, 0x00, 0x00, 0x00, kVendorDataBytes / 2},
        stated ? CModbusR::ReplyLength::CountAt(2, 3) : CModbusR::ReplyLength::Unknown(), 3 + kVendorDataBytes);
}

}  // namespace

BENCHMARK(ReadTenRegisters)->ArgName("baud")->Arg(9600)->Arg(115200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(VendorRead)
    ->ArgNames({"baud", "stated"})
    ->Args({9600, 0})
    ->Args({9600, 1})
    ->Args({115200, 0})
    ->Args({115200, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
