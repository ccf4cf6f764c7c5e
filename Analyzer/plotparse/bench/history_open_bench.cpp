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
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // The file of `count` records, written the first time it is asked for.
    const std::string& File(uint64_t count) {
        auto found = files_.find(count);
        if (found != files_.end()) return found->second;
        const std::string path = (root_ / ("records-" + std::to_string(count) + ".TMX")).string();
        const auto size = static_cast<uint32_t>(module_->RecordSize());
        const CountingRecords records(count, size);
        plotparse::HistoryMeta meta;
        meta.form = 38;
        meta.model = module_->Model();
        meta.recordSize = size;
        meta.recordInterval = 1;
        meta.firstTime = kFirstTime;
        meta.moduleHeader = module_->FileHeader(kFirstTime, kFirstTime + static_cast<int64_t>(count) - 1, size, 1);
        meta.image = module_->Image();
        plotparse::DescribeInstrument(*module_, nullptr, meta.config);
        if (!plotparse::WriteHistoryFile(path, meta, &records, 0, count)) std::abort();
        return files_.emplace(count, path).first->second;
    }

private:
    fs::path root_;
    std::unique_ptr<plotparse::ModuleAdapter> module_;
    std::map<uint64_t, std::string> files_;
};

BenchFiles& Files() {
    static BenchFiles files;
    return files;
}

void OpenAndReadTheMiddle(benchmark::State& state) {
    const auto count = static_cast<uint64_t>(state.range(0));
    const std::string& path = Files().File(count);
    const uint64_t middle = kFirstTime + count / 2;
    for (auto _ : state) {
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
        benchmark::DoNotOptimize(value);
    }
    state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
}
BENCHMARK(OpenAndReadTheMiddle)->Arg(10'000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
