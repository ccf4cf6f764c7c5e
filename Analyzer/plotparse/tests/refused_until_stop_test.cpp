// Records the system refuses to write until the acquisition stops (a disk
// that stays full, descriptors that stay spent), and an instrument that never
// answers: whatever was refused, and for however long, the file saved at the
// stop covers the whole acquisition up to the stop, with breaks in every slot
// that could not be written, and never a value that was not measured, and
// the stop tells what was refused. First through the analyzer alone, then as
// the program acquires and stops. A start under a limit too short for every
// line starts only the lines whose records can be written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "acquisition/acquisition_control.h"
#include "acquisition/acquisition_texts.h"
#include "acquisition/data_folders.h"
#include "acquisition/descriptor_budget.h"
#include "acquisition/instrument.h"
#include "acquisition/port.h"
#include "acquisition/port_list.h"
#include "descriptor_limit.h"
#include "family_bench.h"
#include "file_size_limit.h"
#include "line_port.h"
#include "platform/open_files.h"
#include "settings/config_settings.h"
#include "sim/line.h"
#include "sim_link.h"
#include "test_host.h"
#include "text/resource_texts.h"

namespace plotparse_test {
namespace {

namespace fs = std::filesystem;
using acquisition::DataMode;

// The slots of a saved file: the state of one channel in each, and its
// first and last record times.
struct SavedSlots {
    int64_t first = 0;
    int64_t last = 0;
    std::vector<int> states;
};

SavedSlots ReadSlots(const InstalledFamilies& families, const std::string& path, int channel) {
    SavedSlots slots;
    const auto file = families.NewManager();
    EXPECT_TRUE(file->OpenFile(path)) << path;
    if (file->Config() == nullptr) return slots;
    const _tagDevConfig& config = *file->Config();
    slots.first = static_cast<int64_t>(config.FirstTime);
    slots.last = static_cast<int64_t>(config.LastTime);
    for (uint64_t t = config.FirstTime; config.RecordInterval > 0 && t <= config.LastTime; t += config.RecordInterval) {
        double value = 0;
        slots.states.push_back(file->GetNormalizedValue(0, &value, nullptr, channel, t));
    }
    return slots;
}

// What one instrument did until the stop.
enum class Until {
    kRefusedFromTheFirstRecord,  // no record of it ever reached the store
    kRefusedAfterSome,           // some did, then none
    kNeverAnswered,              // under a break setting that holds the last value
};

struct AnalyzerCase {
    const char* what;
    Until until;
};

// Each case through the analyzer as the instrument's data manager drives it:
// polls, the end of the acquisition, the save. The writes are refused by the
// part of the descriptor limit the program keeps for its windows and saves,
// as at a plant's scale; the save at the stop has that part.
TEST(RefusedUntilTheStop, TheSavedFileCoversTheAcquisitionWithBreaksWhereNothingWasWritten) {
    UseFixedTimeZone();
    const InstalledFamilies families;
    const AnalyzerCase cases[] = {{"refused from the first record", Until::kRefusedFromTheFirstRecord},
                                  {"refused after some", Until::kRefusedAfterSome},
                                  {"never answered", Until::kNeverAnswered}};
    struct Live {
        explicit Live(const AnalyzerCase& c) : facts(c) {}
        const AnalyzerCase& facts;
        SimulatedInstrument instrument{"ZM44744", Line::kTcp, 1};
        std::shared_ptr<acquisition::CDataManager> data;
        int64_t firstPoll = 0;
    };
    std::vector<std::unique_ptr<Live>> lives;
    for (const AnalyzerCase& c : cases) {
        auto live = std::make_unique<Live>(c);
        live->data = families.NewManager();
        const std::string identity = ReadIdentity(live->instrument.link());
        ASSERT_TRUE(live->data->AttachDevice(identity, std::string("CFG-refused-") + std::to_string(lives.size()),
                                             DataMode::DeviceConfig));
        ASSERT_EQ(live->data->Analyzer()->ReadDeviceConfig(&live->instrument.link(), nullptr, nullptr), 0);
        live->data->AdoptAnalyzerConfig();
        ASSERT_TRUE(live->data->CreateTempStore(identity, DataMode::Live));
        lives.push_back(std::move(live));
    }
    // Polls every 100 ms; the one whose records are refused from the first
    // is polled only while they are.
    const auto pollAll = [&](std::chrono::milliseconds span, bool refused) {
        std::optional<testing_support::InsideReserve> reserve;
        if (refused) reserve.emplace();
        const auto until = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < until) {
            for (auto& live : lives) {
                if (!refused && live->facts.until == Until::kRefusedFromTheFirstRecord) continue;
                const bool answers = live->facts.until != Until::kNeverAnswered;
                if (live->firstPoll == 0) live->firstPoll = std::time(nullptr);
                // A pulled cable's closed link stands for the silent
                // instrument; break setting 1 holds the last value, had it one.
                EXPECT_EQ(live->data->Analyzer()->FetchDeviceData(0, answers ? &live->instrument.link() : nullptr, 1),
                          answers ? 1 : 0);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    };
    pollAll(std::chrono::milliseconds(1500), false);
    const int64_t refusedFrom = std::time(nullptr) + 1;
    pollAll(std::chrono::milliseconds(3200), true);
    std::string storePath;
    EXPECT_EQ(lives[0]->data->Analyzer()->LastStoreError(&storePath), EMFILE);
    EXPECT_EQ(storePath, lives[0]->data->Path());
    const int64_t stop = std::time(nullptr);
    for (auto& live : lives) {
        SCOPED_TRACE(live->facts.what);
        live->data->Analyzer()->EndLiveData();
        live->data->RefreshLiveData(true);
        const std::string path = DataPath(std::string("refused-") + std::to_string(live->firstPoll) + "-" +
                                          std::to_string(static_cast<int>(live->facts.until)) + ".TMX");
        ASSERT_TRUE(live->data->SaveFile(path, 0, 0));
        const SavedSlots slots = ReadSlots(families, path, 0);
        EXPECT_LE(slots.first, live->firstPoll) << "from the first poll";
        EXPECT_GE(slots.last, stop) << "to the stop";
        for (size_t i = 0; i < slots.states.size(); ++i) {
            const int64_t time = slots.first + static_cast<int64_t>(i);
            const bool measuredAndWritten = live->facts.until == Until::kRefusedAfterSome && time < refusedFrom - 1;
            if (measuredAndWritten) {
                EXPECT_TRUE(slots.states[i] == kValueValid || slots.states[i] == kValueNoneMarked) << time;
            } else if (time >= refusedFrom || live->facts.until != Until::kRefusedAfterSome) {
                EXPECT_EQ(slots.states[i], kValueNoneMarked) << "slot " << time << " was never written";
            }
        }
    }
}

// The program's acquisition of a line: a Y8BS574 and a ZM44744 that answer
// and a K38J547 that never does, saved at the stop into the save folder.
class AcquiringLine : public ::testing::Test {
protected:
    struct Station {
        const char* model;
        uint8_t address;
        bool answers;
    };

    void SetUp() override {
        UseFixedTimeZone();
        ASSERT_TRUE(app_text::RegisterTextTable(acquisition::AcquisitionTexts()));
        CModbusR::_tagCommParam param = testing_support::LinkParamFor(line.server());
        param.CommSleep = 300;
        const _tagSaveParam save{.Autoflag = 0, .AutoTime = 0, .SavePath = saved};
        ASSERT_TRUE(SaveSaveParam(&save));
        std::vector<std::pair<std::string, uint8_t>> instruments;
        for (const Station& station : stations) instruments.emplace_back(station.model, station.address);
        port = AddConfiguredLine(host, list, param, instruments);
        ASSERT_NE(port, nullptr);
        ASSERT_FALSE(HasFailure());
        for (const Station& station : stations) {
            if (!station.answers) line.slave(station.address).setAddress(200);
        }
        start = std::time(nullptr);
        ASSERT_EQ(list.ConnectOrStartAll(-1), 1);
        host.RunFor(2500);
    }

    // The states of channel 0 in a saved file reach from the start to the
    // stop; all breaks for the silent instrument and from `refusedFrom` on.
    void ExpectFromStartToStop(const std::string& path, const Station& station, int64_t refusedFrom) {
        SCOPED_TRACE(station.model);
        const SavedSlots slots = ReadSlots(families, path, 0);
        EXPECT_LE(slots.first, start + 1) << "from the start";
        EXPECT_GE(slots.last, stop - 1) << "to the stop";
        int measured = 0;
        for (size_t i = 0; i < slots.states.size(); ++i) {
            const int64_t time = slots.first + static_cast<int64_t>(i);
            measured += slots.states[i] == kValueValid;
            if (!station.answers || time >= refusedFrom) {
                EXPECT_EQ(slots.states[i], kValueNoneMarked) << "slot " << time << " was never written";
            }
        }
        EXPECT_GE(measured, station.answers ? 2 : 0);
    }

    std::vector<acquisition::SaveOutcome> StopWithSaving() {
        stop = std::time(nullptr);
        std::vector<acquisition::SaveOutcome> outcomes;
        EXPECT_EQ(list.StopAll(-1, acquisition::kSaveOnStop, &outcomes), 1);
        return outcomes;
    }

    // No live store is left behind in the data folder.
    static void ExpectNoStoreLeft() {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(acquisition::TempStoreFolder(), error)) {
            const std::string name = entry.path().filename().string();
            EXPECT_FALSE(name.rfind("temp", 0) == 0 && entry.path().extension() == ".tmp") << name << " left behind";
        }
    }

    const InstalledFamilies families;
    const Station stations[3] = {{"Y8BS574", 1, true}, {"K38J547", 2, false}, {"ZM44744", 3, true}};
    sim::Line line{sim::Line::Transport::kTcp, {{"Y8BS574", 1}, {"K38J547", 2}, {"ZM44744", 3}}};
    const std::string saved = acquisition::ProductDataFolder() + "saved/";
    acquisition_test::TestHost host{families.registry(), true};
    acquisition::CModuleList list{host.timers};
    acquisition::CQZModule* port = nullptr;
    int64_t start = 0;
    int64_t stop = 0;
};

// A while after the start the disk is full (the file-size limit stands in
// for it) until the stop with saving, which cannot write its files either:
// its one message names each instrument and the reason, and once the disk has
// room again the folder the user chooses takes files that reach the stop,
// with breaks where nothing was written. No live store is left behind.
TEST_F(AcquiringLine, AStopAfterRefusedWritesNamesWhatItCouldNotSaveAndSavesToTheStop) {
    const std::string other = acquisition::ProductDataFolder() + "other/";
    const int64_t refusedFrom = std::time(nullptr) + 1;
    std::optional<testing_support::FileSizeLimit> full;
    full.emplace(1);
    host.RunFor(3500);
    // The user is told while the disk is still full; then it has room again
    // and another folder is chosen.
    host.otherFolders = {other};
    host.whenToldAtStop = [&] { full.reset(); };
    const std::vector<acquisition::SaveOutcome> outcomes = StopWithSaving();
    full.reset();

    ASSERT_EQ(host.toldAtStop.size(), 1u) << "one message for the whole stop";
    ASSERT_EQ(host.toldAtStop[0].size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const acquisition::FailedSave& told = host.toldAtStop[0][i];
        EXPECT_EQ(told.instrument, stations[i].model);
        EXPECT_EQ(told.outcome.error, EFBIG) << told.instrument;
        EXPECT_EQ(told.outcome.path.rfind(saved, 0), 0u) << told.outcome.path;
    }
    ASSERT_EQ(outcomes.size(), 3u);
    for (const Station& station : stations) {
        const acquisition::SaveOutcome& outcome = outcomes[station.address - 1u];
        ASSERT_EQ(outcome.result, acquisition::SaveOutcome::Result::Written) << station.model;
        EXPECT_EQ(outcome.path.rfind(other + "Line/" + station.model + "/DAT@", 0), 0u) << outcome.path;
        ExpectFromStartToStop(outcome.path, station, refusedFrom);
    }
    ExpectNoStoreLeft();
}

// Descriptors spent for a while (none left outside the part kept for the
// windows and saves) while the silent instrument's failed polls reopen the
// line, then there again: the line stays up, every file of the stop is
// written, and the stop tells which instruments lost how many seconds of
// records, and why, with the figures of when they were refused (at the stop
// the descriptors are free again).
TEST_F(AcquiringLine, AStopWhoseFilesWereWrittenTellsTheRecordsRefusedMeanwhile) {
    {
        const testing_support::InsideReserve shortage;
        host.RunFor(2500);
    }
    host.RunFor(1500);
    const std::vector<acquisition::SaveOutcome> outcomes = StopWithSaving();

    EXPECT_TRUE(host.toldAtStop.empty());
    for (const acquisition::SaveOutcome& outcome : outcomes)
        EXPECT_EQ(outcome.result, acquisition::SaveOutcome::Result::Written) << outcome.path;
    ASSERT_EQ(host.refusedAtStop.size(), 1u) << "told once, for the whole stop";
    const std::vector<acquisition::RefusedRecords>& refused = host.refusedAtStop[0];
    ASSERT_EQ(refused.size(), 2u) << "the silent one measured nothing to refuse";
    EXPECT_EQ(refused[0].instrument, "Y8BS574");
    EXPECT_EQ(refused[1].instrument, "ZM44744");
    for (const acquisition::RefusedRecords& one : refused) {
        EXPECT_GE(one.seconds, 1u) << one.instrument;
        EXPECT_LE(one.seconds, 4u) << one.instrument;
        EXPECT_EQ(one.error, EMFILE) << one.instrument;
        EXPECT_TRUE(one.saved) << one.instrument;
        ASSERT_TRUE(one.descriptors.Seen()) << one.instrument;
        EXPECT_GE(one.descriptors.fewestOpen, one.descriptors.limit - one.descriptors.reserved)
            << one.instrument << ": refused inside the reserve";
    }
    const std::string told = acquisition::RefusedRecordsText(refused);
    EXPECT_EQ(
        told.rfind("2 台仪表有记录未能写入，共 " + std::to_string(refused[0].seconds + refused[1].seconds) + " 秒", 0),
        0u)
        << told;
    EXPECT_NE(told.find("本程序打开的文件过多（当时本程序已打开 " + std::to_string(refused[0].descriptors.fewestOpen)),
              std::string::npos)
        << told;
    EXPECT_NE(told.find("Y8BS574（" + std::to_string(refused[0].seconds) + " 秒）"), std::string::npos) << told;
}

// The data folder removed while acquiring takes the live stores' files with
// it: the stop names each instrument whose acquired records are lost, with
// the store's file and the reason, and asks for no other folder; the silent
// instrument, whose slots are all breaks, is saved all the same. The records
// refused since are told as lost, not as breaks of files never saved.
TEST_F(AcquiringLine, AStopAfterTheDataFolderWasRemovedNamesWhatIsLost) {
    fs::remove_all(acquisition::TempStoreFolder());
    host.RunFor(2000);
    const std::vector<acquisition::SaveOutcome> outcomes = StopWithSaving();

    ASSERT_EQ(host.toldAtStop.size(), 1u);
    ASSERT_EQ(host.toldAtStop[0].size(), 2u);
    ASSERT_EQ(outcomes.size(), 3u);
    for (const Station& station : stations) {
        const acquisition::SaveOutcome& outcome = outcomes[station.address - 1u];
        if (!station.answers) {
            ASSERT_EQ(outcome.result, acquisition::SaveOutcome::Result::Written) << station.model;
            ExpectFromStartToStop(outcome.path, station, start);
            continue;
        }
        EXPECT_TRUE(outcome.Failed()) << station.model;
        EXPECT_TRUE(outcome.storeLost) << station.model;
        EXPECT_EQ(outcome.error, ENOENT) << station.model;
        EXPECT_EQ(outcome.path.rfind(acquisition::TempStoreFolder() + "temp", 0), 0u) << outcome.path;
    }
    ASSERT_EQ(host.refusedAtStop.size(), 1u);
    ASSERT_EQ(host.refusedAtStop[0].size(), 2u);
    for (const acquisition::RefusedRecords& one : host.refusedAtStop[0]) EXPECT_FALSE(one.saved) << one.instrument;
    const std::string told = acquisition::RefusedRecordsText(host.refusedAtStop[0]);
    EXPECT_EQ(told.find("保存的文件中"), std::string::npos) << told;
    EXPECT_NE(told.find("这些记录已丢失"), std::string::npos) << told;
    ExpectNoStoreLeft();
}

// The limit at which `free` more descriptors can be opened outside the part
// kept for the windows and saves, for the life of the object.
class FreeOutsideReserve {
public:
    explicit FreeOutsideReserve(int free) {
        const long limit = platform::LimitLeaving(platform::CurrentDescriptorUse().open + free);
        const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ::close(lowestFree);
        limit_.emplace(static_cast<int>(limit) - lowestFree);
    }

private:
    std::optional<testing_support::DescriptorsLeft> limit_;
};

// The fewest descriptors open over a few moments: a store write under way
// holds one for microseconds.
int HeldDescriptors() {
    int fewest = platform::CurrentDescriptorUse().open;
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        fewest = std::min(fewest, platform::CurrentDescriptorUse().open);
    }
    return fewest;
}

// The open-files limit a start's notice advises (its "ulimit -n"); 0 when it
// names none.
long AdvisedLimit(const std::string& notice) {
    const std::string command = "ulimit -n ";
    const size_t at = notice.find(command);
    return at == std::string::npos ? 0 : std::strtol(notice.c_str() + at + command.size(), nullptr, 10);
}

// Four lines of two instruments each under a limit that keeps two: the
// start takes the first two whole, tells once how many instruments did not
// start and how to raise the limit, and every instrument it started keeps
// a value in every record until the stop. An acquiring line holds what the
// budget counts for it, and a start from a line's own menu keeps the same
// budget and advises the same limit.
TEST(DescriptorBudget, AStartTakesTheLinesTheLimitKeepsAndTellsTheRest) {
    UseFixedTimeZone();
    ASSERT_TRUE(app_text::RegisterTextTable(acquisition::AcquisitionTexts()));
    const InstalledFamilies families;
    const std::string saved = acquisition::ProductDataFolder() + "budget/";
    const _tagSaveParam save{.Autoflag = 0, .AutoTime = 0, .SavePath = saved};
    ASSERT_TRUE(SaveSaveParam(&save));
    // The lines outlive the ports that poll them, whatever ends the test.
    std::vector<std::unique_ptr<sim::Line>> lines;
    acquisition_test::TestHost host{families.registry(), true};
    acquisition::AcquisitionControl control(host);
    const std::vector<std::pair<std::string, uint8_t>> instruments = {{"ZM44744", 1}, {"Y8BS574", 2}};
    constexpr int kLines = 4;
    for (int id = 1; id <= kLines; ++id) {
        lines.push_back(std::make_unique<sim::Line>(sim::Line::Transport::kPty,
                                                    std::vector<sim::Station>{{"ZM44744", 1}, {"Y8BS574", 2}}));
        CModbusR::_tagCommParam param = testing_support::LinkParamFor(lines.back()->server());
        param.CommSleep = 300;
        ASSERT_NE(AddConfiguredLine(host, control.Ports(), param, instruments, id, "Line" + std::to_string(id)),
                  nullptr);
    }
    std::vector<acquisition::SaveOutcome> outcomes;
    int64_t start = 0, stop = 0;
    std::string told;
    {
        // Two lines and not a third.
        const FreeOutsideReserve limit(acquisition::kStoreWritesAtOnce + 2 * acquisition::kDescriptorsPerLine + 1);
        const int before = HeldDescriptors();
        start = std::time(nullptr);
        ASSERT_EQ(control.StartAll(), acquisition::AcquisitionControl::StartResult::Started);
        told = control.StartNotice();
        host.RunFor(3000);
        EXPECT_EQ(HeldDescriptors() - before, 2 * acquisition::kDescriptorsPerLine) << "what two lines hold";
        // The third line's first instrument from its own menu.
        EXPECT_EQ(control.StartPort(3, acquisition::TargetOf(1)),
                  acquisition::AcquisitionControl::StartResult::NothingToStart);
        EXPECT_EQ(control.StartNotice().rfind("1 台仪表（1 条通讯线路）未开始采集", 0), 0u) << control.StartNotice();
        // Now, with two lines acquiring, a start from the main menu or from
        // the third line's own advises the limit the start from idle did,
        // whatever store writes are under way at that moment (a write holds
        // its store's file for microseconds; here the test holds them open).
        const long advised = AdvisedLimit(told);
        ASSERT_GT(advised, 0) << told;
        const struct {
            const char* what;
            bool fromTheMenu;
            int writesUnderWay;
        } starts[] = {
            {"the main menu", true, 0},
            {"the third line's own menu", false, 0},
            {"the main menu, a write under way", true, 1},
            {"the third line's own menu, a write under way", false, 1},
            {"the main menu, three writes under way", true, 3},
            {"the third line's own menu, three writes under way", false, 3},
        };
        for (const auto& c : starts) {
            std::vector<std::pair<std::string, int>> writes;
            for (int i = 0; i < c.writesUnderWay; ++i) {
                const std::string path = acquisition::NextTempStorePath();
                writes.emplace_back(path, ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
                ASSERT_GE(writes.back().second, 0) << path;
            }
            if (c.fromTheMenu) {
                control.StartAll();
            } else {
                control.StartPort(3, acquisition::TargetOf(1));
            }
            EXPECT_EQ(AdvisedLimit(control.StartNotice()), advised) << c.what << ": " << control.StartNotice();
            for (const auto& [path, fd] : writes) {
                ::close(fd);
                fs::remove(path);
            }
        }
        stop = std::time(nullptr);
        outcomes = control.StopAll(acquisition::kSaveOnStop);
    }

    EXPECT_EQ(told.rfind("4 台仪表（2 条通讯线路）未开始采集", 0), 0u) << told;
    EXPECT_NE(told.find("ulimit -n"), std::string::npos) << told;
    EXPECT_NE(told.find("LimitNOFILE="), std::string::npos) << told;
    control.Ports().ForEachPort([&](const acquisition::CQZModule& port) {
        port.ForEachDevice([&](const acquisition::CQZEquip& instrument) {
            if (port.Id() <= 2) return;
            EXPECT_EQ(instrument.State(), acquisition::kStateConfigured) << port.Name();
            EXPECT_EQ(instrument.StatusText().rfind("未开始采集", 0), 0u) << instrument.StatusText();
        });
    });
    EXPECT_TRUE(host.refusedAtStop.empty()) << "no record of a started instrument was refused";
    ASSERT_EQ(outcomes.size(), 4u);
    for (const acquisition::SaveOutcome& outcome : outcomes) {
        ASSERT_EQ(outcome.result, acquisition::SaveOutcome::Result::Written) << outcome.path;
        const SavedSlots slots = ReadSlots(families, outcome.path, 0);
        EXPECT_LE(slots.first, start + 1) << outcome.path;
        EXPECT_GE(slots.last, stop - 1) << outcome.path;
        for (size_t i = 0; i < slots.states.size(); ++i)
            EXPECT_EQ(slots.states[i], kValueValid) << outcome.path << ", slot " << slots.first + int64_t(i);
    }
}

}  // namespace
}  // namespace plotparse_test
