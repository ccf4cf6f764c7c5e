#pragma once
// What the module tests share: a module loaded only through its three exports
// (dlopen by absolute path from the build's bin/IO_Device/), and the simulator
// serving the model's personality with a Wirelink link to it.
#include <memory>
#include <string>

#include "modbus_r.h"
#include "module_export_types.h"
#include "sim/server.h"
#include "sim/slave.h"

namespace module48_test {

struct LoadedModule {
    qz_module::GetAnalyzerFn getAnalyzer = nullptr;
    qz_module::GetConfig48Fn getConfig = nullptr;
    qz_module::ReleaseConfig48Fn releaseConfig = nullptr;
};

// The module of that model; loaded once per process and kept.
const LoadedModule& Module(const std::string& model);

struct Released {
    qz_module::ReleaseConfig48Fn release;
    void operator()(IQZConfig48* object) const { release(object); }
};
using ConfigPtr = std::unique_ptr<IQZConfig48, Released>;

// A new object of the model's module (never null: the test fails otherwise).
ConfigPtr NewConfig(const std::string& model);

enum class Line { kPty, kTcp };

// The simulator playing `model` on a pseudo-terminal or on 127.0.0.1, and an
// open link to it with the identity address 1.
class SimulatedMeter {
public:
    SimulatedMeter(const std::string& model, Line line);
    ~SimulatedMeter();

    sim::Slave& slave() { return slave_; }
    sim::Server& server() { return *server_; }
    CModbusR& link() { return link_; }

    // Faults for the next `count` replies.
    void Inject(sim::Fault::Kind kind, int count = 100);

private:
    sim::Slave slave_{1};
    std::unique_ptr<sim::Server> server_;
    CModbusR link_;
};

// Test processes run in the time zone UTC+8 without daylight saving.
void UseFixedTimeZone();

}  // namespace module48_test
