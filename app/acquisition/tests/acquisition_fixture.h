#pragma once
// What the acquisition tests share: the fake analyzer Alpha loaded from the
// test's Analyzer folder (model K04T771, history files ".dat", saved
// configurations "CFG<port>-<id>.dat"), simulated instruments that tell the
// identity "K04T7710" and serve a counter that rises by one with every live
// poll they answer, and the records the fake analyzer saved.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "acquisition/analyzer_registry.h"
#include "modbus_r.h"
#include "plugin_folder.h"
#include "settings/config_settings.h"
#include "sim/server.h"
#include "sim/slave.h"
#include "test_host.h"

namespace acquisition_test {

inline constexpr const char* kIdentity = "K04T7710";

// A generic simulated instrument with the identity request and a live
// register that counts its polls (function 4, register 0).
class CountingInstrument {
public:
    // Its live values are base + 1, base + 2, ...
    explicit CountingInstrument(uint8_t address, int base = 0);
    sim::Slave& slave() { return slave_; }
    // Values served so far (from base + 1 in order).
    int Served() const { return served_.load(); }
    // Answers no request while silent, as an instrument that lost power.
    void SetSilent(bool silent);

private:
    sim::Slave slave_;
    const uint8_t address_;
    const int base_;
    std::atomic<int> served_{0};
};

// One record of a history file the fake analyzer wrote.
struct SavedRecord {
    int64_t time;
    double value;
};
// The records of such a file; empty when it is none.
std::vector<SavedRecord> ReadSavedRecords(const std::string& path);

// Instrument settings: address, record interval 1 s, `periodMs`, enabled.
_tagEquipParam Settings(int address, int periodMs = 100);

// The link record of a simulator's place, with a reply wait that a loaded
// machine keeps (a reply given up on would be a value served but not saved).
CModbusR::_tagCommParam ParamFor(const sim::Server& server);

class AcquisitionTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Writes [SaveParam] of Config.ini.
    static void SetSaveParam(const std::string& savePath, int autoFlag, int autoTime);
    // The save settings as Config.ini holds them now.
    static _tagSaveParam SavedParam();
    // The files below a folder (recursively), relative to it, in name order.
    static std::vector<std::string> FilesBelow(const std::string& folder);

    AnalyzerFolder folder;
    acquisition::CAnalyzerRegistry registry;
    FakeAnalyzerControl* alpha = nullptr;
    std::string productFolder;  // with a trailing '/'
};

}  // namespace acquisition_test
