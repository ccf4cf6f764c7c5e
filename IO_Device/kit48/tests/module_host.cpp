/*
 * Loads instrument modules by their exports and pairs a simulated instrument with an open link for
 * the tests. Module caches the entry points by model name, and NewConfig uses them to wrap a new
 * object in a pointer that releases it through the same module. SimulatedMeter configures its
 * slave, starts a server on it, then opens the link.
 */
#include "module_host.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <stdexcept>

#include "sim/models.h"
#include "sim_link.h"

namespace module48_test {

const LoadedModule& Module(const std::string& model) {
    static std::map<std::string, LoadedModule> loaded;
    // The handle is never closed, so the cached function pointers stay valid; a failed load caches
    // nothing and is tried again on the next call.
    const auto found = loaded.find(model);
    if (found != loaded.end()) return found->second;
    const std::string path = std::string(TAVERIC_BIN_DIR) + "/IO_Device/" + model + ".so";
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) throw std::runtime_error("cannot load " + path + ": " + dlerror());
    LoadedModule module;
    module.getAnalyzer = reinterpret_cast<qz_module::GetAnalyzerFn>(dlsym(handle, qz_module::kGetAnalyzerSymbol));
    module.getConfig = reinterpret_cast<qz_module::GetConfig48Fn>(dlsym(handle, qz_module::kGetConfigSymbol));
    module.releaseConfig =
        reinterpret_cast<qz_module::ReleaseConfig48Fn>(dlsym(handle, qz_module::kReleaseConfigSymbol));
    if (!module.getAnalyzer || !module.getConfig || !module.releaseConfig) {
        throw std::runtime_error(path + " lacks an export");
    }
    // Map nodes don't move, so references handed out earlier survive later inserts.
    return loaded.emplace(model, module).first->second;
}

ConfigPtr NewConfig(const std::string& model) {
    const LoadedModule& module = Module(model);
    IQZConfig48* object = nullptr;
    // EXPECT_EQ records a mismatch but carries on, hence the separate throw for null.
    EXPECT_EQ(module.getConfig(&object), &object);
    if (object == nullptr) throw std::runtime_error("GetConfig made no object");
    return ConfigPtr(object, Released{module.releaseConfig});
}

SimulatedMeter::SimulatedMeter(const std::string& model, Line line) {
    const sim::Model* found = sim::FindModel(model);
    if (found == nullptr) throw std::runtime_error("the simulator does not know " + model);
    found->configure(slave_);
    server_ = line == Line::kPty ? sim::Server::StartPty(slave_) : sim::Server::StartTcp(slave_);
    testing_support::OpenLinkTo(link_, *server_);
    link_.SetEquipIdentity(1, 0);
}

// Runs before the members are destroyed, so the server still exists while the link closes.
SimulatedMeter::~SimulatedMeter() { link_.CloseModbusR(); }

void SimulatedMeter::Inject(sim::Fault::Kind kind, int count) {
    sim::Fault fault;
    fault.kind = kind;
    fault.count = count;
    server_->Inject(fault);
    // A silent or broken instrument should not hold the test up for seconds.
    link_.SetReplyTimeout(200);
}

void UseFixedTimeZone() {
    // POSIX offsets count westward, so -8 means UTC+8.
    setenv("TZ", "CST-8", 1);
    tzset();
}

}  // namespace module48_test
