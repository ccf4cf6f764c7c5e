/*
 * Gives the tests a host's view of a module: the shared library is loaded, its three exports are
 * looked up, and objects are made and released through them. A bench pairs a simulated instrument
 * with a link opened to it, and polls can be driven until an injected fault is seen. Setup
 * failures in loading, object creation or the language file throw std::runtime_error.
 */
#include "module_host.h"

#include <dlfcn.h>

#include <cstdio>
#include <limits>
#include <stdexcept>

#include "platform/folders.h"
#include "platform/profile.h"
#include "sim_link.h"

namespace module_host {

LoadedModule::LoadedModule(const std::string& model) {
    const std::string path = std::string(TAVERIC_BIN_DIR) + "/IO_Device/" + model + ".so";
    // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a test. RTLD_LOCAL
    // keeps modules that export the same names from binding to each other.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) throw std::runtime_error("cannot load " + path + ": " + dlerror());
    getAnalyzer = reinterpret_cast<qz_module::GetAnalyzerFn>(dlsym(handle_, qz_module::kGetAnalyzerSymbol));
    getConfig = reinterpret_cast<qz_module::GetConfigFn>(dlsym(handle_, qz_module::kGetConfigSymbol));
    releaseConfig = reinterpret_cast<qz_module::ReleaseConfigFn>(dlsym(handle_, qz_module::kReleaseConfigSymbol));
    if (getAnalyzer == nullptr || getConfig == nullptr || releaseConfig == nullptr)
        throw std::runtime_error(path + " lacks an export");
}

LoadedModule::~LoadedModule() {
    // Unloaded only when every object is gone, as a host does.
    if (handle_ != nullptr && releaseConfig(nullptr) == 0) dlclose(handle_);
}

ModuleObject::ModuleObject(LoadedModule& module) : module_(module) {
    module_.getConfig(&object_);
    if (object_ == nullptr) throw std::runtime_error("GetConfig made no object");
}

// Calls through the module reference, so the object must be destroyed before its LoadedModule.
ModuleObject::~ModuleObject() { module_.releaseConfig(object_); }

std::string LineName(Line line) { return line == Line::kSerial ? "Pty" : "Tcp"; }

SimBench::SimBench(Line line, void (*configure)(sim::Slave&), int address, int recordInterval)
    : slave(static_cast<uint8_t>(address)) {
    // The personality is in place before the server starts, so the first request already meets it.
    configure(slave);
    server = line == Line::kSerial ? sim::Server::StartPty(slave) : sim::Server::StartTcp(slave);
    testing_support::OpenLinkTo(link, *server, address);
    link.SetEquipIdentity(address, recordInterval);
    // Long enough for every reply, short enough that a missing one is not waited for long.
    link.SetReplyTimeout(1000);
}

bool PollUntilItFails(SimBench& bench, IQZConfig* object, sim::Fault fault, unsigned kind,
                      std::chrono::milliseconds within) {
    // The largest count keeps the fault from running out while polls continue.
    fault.count = std::numeric_limits<int>::max();
    bench.server->Inject(fault);
    const auto deadline = std::chrono::steady_clock::now() + within;
    // Polls at least once, even when `within` is zero.
    do {
        if (object->ReadLiveValues(&bench.link, kind) == 0) return true;
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

void SetLanguage(const std::string& language) {
    const std::string file = platform::JoinPath(platform::ProgramFolder(), "Language.ini");
    if (!platform::ProfileWriteString(file, "LanguageSet", "Language", language))
        throw std::runtime_error("cannot write " + file);
}

}  // namespace module_host
