// Live acquisition under load, a tool rather than a test: lines of simulated
// instruments (pseudo-terminals and TCP in turn) acquired through the real
// ports, instruments and port list for a while, with the fake analyzer.
//
//   acquisition_load [--lines L] [--per-line N] [--seconds S] [--period MS]
//                    [--faults] [--silence] [--seed X]
//   acquisition_load --stop-connecting
//   acquisition_load --stop-silent
//
// --faults injects a random fault every few seconds (broken, late, missing
// and refused replies, an instrument that falls silent for seconds); the
// backup save runs every minute as in the program. At the end every port
// stops with saving, every saved file must open through the registry, and
// every value an instrument served outside a fault's window must be in its
// history file. --silence silences the first instrument of the first line in
// the middle third of the run and compares the poll rates of the lines.
//
// It prints the polls each instrument got against the period's count, the
// longest exchange, the lateness of a 10 ms timer on the user-interface
// thread, and the check's figures; the exit code is 1 when a check failed.
//
// --stop-connecting measures instead how long the user-interface thread
// takes to stop an instrument that is still being identified (it does not
// answer) and to delete its port, with reply allowances of 1 s and 5 s on a
// pseudo-terminal and on TCP, and when the connect thread has ended behind
// them; the exit code is 1 when a stop or a deletion took over 100 ms.
//
// --stop-silent measures how long the user-interface thread takes to stop an
// acquiring instrument whose poll waits for a reply that does not come, while
// another instrument of its port acquires, and then the port, on a
// pseudo-terminal and on TCP, with the link defaults' reply waits and with a
// reply allowance of 5 s: the stop ends the poll's waits at once. The exit
// code is 1 when a stop took over 100 ms.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "acquisition/acquisition_texts.h"
#include "acquisition/data_folders.h"
#include "acquisition/history_file.h"
#include "acquisition/history_saving.h"
#include "acquisition/instrument.h"
#include "acquisition/port.h"
#include "acquisition/port_list.h"
#include "acquisition_fixture.h"
#include "platform/profile.h"
#include "settings/app_folders.h"

namespace acquisition_test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
    int lines = 4;
    int perLine = 4;
    int seconds = 60;
    int periodMs = 500;
    bool faults = false;
    bool silence = false;
    bool stopConnecting = false;
    bool stopSilent = false;
    unsigned seed = 1;
};

// Values of one instrument that a fault may have cost: served while the fault
// was in force (the counter at its start and at its end, both included).
struct Excused {
    int from;
    int to;
};

struct Station {
    std::unique_ptr<CountingInstrument> instrument;
    std::vector<Excused> excused;
    int openFrom = -1;  // the counter where the current fault began, -1 none
};

struct Line {
    std::vector<Station> stations;
    // Declared after the instruments it serves, so that its thread ends
    // before they go.
    std::unique_ptr<sim::Server> server;
    bool tcp = false;
};

// The lateness of the user-interface thread: a 10 ms logical timer whose
// expiries should come 10 ms apart.
class LatenessProbe final : public acquisition::CMyTimer {
public:
    explicit LatenessProbe(acquisition::TimerService& timers) : CMyTimer(timers) { SetTimer(1, kPeriodMs); }
    void OnTimer(int) override {
        const Clock::time_point now = Clock::now();
        if (last_ != Clock::time_point{}) {
            const double gap = std::chrono::duration<double, std::milli>(now - last_).count();
            worstMs = std::max(worstMs, gap - kPeriodMs);
            if (gap - kPeriodMs > 50) ++over50;
        }
        last_ = now;
    }
    static constexpr unsigned kPeriodMs = 10;
    double worstMs = 0;
    int over50 = 0;

private:
    Clock::time_point last_{};
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&](int& value) {
            if (i + 1 >= argc) return false;
            value = std::atoi(argv[++i]);
            return true;
        };
        int seed = 0;
        if (arg == "--lines" && next(options.lines)) continue;
        if (arg == "--per-line" && next(options.perLine)) continue;
        if (arg == "--seconds" && next(options.seconds)) continue;
        if (arg == "--period" && next(options.periodMs)) continue;
        if (arg == "--seed" && next(seed)) {
            options.seed = static_cast<unsigned>(seed);
            continue;
        }
        const std::pair<const char*, bool*> switches[] = {{"--faults", &options.faults},
                                                          {"--silence", &options.silence},
                                                          {"--stop-connecting", &options.stopConnecting},
                                                          {"--stop-silent", &options.stopSilent}};
        const auto named = std::find_if(std::begin(switches), std::end(switches),
                                        [&](const auto& entry) { return arg == entry.first; });
        if (named != std::end(switches)) {
            *named->second = true;
            continue;
        }
        std::fprintf(stderr, "unknown or incomplete option: %s\n", arg.c_str());
        return false;
    }
    return options.lines > 0 && options.perLine > 0 && options.perLine < 247 && options.seconds > 0 &&
           options.periodMs > 0;
}

// A folder of its own for the program and its data, as the tests have.
std::string MakeRunFolder() {
    char pattern[] = "/tmp/acquisition-load-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) return {};
    const std::string root = made;
    fs::create_directories(root + "/program");
    fs::create_directories(root + "/xdg-data");
    setenv("TAVERIC_PROGRAM_DIR", (root + "/program/").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/xdg-data").c_str(), 1);
    return root;
}

// A fault on one line: the line's instruments are excused from now until the
// fault is over.
class FaultPlan {
public:
    FaultPlan(std::vector<Line>& lines, unsigned seed) : lines_(lines), random_(seed) {}

    // Called on the user-interface thread's loop.
    void Tick(Clock::time_point now) {
        if (active_ && !ending_ && now >= activeUntil_) End(now);
        if (ending_ && now >= closesAt_) Close(now);
        if (!active_ && now >= nextAt_) Begin(now);
    }
    // Ends the fault under way; the caller lets the replies under way arrive
    // (the user-interface thread keeps running) before Close.
    void EndAll() {
        if (active_ && !ending_) End(Clock::now());
    }
    void CloseAll() {
        if (active_) Close(Clock::now());
    }
    int injected = 0;

private:
    void Begin(Clock::time_point now) {
        line_ = Pick(0, static_cast<int>(lines_.size()) - 1);
        Line& line = lines_[line_];
        for (Station& station : line.stations) station.openFrom = station.instrument->Served();
        int lastsMs = 2500;
        const int kind = Pick(0, 7);
        if (kind == 7) {
            silent_ = Pick(0, static_cast<int>(line.stations.size()) - 1);
            line.stations[silent_].instrument->SetSilent(true);
            lastsMs = Pick(1000, 5000);
        } else {
            sim::Fault fault;
            static constexpr sim::Fault::Kind kKinds[] = {
                sim::Fault::kSilence,      sim::Fault::kBadCrc,     sim::Fault::kWrongTransactionId,
                sim::Fault::kWrongAddress, sim::Fault::kShortReply, sim::Fault::kSplitReply,
                sim::Fault::kLateReply};
            fault.kind = kKinds[kind];
            fault.delayMs = fault.kind == sim::Fault::kSplitReply ? 5 : Pick(100, 1500);
            fault.count = Pick(1, 3);
            line.server->Inject(fault);
            silent_ = -1;
        }
        ++injected;
        active_ = true;
        activeUntil_ = now + std::chrono::milliseconds(lastsMs);
    }
    void End(Clock::time_point now) {
        Line& line = lines_[line_];
        if (silent_ >= 0) line.stations[silent_].instrument->SetSilent(false);
        line.server->ClearFaults();
        ending_ = true;
        closesAt_ = now + std::chrono::milliseconds(kSettleMs);
    }
    // The replies under way when the fault ended are excused too.
    void Close(Clock::time_point now) {
        for (Station& station : lines_[line_].stations) {
            station.excused.push_back({station.openFrom, station.instrument->Served()});
            station.openFrom = -1;
        }
        active_ = false;
        ending_ = false;
        nextAt_ = now + std::chrono::milliseconds(Pick(1000, 4000));
    }
    int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }

    std::vector<Line>& lines_;
    std::mt19937 random_;
    static constexpr int kSettleMs = 300;
    bool active_ = false;
    bool ending_ = false;
    Clock::time_point activeUntil_{};
    Clock::time_point closesAt_{};
    Clock::time_point nextAt_{};
    int line_ = 0;
    int silent_ = -1;
};

bool IsExcused(const Station& station, int value) {
    return std::any_of(station.excused.begin(), station.excused.end(),
                       [value](const Excused& e) { return value >= e.from && value <= e.to; });
}

// The fake analyzer Alpha from the folder, as the tests load it; null when it
// does not load.
FakeAnalyzerControl* LoadAlpha(AnalyzerFolder& folder, acquisition::CAnalyzerRegistry& registry) {
    app_text::RegisterTextTable(acquisition::AcquisitionTexts());
    const std::string plugin = folder.Place(kAlphaLive, "Alpha.so");
    registry.LoadAnalyzerFolder(folder.path());
    FakeAnalyzerControl* alpha = ResetControl(plugin);
    if (alpha == nullptr) return nullptr;
    alpha->modelName = "K04T771";
    alpha->fileExt = "dat";
    alpha->saveConfig = [](const std::string& base) { std::ofstream(base + ".dat") << "configuration"; };
    return alpha;
}

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The user-interface thread's loop, as TestHost::RunUntil runs it, that also
// times each round of the timers' work (what the thread itself spends, apart
// from the waits the system imposes on a loaded machine).
bool RunTimed(TestHost& host, const std::function<bool()>& condition, int ms, double& longestWorkMs) {
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    while (!condition()) {
        const Clock::time_point now = Clock::now();
        if (now - start >= std::chrono::milliseconds(ms)) return false;
        const auto step = std::chrono::duration_cast<std::chrono::milliseconds>(now - last);
        host.timers.Advance(step.count());
        last += step;
        longestWorkMs = std::max(longestWorkMs, MsSince(now));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The run's own folders with the fake analyzer loaded from them.
struct RunSetup {
    std::string root = MakeRunFolder();
    AnalyzerFolder folder;
    acquisition::CAnalyzerRegistry registry;
    bool ready = !root.empty() && LoadAlpha(folder, registry) != nullptr;
};

int RunStopConnecting() {
    RunSetup setup;
    if (!setup.ready) return 2;
    const std::string& root = setup.root;
    acquisition::CAnalyzerRegistry& registry = setup.registry;
    fs::create_directories(acquisition::ProductDataFolder());
    constexpr double kGoalMs = 100;
    bool withinGoal = true;
    for (const int allowanceMs : {1000, 5000}) {
        for (const bool tcp : {false, true}) {
            CountingInstrument instrument(1);
            instrument.SetSilent(true);
            const std::unique_ptr<sim::Server> server =
                tcp ? sim::Server::StartTcp(instrument.slave()) : sim::Server::StartPty(instrument.slave());
            TestHost host(registry, true);
            acquisition::CModuleList list(host.timers);
            CModbusR::_tagCommParam param = ParamFor(*server);
            param.CommSleep = allowanceMs;
            auto* port = list.AddPort(std::make_unique<acquisition::CQZModule>(host, 1, "Line1", 0, param));
            port->AddDevice(std::make_unique<acquisition::CQZEquip>(host, 1, "I1", 1, Settings(1)));
            LatenessProbe probe(host.timers);
            double longestWorkMs = 0;
            const Clock::time_point connectAt = Clock::now();
            port->Connect(acquisition::kAllInstruments);
            longestWorkMs = MsSince(connectAt);
            const acquisition::CQZEquip& identifying = *port->FindDevice(1);
            const auto identifyingNow = [&] { return identifying.State() == acquisition::kStateConnecting; };
            if (!RunTimed(host, identifyingNow, 20000, longestWorkMs)) return 1;
            // The identity request's first try waits for its reply now.
            RunTimed(
                host, [] { return false; }, 300, longestWorkMs);

            const Clock::time_point stopAt = Clock::now();
            port->Stop(acquisition::kSaveNone, acquisition::TargetOf(1));
            const double stopMs = MsSince(stopAt);
            const Clock::time_point deleteAt = Clock::now();
            list.DeletePort(1);
            const double deleteMs = MsSince(deleteAt);
            if (!RunTimed(
                    host, [&] { return list.StoppingPorts() == 0; }, 60000, longestWorkMs))
                return 1;
            const double endedMs = MsSince(stopAt);
            std::printf(
                "%s, reply allowance %d ms: the stop took %.3f ms and the deletion %.3f ms of the user-interface "
                "thread, its longest other work %.3f ms; the connect thread ended %.0f ms after the stop; a 10 ms "
                "timer came at most %.1f ms late\n",
                tcp ? "tcp" : "pty", allowanceMs, stopMs, deleteMs, longestWorkMs, endedMs, probe.worstMs);
            withinGoal = withinGoal && stopMs <= kGoalMs && deleteMs <= kGoalMs && longestWorkMs <= kGoalMs;
        }
    }
    fs::remove_all(root);
    return withinGoal ? 0 : 1;
}

int RunStopSilent() {
    RunSetup setup;
    if (!setup.ready) return 2;
    const std::string& root = setup.root;
    acquisition::CAnalyzerRegistry& registry = setup.registry;
    fs::create_directories(acquisition::ProductDataFolder());
    constexpr double kGoalMs = 100;
    bool withinGoal = true;
    for (const int allowanceMs : {0, 5000}) {
        for (const bool tcp : {false, true}) {
            CountingInstrument silent(1);
            CountingInstrument other(2);
            const std::vector<sim::Slave*> slaves{&silent.slave(), &other.slave()};
            const std::unique_ptr<sim::Server> server =
                tcp ? sim::Server::StartTcp(slaves) : sim::Server::StartPty(slaves);
            TestHost host(registry, true);
            acquisition::CModuleList list(host.timers);
            CModbusR::_tagCommParam param = ParamFor(*server);
            param.CommSleep = allowanceMs;  // 0: the link defaults' reply waits
            auto* port = list.AddPort(std::make_unique<acquisition::CQZModule>(host, 1, "Line1", 0, param));
            port->AddDevice(std::make_unique<acquisition::CQZEquip>(host, 1, "I1", 1, Settings(1)));
            port->AddDevice(std::make_unique<acquisition::CQZEquip>(host, 2, "I2", 1, Settings(2)));
            double longestWorkMs = 0;
            port->Connect(acquisition::kAllInstruments);
            if (!RunTimed(
                    host, [&] { return !port->Connecting() && !port->TimerRunning(acquisition::kConnectWatchTimer); },
                    20000, longestWorkMs))
                return 1;
            port->Start(acquisition::kAllInstruments);
            if (!RunTimed(
                    host, [&] { return silent.Served() >= 5 && other.Served() >= 5; }, 20000, longestWorkMs))
                return 1;
            // Its next poll waits for a reply that does not come.
            const int unanswered = server->RequestsUnanswered();
            silent.SetSilent(true);
            RunTimed(
                host, [&] { return server->RequestsUnanswered() > unanswered; }, 20000, longestWorkMs);
            Clock::time_point stopAt = Clock::now();
            port->Stop(acquisition::kSaveNone, acquisition::TargetOf(1));
            const double oneMs = MsSince(stopAt);
            const int cut = port->CutPolls();
            stopAt = Clock::now();
            port->Stop(acquisition::kSaveNone, acquisition::kAllInstruments);
            const double portMs = MsSince(stopAt);
            std::printf(
                "%s, reply allowance %d ms: stopping the silent instrument while the other acquires took %.1f ms of "
                "the user-interface thread (%s), stopping the port %.1f ms\n",
                tcp ? "tcp" : "pty", allowanceMs, oneMs,
                cut > 0 ? "its poll's waits ended after a healthy reply's time" : "no poll under way", portMs);
            withinGoal = withinGoal && oneMs <= kGoalMs && portMs <= kGoalMs;
        }
    }
    fs::remove_all(root);
    return withinGoal ? 0 : 1;
}

int Run(const Options& options) {
    RunSetup setup;
    if (!setup.ready) return 2;
    const std::string& root = setup.root;
    acquisition::CAnalyzerRegistry& registry = setup.registry;
    const std::string savePath = root + "/saved";
    const std::string config = GetModuleFolder() + "Config.ini";
    platform::ProfileWriteString(config, "SaveParam", "SavePath", savePath);
    fs::create_directories(acquisition::ProductDataFolder());

    std::vector<Line> lines(options.lines);
    for (int l = 0; l < options.lines; ++l) {
        Line& line = lines[l];
        line.tcp = l % 2 == 1;
        std::vector<sim::Slave*> slaves;
        for (int n = 0; n < options.perLine; ++n) {
            line.stations.push_back({std::make_unique<CountingInstrument>(static_cast<uint8_t>(n + 1)), {}, -1});
            slaves.push_back(&line.stations.back().instrument->slave());
        }
        line.server = line.tcp ? sim::Server::StartTcp(slaves) : sim::Server::StartPty(slaves);
    }

    TestHost host(registry, true);
    host.now = std::time(nullptr);
    acquisition::CModuleList list(host.timers);
    for (int l = 0; l < options.lines; ++l) {
        auto port = std::make_unique<acquisition::CQZModule>(host, l + 1, "Line" + std::to_string(l + 1), 0,
                                                             ParamFor(*lines[l].server));
        for (int n = 0; n < options.perLine; ++n) {
            port->AddDevice(std::make_unique<acquisition::CQZEquip>(host, n + 1, "I" + std::to_string(n + 1), l + 1,
                                                                    Settings(n + 1, options.periodMs)));
        }
        list.AddPort(std::move(port));
    }
    list.ForEachPort([](acquisition::CQZModule& port) { port.Connect(0); });
    if (!host.RunUntil(
            [&] {
                bool settled = true;
                list.ForEachPort([&](acquisition::CQZModule& port) {
                    settled = settled && !port.Connecting() && !port.TimerRunning(acquisition::kConnectWatchTimer);
                });
                return settled;
            },
            120000)) {
        std::fprintf(stderr, "the connect steps did not end\n");
        return 1;
    }
    int configured = 0;
    list.ForEachPort([&](acquisition::CQZModule& port) {
        port.ForEachDevice([&](acquisition::CQZEquip& e) { configured += e.State() == acquisition::kStateConfigured; });
    });
    std::printf("configured %d of %d instruments on %d lines\n", configured, options.lines * options.perLine,
                options.lines);

    // The polls of every line at the start and the end of the silence window.
    auto linePolls = [&] {
        std::vector<int> polls;
        for (const Line& line : lines) {
            int sum = 0;
            for (const Station& s : line.stations) sum += s.instrument->Served();
            polls.push_back(sum);
        }
        return polls;
    };

    list.ConnectOrStartAll(-1);
    LatenessProbe probe(host.timers);
    FaultPlan faults(lines, options.seed);
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::seconds(options.seconds);
    const Clock::time_point silenceFrom = start + std::chrono::seconds(options.seconds) / 3;
    const Clock::time_point silenceTo = start + 2 * std::chrono::seconds(options.seconds) / 3;
    std::vector<int> pollsAtSilence, pollsAfterSilence, pollsAtStart = linePolls();
    bool silenced = false;
    Clock::time_point nextBackup = start + std::chrono::minutes(1);
    int backups = 0;
    while (Clock::now() < end) {
        host.RunFor(50);
        const Clock::time_point now = Clock::now();
        if (options.faults) faults.Tick(now);
        host.now = std::time(nullptr);
        if (now >= nextBackup) {
            list.SaveAcquiringDevices(acquisition::kSaveBackup);
            ++backups;
            nextBackup += std::chrono::minutes(1);
        }
        if (options.silence && !silenced && now >= silenceFrom) {
            pollsAtSilence = linePolls();
            lines[0].stations[0].openFrom = lines[0].stations[0].instrument->Served();
            lines[0].stations[0].instrument->SetSilent(true);
            silenced = true;
        }
        if (options.silence && silenced && pollsAfterSilence.empty() && now >= silenceTo) {
            pollsAfterSilence = linePolls();
            lines[0].stations[0].instrument->SetSilent(false);
            lines[0].stations[0].excused.push_back(
                {lines[0].stations[0].openFrom, lines[0].stations[0].instrument->Served()});
        }
    }
    faults.EndAll();
    host.RunFor(500);
    faults.CloseAll();
    const double ran = std::chrono::duration<double>(Clock::now() - start).count();
    list.StopAll(-1, acquisition::kSaveOnStop);

    // Polls against the count the period asks for.
    const double asked = ran * 1000.0 / options.periodMs;
    int fewest = 1 << 30, most = 0;
    long total = 0;
    for (const Line& line : lines) {
        for (const Station& s : line.stations) {
            fewest = std::min(fewest, s.instrument->Served());
            most = std::max(most, s.instrument->Served());
            total += s.instrument->Served();
        }
    }
    std::printf("ran %.1f s: %ld polls served; per instrument %d..%d against %.0f the period asks\n", ran, total,
                fewest, most, asked);
    std::printf("user-interface thread: a 10 ms timer came at most %.1f ms late, %d times over 50 ms\n", probe.worstMs,
                probe.over50);
    if (options.silence && !pollsAtSilence.empty() && !pollsAfterSilence.empty()) {
        const double window = std::chrono::duration<double>(silenceTo - silenceFrom).count();
        for (size_t l = 0; l < lines.size(); ++l) {
            const double before =
                (pollsAtSilence[l] - pollsAtStart[l]) / std::chrono::duration<double>(silenceFrom - start).count();
            const double during = (pollsAfterSilence[l] - pollsAtSilence[l]) / window;
            std::printf("line %zu (%s): %.1f polls/s before the silence, %.1f during it%s\n", l + 1,
                        lines[l].tcp ? "tcp" : "pty", before, during, l == 0 ? " (the silent one's line)" : "");
        }
    }

    // Every saved file opens; every value served outside a fault is saved.
    int files = 0, unopened = 0;
    for (const std::string& base : {savePath, acquisition::TempStoreFolder()}) {
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(base, error)) {
            // The temporary stores of the live data are no history files.
            if (!entry.is_regular_file() || entry.path().extension() != ".dat") continue;
            ++files;
            acquisition::CHistoryFile file(registry);
            if (!file.Open(entry.path().string())) {
                ++unopened;
                std::printf("does not open: %s\n", entry.path().c_str());
            }
        }
    }
    long served = 0, saved = 0, missing = 0, excused = 0;
    for (int l = 0; l < options.lines; ++l) {
        for (int n = 0; n < options.perLine; ++n) {
            const Station& station = lines[l].stations[n];
            const std::string folder = savePath + "/Line" + std::to_string(l + 1) + "/I" + std::to_string(n + 1);
            std::vector<bool> present(station.instrument->Served() + 1, false);
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(folder, error)) {
                for (const SavedRecord& record : ReadSavedRecords(entry.path().string())) {
                    const auto value = static_cast<size_t>(record.value);
                    if (value < present.size()) present[value] = true;
                    ++saved;
                }
            }
            for (int value = 1; value < static_cast<int>(present.size()); ++value) {
                ++served;
                if (present[value]) continue;
                if (IsExcused(station, value)) {
                    ++excused;
                } else {
                    ++missing;
                    if (missing <= 10) std::printf("missing: line %d instrument %d value %d\n", l + 1, n + 1, value);
                }
            }
        }
    }
    std::printf(
        "faults injected %d, backups %d; files %d (%d do not open); values served %ld, saved %ld, "
        "lost in a fault %ld, missing %ld\n",
        faults.injected, backups, files, unopened, served, saved, excused, missing);
    fs::remove_all(root);
    return unopened == 0 && missing == 0 && configured == options.lines * options.perLine ? 0 : 1;
}

}  // namespace
}  // namespace acquisition_test

int main(int argc, char** argv) {
    acquisition_test::Options options;
    if (!acquisition_test::ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: acquisition_load [--lines L] [--per-line N] [--seconds S] [--period MS] [--faults] "
                     "[--silence] [--seed X]\n       acquisition_load --stop-connecting\n"
                     "       acquisition_load --stop-silent\n");
        return 2;
    }
    if (options.stopConnecting) return acquisition_test::RunStopConnecting();
    if (options.stopSilent) return acquisition_test::RunStopSilent();
    return acquisition_test::Run(options);
}
