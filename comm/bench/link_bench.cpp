// One 10-register read against the simulated instrument over a pseudo-terminal,
// with the reply paced at the line's baud rate. Reported beside the wire time
// of the two frames (8 bytes out, 25 back, 10 bits a byte); the aim is to stay
// within wire time + 10 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "modbus_r.h"
#include "sim/server.h"
#include "sim/slave.h"
#include "sim_link.h"

static void ReadTenRegisters(benchmark::State& state) {
    const int baud = static_cast<int>(state.range(0));
    sim::Slave slave;
    auto server = sim::Server::StartPty(slave);
    server->SetPacingBaud(baud);
    const CModbusR::_tagCommParam param = testing_support::LinkParamFor(*server, 1, baud);
    CModbusR link;
    if (link.OpenModbusR(&param) != 0) {
        state.SkipWithError("cannot open the simulator's pty");
        return;
    }
    const uint8_t request[] = {0x01, 0x03, 0x00, 0x00, 0x00, 0x0A};
    std::vector<uint8_t> reply(256);
    for (auto _ : state) {
        link.WriteComm(request, sizeof request);
        if (link.ReadComm(reply.data(), int(reply.size())) != 23) {
            state.SkipWithError("no reply");
            return;
        }
    }
    state.counters["wire_ms"] = (8 + 25) * 10 * 1000.0 / baud;
}
BENCHMARK(ReadTenRegisters)->Arg(9600)->Arg(115200)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
