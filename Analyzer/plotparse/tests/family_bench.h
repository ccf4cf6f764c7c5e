#pragma once
// What the family-analyzer tests share: the plug-ins and every instrument
// module installed in the test's program folder and loaded by a registry, as
// the program finds them; a simulated instrument on a pseudo-terminal or on
// 127.0.0.1 with our link to it; the identity request of the acquisition.
#include <memory>
#include <string>

#include "acquisition/analyzer_registry.h"
#include "acquisition/data_manager.h"
#include "modbus_r.h"
#include "sim/server.h"
#include "sim/slave.h"

namespace plotparse_test {

// Plotparse.so and Tallyparse.so in ProgramFolder()/Analyzer/, the modules in
// ProgramFolder()/IO_Device/, and a registry that loaded the Analyzer folder.
class InstalledFamilies {
public:
    InstalledFamilies();
    const acquisition::CAnalyzerRegistry& registry() const { return registry_; }
    // A new data manager over this registry.
    std::shared_ptr<acquisition::CDataManager> NewManager() const;

private:
    acquisition::CAnalyzerRegistry registry_;
};

enum class Line { kPty, kTcp };

// The simulator playing `model`, with an open link (device address 1, the
// given record interval as the link's identity).
class SimulatedInstrument {
public:
    SimulatedInstrument(const std::string& model, Line line, int recordInterval = 1);
    ~SimulatedInstrument();

    sim::Slave& slave() { return slave_; }
    CModbusR& link() { return link_; }

private:
    sim::Slave slave_{1};
    std::unique_ptr<sim::Server> server_;
    CModbusR link_;
};

// The identity an instrument answers to the vendor request [address, 0x41, 0,
// 0], read as the acquisition reads it; empty when there is none.
std::string ReadIdentity(CModbusR& link);

// Test processes run in the time zone UTC+8 without daylight saving.
void UseFixedTimeZone();

// The path of a new file in the test's application-data folder.
std::string DataPath(const std::string& name);

// The last `records` records (one every `recordSeconds`) of the history of the
// simulated `model`, uploaded over TCP through its family analyzer and saved
// as DataPath(name); the path.
std::string UploadedHistoryFile(const InstalledFamilies& families, const std::string& model, int records,
                                int recordSeconds, const std::string& name);

// Live records (at least `records`, one a second) of the simulated `model`,
// acquired over TCP through its family analyzer as the program acquires
// them, and saved as DataPath(name); the path, empty when it failed.
std::string AcquiredHistoryFile(const InstalledFamilies& families, const std::string& model, int records,
                                const std::string& name);

}  // namespace plotparse_test
