// Opening a history file and reading the value at its middle, for a file of
// ten thousand and one of ten million records: the format is laid out so that
// both take the same time (the aim: within 2x of each other). The files are
// ZM44744 files (eight channels, 16-byte records) written once, with the
// module configured from the simulator.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "device_config.h"
#include "family.h"
#include "family_analyzer.h"
#include "history_writer.h"
#include "sim/models.h"
#include "sim/server.h"
#include "sim_link.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kFirstTime = 1'700'000'000;

// Records made on demand: record k holds k in every 16-bit word.
class CountingRecords final : public plotparse::RecordSource {
public:
    CountingRecords(uint64_t count, uint32_t size) : count_(count), size_(size) {}
    uint64_t Count() const override { return count_; }
    int64_t FirstTime() const override { return kFirstTime; }
    uint32_t Interval() const override { return 1; }
    uint32_t RecordSize() const override { return size_; }
    bool ReadRecords(uint64_t first, uint64_t count, uint8_t* out) const override {
        // The value wraps at 30000, which keeps it positive as a signed 16-bit number too. It is
        // stored low byte first: record 300 is 0x012C and gives the bytes 2C 01, repeated through
        // the record.
        for (uint64_t k = 0; k < count; ++k) {
            for (uint32_t w = 0; w + 1 < size_; w += 2) {
                const auto value = static_cast<uint16_t>((first + k) % 30000);
                out[k * size_ + w] = static_cast<uint8_t>(value);
                out[k * size_ + w + 1] = static_cast<uint8_t>(value >> 8);
            }
        }
        return true;
    }

private:
    uint64_t count_;
    uint32_t size_;
};

// A program folder with the ZM44744 module, and the history files.
class BenchFiles {
public:
    BenchFiles() {
        char pattern[] = "/tmp/plotparse-bench-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        root_ = pattern;
        fs::create_directories(root_ / "IO_Device");
        fs::copy_file(ZM44744_MODULE_PATH, root_ / "IO_Device" / "ZM44744.so");
        ::setenv("TAVERIC_PROGRAM_DIR", root_.c_str(), 1);

        // The simulated instrument is needed only while the module reads its configuration; the
        // files are then written from what the module holds. The link is declared after the server
        // and so is destroyed before it.
        sim::Slave slave(1);
        sim::FindModel("ZM44744")->configure(slave);
        const auto server = sim::Server::StartTcp(slave);
        CModbusR link;
        testing_support::OpenLinkTo(link, *server);
        link.SetEquipIdentity(1, 1);
        module_ = plotparse::LoadModuleNamed(plotparse::kPlotparse, "ZM44744");
        if (!module_ || module_->ReadConfig(&link, nullptr, nullptr, true) != 0) std::abort();
    }
    ~BenchFiles() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // The file of `count` records, written the first time it is asked for.
    const std::string& File(uint64_t count) {
        auto found = files_.find(count);
        if (found != files_.end()) return found->second;
        const std::string path = (root_ / ("records-" + std::to_string(count) + ".TMX")).string();
        // The record size comes from the configured module, so the generated records, the metadata
        // and the file header agree on it.
        const auto size = static_cast<uint32_t>(module_->RecordSize());
        const CountingRecords records(count, size);
        plotparse::HistoryMeta meta;
        meta.form = 38;
        meta.model = module_->Model();
        meta.recordSize = size;
        meta.recordInterval = 1;
        meta.firstTime = kFirstTime;
        // The last time is that of the last record, hence the minus one: 10'000 records at one a
        // second end at 1'700'009'999.
        meta.moduleHeader = module_->FileHeader(kFirstTime, kFirstTime + static_cast<int64_t>(count) - 1, size, 1);
        meta.image = module_->Image();
        plotparse::DescribeInstrument(*module_, nullptr, meta.config);
        if (!plotparse::WriteHistoryFile(path, meta, &records, 0, count)) std::abort();
        // The returned reference stays good when more files are added, since a std::map does not
        // move its elements.
        return files_.emplace(count, path).first->second;
    }

private:
    fs::path root_;
    std::unique_ptr<plotparse::ModuleAdapter> module_;
    std::map<uint64_t, std::string> files_;
};

// Built on first use, so the module is loaded and configured once for all benchmarks, and the
// folder is removed when the program exits normally.
BenchFiles& Files() {
    static BenchFiles files;
    return files;
}

void OpenAndReadTheMiddle(benchmark::State& state) {
    const auto count = static_cast<uint64_t>(state.range(0));
    // Asked for before the timed loop, so that writing the file is not measured.
    const std::string& path = Files().File(count);
    // With 10'000 records this is 1'700'005'000, the time of record 5'000.
    const uint64_t middle = kFirstTime + count / 2;
    for (auto _ : state) {
        // A new analyzer for each iteration makes every pass pay for the opening, the first read
        // and the closing, with nothing kept from the pass before.
        plotparse::CFamilyAnalyzer analyzer(plotparse::kPlotparse);
        if (!analyzer.Open(path)) {
            state.SkipWithError("the file does not open");
            return;
        }
        double value = 0;
        if (analyzer.GetRecordValue(0, &value, nullptr, 0, middle) != kValueValid) {
            state.SkipWithError("no value at the middle");
            return;
        }
        // Keeps the compiler from dropping a read whose result is otherwise unused.
        benchmark::DoNotOptimize(value);
    }
    state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
}
BENCHMARK(OpenAndReadTheMiddle)->Arg(10'000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);

// One channel's values over the whole file: record by record, as a view read
// them one call each, and as a column, in blocks.
void ReadChannel(benchmark::State& state, bool column) {
    const auto count = static_cast<uint64_t>(state.range(0));
    const std::string& path = Files().File(count);
    // Opened once outside the loop: here only the reading is timed.
    plotparse::CFamilyAnalyzer analyzer(plotparse::kPlotparse);
    if (!analyzer.Open(path)) {
        state.SkipWithError("the file does not open");
        return;
    }
    // Both ways of reading use blocks of 65'536 values and the same buffers, so the difference
    // lies in the calls. Ten million records make 152 full blocks and a last one of 38'528.
    constexpr int kChunk = 1 << 16;
    std::vector<double> values(kChunk);
    std::vector<int> states(kChunk);
    for (auto _ : state) {
        double sum = 0;
        for (uint64_t k = 0; k < count; k += kChunk) {
            const int n = static_cast<int>(std::min<uint64_t>(kChunk, count - k));
            if (column) {
                analyzer.GetRecordValues(3, kFirstTime + k, 1, n, values.data(), states.data());
            } else {
                for (int i = 0; i < n; ++i)
                    states[i] = analyzer.GetRecordValue(0, &values[i], nullptr, 3, kFirstTime + k + i);
            }
            // Values without a valid state count as 0. The sum is made in both variants and costs
            // them the same work.
            for (int i = 0; i < n; ++i) sum += states[i] == kValueValid ? values[i] : 0;
        }
        benchmark::DoNotOptimize(sum);
    }
    // The rate is count * 1e-9 per iteration over the time, and kInvert turns it into nanoseconds
    // per value. For ten million records taking 0.2 s an iteration: 0.2 / 0.01 = 20 ns.
    state.counters["ns_per_value"] = benchmark::Counter(
        static_cast<double>(count) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void ReadChannelRecordByRecord(benchmark::State& state) { ReadChannel(state, false); }
void ReadChannelAsColumn(benchmark::State& state) { ReadChannel(state, true); }
// All eight channels as columns, on `threads` threads at once.
void ReadEveryChannel(benchmark::State& state) {
    const auto count = static_cast<uint64_t>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    const std::string& path = Files().File(count);
    // One analyzer is shared by all workers, so this depends on GetRecordValues allowing calls
    // from several threads at once.
    plotparse::CFamilyAnalyzer analyzer(plotparse::kPlotparse);
    if (!analyzer.Open(path)) {
        state.SkipWithError("the file does not open");
        return;
    }
    constexpr int kChannels = 8;
    constexpr int kChunk = 1 << 16;
    for (auto _ : state) {
        // Hands out the channels: each worker takes the next number until it reaches 8. A quick
        // thread takes more channels, and none is read twice in an iteration.
        std::atomic<int> next{0};
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&] {
                // Each worker has its own buffers, so the threads share no output memory.
                std::vector<double> values(kChunk);
                std::vector<int> states(kChunk);
                for (int channel = next++; channel < kChannels; channel = next++) {
                    for (uint64_t k = 0; k < count; k += kChunk) {
                        const int n = static_cast<int>(std::min<uint64_t>(kChunk, count - k));
                        analyzer.GetRecordValues(channel, kFirstTime + k, 1, n, values.data(), states.data());
                        benchmark::DoNotOptimize(values.data());
                    }
                }
            });
        }
        // The workers hold references to `next` and the other locals, so they must end before the
        // iteration does. Starting and joining them is part of the measured time.
        for (std::thread& worker : workers) worker.join();
    }
    state.counters["values"] = static_cast<double>(count) * kChannels;
}
// The arguments are records and threads. Real time is needed because the work runs on other
// threads, which the main thread's CPU time would not show.
BENCHMARK(ReadEveryChannel)
    ->Args({10'000'000, 1})
    ->Args({10'000'000, 4})
    ->Args({10'000'000, 8})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();
// A fixed iteration count bounds the run, as one pass makes ten million calls.
BENCHMARK(ReadChannelRecordByRecord)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ReadChannelAsColumn)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
