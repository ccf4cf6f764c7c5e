/*
 * Puts real plug-ins, a simulated instrument and the data managers together so that tests can
 * produce genuine history files. InstalledFamilies copies the built libraries into the program
 * folder and loads the registry from which NewManager makes its managers. A SimulatedInstrument
 * supplies the link, and the identity read over it is what a manager needs to create its store.
 * The two history helpers then run the whole path, one by uploading recorded history, the other by
 * polling live data, and both end in SaveFile under DataPath.
 */
#include "family_bench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/folders.h"
#include "request/request.h"
#include "sim/models.h"
#include "sim_link.h"

namespace plotparse_test {
namespace fs = std::filesystem;

namespace {

constexpr const char* kModules[] = {"ZM44744", "H7MD724", "W54N74x", "Y8BS574", "K38J547"};

// Removing the old copy first matters because copy_file without options throws when the target
// exists. A failed removal is ignored here, but then surfaces as that exception.
void Install(const fs::path& from, const fs::path& to) {
    fs::create_directories(to.parent_path());
    std::error_code ignored;
    fs::remove(to, ignored);
    fs::copy_file(from, to);
}

}  // namespace

InstalledFamilies::InstalledFamilies() {
    const fs::path program = platform::ProgramFolder();
    const fs::path bin = TAVERIC_BIN_DIR;
    for (const char* family : {"Plotparse.so", "Tallyparse.so"}) {
        Install(bin / "Analyzer" / family, program / "Analyzer" / family);
    }
    for (const char* module : kModules) {
        Install(bin / "IO_Device" / (std::string(module) + ".so"),
                program / "IO_Device" / (std::string(module) + ".so"));
    }
    // Loading comes last, since the registry can only find plug-ins already copied into the
    // folder.
    registry_.LoadAnalyzerFolder((program / "Analyzer").string());
}

std::shared_ptr<acquisition::CDataManager> InstalledFamilies::NewManager() const {
    return std::make_shared<acquisition::CDataManager>(registry_);
}

SimulatedInstrument::SimulatedInstrument(const std::string& model, Line line, int recordInterval) {
    const sim::Model* found = sim::FindModel(model);
    if (!found) throw std::runtime_error("the simulator plays no " + model);
    found->configure(slave_);
    server_ = line == Line::kPty ? sim::Server::StartPty(slave_) : sim::Server::StartTcp(slave_);
    testing_support::OpenLinkTo(link_, *server_);
    link_.SetEquipIdentity(1, recordInterval);
}

// The link closes while the server still runs; the members then go in reverse order of
// declaration, server before slave.
SimulatedInstrument::~SimulatedInstrument() { link_.CloseModbusR(); }

std::string ReadIdentity(CModbusR& link) {
    const uint8_t frame[] = {request::FrameAddress(link), 0x41, 0x00, 0x00};
    uint8_t reply[256] = {};
    const int length = request::Request(&link, frame, sizeof frame, reply, sizeof reply,
                                        {.kind = request::ReplyRule::kAtLeast, .length = 4});
    if (length == 0) return {};
    const auto text = [&](int at, int count) {
        // Limits the text to the bytes received and to 31 characters: a stated length of 20 at
        // offset 3 in a 10-byte reply gives 7. A negative count becomes 0 before the cast to
        // size_t.
        count = std::min({count, length - at, 31});
        std::string identity(reinterpret_cast<const char*>(reply + at), static_cast<size_t>(std::max(count, 0)));
        return identity.substr(0, identity.find('\0'));
    };
    // Three forms: eight bare characters (ZM and K04 models), a length then
    // the text, or a zero, a length and the text.
    if ((reply[2] == 'Z' && reply[3] == 'M') || (length >= 5 && std::string(reply + 2, reply + 5) == "K04")) {
        // Tested before the length forms, because 'Z' would otherwise be read as a length of 90.
        return text(2, 8);
    }
    if (reply[2] == 0) return text(4, reply[3]);
    return text(3, reply[2]);
}

void UseFixedTimeZone() {
    // POSIX counts the offset westward, so -8 means eight hours ahead of UTC.
    setenv("TZ", "CST-8", 1);
    tzset();
}

std::string DataPath(const std::string& name) {
    const fs::path path = fs::path(platform::ApplicationDataFolder()) / "QVX" / "History" / name;
    fs::create_directories(path.parent_path());
    return path.string();
}

std::string UploadedHistoryFile(const InstalledFamilies& families, const std::string& model, int records,
                                int recordSeconds, const std::string& name) {
    SimulatedInstrument instrument(model, Line::kTcp);
    const std::string identity = ReadIdentity(instrument.link());
    const auto manager = families.NewManager();
    EXPECT_TRUE(manager->CreateTempStore(identity, acquisition::DataMode::Upload));
    IAnalyzer& analyzer = *manager->Analyzer();
    EXPECT_EQ(analyzer.GetHistoryFileCount(&instrument.link()), 1);
    uint32_t span[2] = {};
    EXPECT_EQ(analyzer.GetHistoryFileInfo(&instrument.link(), 0, span), 1);
    std::atomic<int> progress{0};
    std::atomic<int> cancel{0};
    EXPECT_EQ(analyzer.UploadHistoryFile(&instrument.link(), span[1], &progress, &cancel), 0);
    manager->AdoptAnalyzerConfig();
    // Both ends of the range count, hence records - 1: ten records of 60 s start 540 s before the
    // end.
    const uint64_t from = span[1] - uint64_t(recordSeconds) * uint64_t(records - 1);
    EXPECT_EQ(manager->UploadHistoryRange(&instrument.link(), span[1], 0, from, span[1], &progress, &cancel), 0);
    const std::string saved = DataPath(name);
    EXPECT_TRUE(manager->SaveFile(saved, 0, 0));
    return saved;
}

std::string AcquiredHistoryFile(const InstalledFamilies& families, const std::string& model, int records,
                                const std::string& name) {
    SimulatedInstrument instrument(model, Line::kTcp, 1);
    CModbusR& link = instrument.link();
    const std::string identity = ReadIdentity(link);
    const auto live = families.NewManager();
    if (!live->AttachDevice(identity, "CFG9-" + model, acquisition::DataMode::DeviceConfig)) return {};
    std::atomic<int> progress{0};
    std::atomic<int> cancel{0};
    if (live->Analyzer()->ReadDeviceConfig(&link, &progress, &cancel) != 0) return {};
    live->AdoptAnalyzerConfig();
    if (!live->CreateTempStore(identity, acquisition::DataMode::Live)) return {};
    // Zero FirstTime means nothing is recorded yet. Otherwise both ends count: times 1000 to 1009
    // at interval 1 give 10.
    const auto recorded = [&] {
        const _tagDevConfig& config = *live->Config();
        return config.FirstTime == 0 ? 0 : (config.LastTime - config.FirstTime) / config.RecordInterval + 1;
    };
    // Bounds the wait if the instrument stops delivering; the loop then ends and whatever was
    // recorded goes to SaveFile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (recorded() < static_cast<uint32_t>(records) && std::chrono::steady_clock::now() < deadline) {
        live->Analyzer()->FetchDeviceData(0, &link, 0);
        live->Analyzer()->RefreshLiveData();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    const std::string saved = DataPath(name);
    return live->SaveFile(saved, 0, 0) ? saved : std::string();
}

}  // namespace plotparse_test
