#pragma once
// A small host for the tests: loads a module from the build's bin/IO_Device/
// by absolute path and reaches it only through its three exports, as an
// analyzer does; serves a simulated instrument over a pseudo-terminal or
// loopback TCP and opens the real link to it.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "modbus_r.h"
#include "module_export_types.h"
#include "sim/server.h"
#include "sim/slave.h"

namespace module_host {

class LoadedModule {
public:
    explicit LoadedModule(const std::string& model);  // throws std::runtime_error
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    qz_module::GetAnalyzerFn getAnalyzer = nullptr;
    qz_module::GetConfigFn getConfig = nullptr;
    qz_module::ReleaseConfigFn releaseConfig = nullptr;

private:
    void* handle_ = nullptr;
};

// One object of a loaded module, released through the module when it goes.
class ModuleObject {
public:
    explicit ModuleObject(LoadedModule& module);
    ~ModuleObject();
    ModuleObject(const ModuleObject&) = delete;
    ModuleObject& operator=(const ModuleObject&) = delete;
    IQZConfig* operator->() const { return object_; }
    IQZConfig* get() const { return object_; }

private:
    LoadedModule& module_;
    IQZConfig* object_ = nullptr;
};

enum class Line { kSerial, kTcp };
std::string LineName(Line line);

// A simulated instrument with a personality and our link to it.
struct SimBench {
    SimBench(Line line, void (*configure)(sim::Slave&), int address = 1, int recordInterval = 60);
    sim::Slave slave;
    std::unique_ptr<sim::Server> server;
    CModbusR link;
};

// Makes every later reply of the bench's instrument carry the fault, then polls
// with the substitute kind until a poll fails, for at most `within`. On a busy
// machine a reply to an earlier request can arrive late and answer one poll
// after the fault is in place; the poll after it fails. False if none failed.
bool PollUntilItFails(SimBench& bench, IQZConfig* object, sim::Fault fault, unsigned kind,
                      std::chrono::milliseconds within = std::chrono::seconds(30));

// Writes [LanguageSet] Language into Language.ini of the test's program folder.
void SetLanguage(const std::string& language);

// A copy of the object's configuration image.
inline std::vector<uint8_t> ImageOf(IQZConfig* object) {
    uint8_t* image = nullptr;
    const int size = object->GetConfigImage(&image);
    return std::vector<uint8_t>(image, image + (size > 0 ? size : 0));
}

}  // namespace module_host
