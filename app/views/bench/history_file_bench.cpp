// The views and the statistics over real history files: ZM44744 files of ten
// thousand and ten million records of eight channels (the module configured
// from the simulator, the records written through the family analyzers'
// writer), opened through the Plotparse plug-in as the program opens them.
// It times one channel's column read over the whole file, the exact picture
// of the curve page (until every record of every channel is summarised), the
// statistics of every channel over the whole file, and an arrow-key step of
// the curve page beside a redraw of it.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <QApplication>
#include <QKeyEvent>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "acquisition/analyzer_registry.h"
#include "acquisition/data_manager.h"
#include "bench_run.h"
#include "device_config.h"
#include "family.h"
#include "history_writer.h"
#include "show_curve_page.h"
#include "sim/models.h"
#include "sim/server.h"
#include "sim_link.h"
#include "tools/statistics/statistics_run.h"
#include "tools/statistics/statistics_table.h"
#include "views/widgets/curve_ctrl.h"

namespace {

using views_bench::ShowCurvePage;

namespace fs = std::filesystem;

// Processor time of every thread of the process, in seconds.
double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr int64_t kFirstTime = 1'700'000'000;
constexpr int kChannels = 8;

// Records made on demand, each channel a triangle wave in the units the
// ZM44744 module stores (value x 10^decimals): 6..18 mA, -3..3 V, 223.4..283.4
// 'C, a switch, 5..11 mA, 220..380 Ohm, 3500..6500 Hz and a word of no known
// type; channel c runs 2 + c times over the file, with a ripple of a few
// records on top, so that the whole file and a part of it both show a curve.
class WaveRecords final : public plotparse::RecordSource {
public:
    WaveRecords(uint64_t count, uint32_t size) : count_(count), size_(size) {}
    uint64_t Count() const override { return count_; }
    int64_t FirstTime() const override { return kFirstTime; }
    uint32_t Interval() const override { return 1; }
    uint32_t RecordSize() const override { return size_; }
    bool ReadRecords(uint64_t first, uint64_t count, uint8_t* out) const override {
        struct Wave {
            int centre, amplitude;
        };
        static constexpr Wave kWaves[kChannels] = {{12000, 6000}, {0, 300},    {2534, 300},  {0, 0},
                                                   {8000, 3000},  {3000, 800}, {5000, 1500}, {777, 0}};
        for (uint64_t k = first; k < first + count; ++k) {
            uint8_t* record = out + (k - first) * size_;
            for (uint32_t c = 0; 2 * c + 1 < size_ && c < kChannels; ++c) {
                const Wave& wave = kWaves[c];
                const uint64_t period = std::max<uint64_t>(count_ / (2 + c), 2);
                int value = wave.centre;
                if (c == 3) {
                    value = (k / period) % 2 == 0 ? 0 : 1;  // the switch
                } else if (wave.amplitude > 0) {
                    const uint64_t phase = k % period;
                    const uint64_t half = period / 2;
                    const auto rise = static_cast<double>(phase < half ? phase : period - phase) / half;
                    const int ripple = static_cast<int>((k * 2654435761u) % 7) - 3;
                    value =
                        static_cast<int>(wave.centre + wave.amplitude * (2 * rise - 1)) + ripple * wave.amplitude / 100;
                }
                const auto word = static_cast<uint16_t>(value);
                record[2 * c] = static_cast<uint8_t>(word);
                record[2 * c + 1] = static_cast<uint8_t>(word >> 8);
            }
        }
        return true;
    }

private:
    uint64_t count_;
    uint32_t size_;
};

// A program folder with the Plotparse plug-in and the ZM44744 module, a
// registry over it, and the files.
class BenchFiles {
public:
    // The files and the pictures go to $VIEWS_BENCH_KEEP when it names a
    // folder, and stay there; else to a temporary folder removed at the end.
    BenchFiles() {
        if (const char* keep = std::getenv("VIEWS_BENCH_KEEP"); keep != nullptr && *keep != '\0') {
            root_ = keep;
            keep_ = true;
        } else {
            char pattern[] = "/tmp/views-history-bench-XXXXXX";
            if (!::mkdtemp(pattern)) std::abort();
            root_ = pattern;
        }
        std::error_code ignored;
        fs::remove_all(root_ / "program", ignored);
        fs::create_directories(root_ / "program" / "IO_Device");
        fs::create_directories(root_ / "program" / "Analyzer");
        fs::create_directories(root_ / "data");
        fs::copy_file(ZM44744_MODULE_PATH, root_ / "program" / "IO_Device" / "ZM44744.so");
        fs::copy_file(PLOTPARSE_PLUGIN_PATH, root_ / "program" / "Analyzer" / "Plotparse.so");
        ::setenv("TAVERIC_PROGRAM_DIR", (root_ / "program").string().append("/").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
        registry_.LoadAnalyzerFolder((root_ / "program" / "Analyzer").string());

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
        if (keep_) return;
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    bool Keeping() const { return keep_; }
    // Keeps a picture beside the files.
    void KeepPicture(const QImage& picture, const std::string& name) const {
        picture.save(QString::fromStdString((root_ / name).string()));
    }

    // The file of `count` records opened through the registry, written the
    // first time it is asked for.
    std::shared_ptr<acquisition::CDataManager> Open(uint64_t count) {
        auto found = files_.find(count);
        if (found == files_.end()) {
            const std::string path = (root_ / ("records-" + std::to_string(count) + ".TMX")).string();
            const auto size = static_cast<uint32_t>(module_->RecordSize());
            const WaveRecords records(count, size);
            plotparse::HistoryMeta meta;
            meta.form = 38;
            meta.model = module_->Model();
            meta.recordSize = size;
            meta.recordInterval = 1;
            meta.firstTime = kFirstTime;
            meta.moduleHeader = module_->FileHeader(kFirstTime, kFirstTime + static_cast<int64_t>(count) - 1, size, 1);
            meta.image = module_->Image();
            plotparse::DescribeInstrument(*module_, nullptr, meta.config);
            for (int c = 0; c < kChannels; ++c) meta.config.Chnl[c].State = kChannelShown;
            meta.config.GridRecords = static_cast<uint16_t>(std::clamp<uint64_t>(count / 20, 1, 65535));
            if (!fs::exists(path) && !plotparse::WriteHistoryFile(path, meta, &records, 0, count)) std::abort();
            found = files_.emplace(count, path).first;
        }
        auto data = std::make_shared<acquisition::CDataManager>(registry_);
        if (!data->OpenFile(found->second)) std::abort();
        return data;
    }

private:
    fs::path root_;
    bool keep_ = false;
    acquisition::CAnalyzerRegistry registry_;
    std::unique_ptr<plotparse::ModuleAdapter> module_;
    std::map<uint64_t, std::string> files_;
};

BenchFiles& Files() { return views_bench::BenchRun::Keep<BenchFiles>(); }

void WaitUntilRefined(CHisCurveDlg& page) {
    while (page.Chart().Refining()) QApplication::processEvents();
}

// One channel's values over the whole file, as a column.
void BM_ReadColumn(benchmark::State& state) {
    const auto count = static_cast<int64_t>(state.range(0));
    const auto data = Files().Open(static_cast<uint64_t>(count));
    constexpr int kRun = 1 << 16;
    std::vector<double> values(kRun);
    std::vector<int> states(kRun);
    for (auto _ : state) {
        for (int64_t k = 0; k < count; k += kRun) {
            const int n = static_cast<int>(std::min<int64_t>(kRun, count - k));
            data->ReadColumn(3, static_cast<uint64_t>(kFirstTime + k), 1, n, values.data(), states.data(), true);
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["ns_per_value"] = benchmark::Counter(
        static_cast<double>(count) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Opening the file and showing its curve page until the picture is exact:
// every record of the eight channels summarised.
void BM_ExactPicture(benchmark::State& state) {
    const auto count = static_cast<uint64_t>(state.range(0));
    double first = 0;
    const double cpuBefore = ProcessSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto page = ShowCurvePage(Files().Open(count));
        first += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (state.range(1) > 0) page->Chart().Summaries().SetThreads(static_cast<int>(state.range(1)));
        // With the files kept, the pictures to look at (and slower timings).
        const bool pictures = Files().Keeping();
        const std::string suffix = std::to_string(count) + ".png";
        if (pictures) Files().KeepPicture(page->grab().toImage(), "first-picture-" + suffix);
        WaitUntilRefined(*page);
        if (pictures) {
            Files().KeepPicture(page->grab().toImage(), "exact-picture-" + suffix);
            page->Chart().SelectAll();
            Files().KeepPicture(page->grab().toImage(), "whole-file-" + suffix);
        }
        benchmark::DoNotOptimize(page.get());
    }
    state.counters["first_picture_s"] = first / static_cast<double>(state.iterations());
    state.counters["cpu_all_threads_s"] = (ProcessSeconds() - cpuBefore) / static_cast<double>(state.iterations());
}

// The statistics of every channel over the whole file.
void BM_Statistics(benchmark::State& state) {
    const auto count = static_cast<int64_t>(state.range(0));
    const auto data = Files().Open(static_cast<uint64_t>(count));
    statistics::StatPlan plan = statistics::MakePlan(*data->Config(), {.start = kFirstTime,
                                                                       .end = kFirstTime + count - 1,
                                                                       .lower = 300,
                                                                       .upper = 700,
                                                                       .pulseLow = 300,
                                                                       .pulseHigh = 700});
    if (state.range(1) > 0) plan.threads = static_cast<int>(state.range(1));
    const std::atomic<bool> cancel{false};
    int samples = 0;
    const double cpuBefore = ProcessSeconds();
    for (auto _ : state) {
        const statistics::StatOutcome outcome = statistics::RunStatistics(plan, statistics::DataReader(*data), cancel);
        samples = static_cast<int>(outcome.channels.size());
    }
    state.counters["channels"] = samples;
    state.counters["threads"] = plan.threads;
    state.counters["cpu_all_threads_s"] = (ProcessSeconds() - cpuBefore) / static_cast<double>(state.iterations());
}

struct ShownPage {
    std::unique_ptr<CHisCurveDlg> page;
};

CHisCurveDlg& RefinedPage(uint64_t count) {
    ShownPage& shown = views_bench::BenchRun::Keep<std::map<uint64_t, ShownPage>>()[count];
    if (!shown.page) {
        shown.page = ShowCurvePage(Files().Open(count));
        WaitUntilRefined(*shown.page);
    }
    return *shown.page;
}

// A redraw of the curve page, and one arrow-key step, with the whole file in
// the plot (a window over the whole strip) or one plot width of it (a marker).
void Step(benchmark::State& state, bool wholeFile, bool arrow) {
    CCurveCtrl& chart = RefinedPage(static_cast<uint64_t>(state.range(0))).Chart();
    if (wholeFile) {
        chart.SelectAll();
    } else {
        chart.SetTimeRange(kFirstTime + 1000, kFirstTime + 1000);
    }
    bool right = true;
    for (auto _ : state) {
        if (arrow) {
            QKeyEvent press(QEvent::KeyPress, right ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
            QApplication::sendEvent(&chart, &press);
            right = !right;
        } else {
            chart.Redraw();
        }
    }
}
void BM_Redraw(benchmark::State& state) { Step(state, false, false); }
void BM_ArrowStep(benchmark::State& state) { Step(state, false, true); }
void BM_RedrawWholeFile(benchmark::State& state) { Step(state, true, false); }
void BM_ArrowStepWholeFile(benchmark::State& state) { Step(state, true, true); }

BENCHMARK(BM_ReadColumn)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExactPicture)
    ->Args({10'000, 0})
    ->Args({10'000'000, 0})
    ->Args({10'000'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_Statistics)
    ->Args({10'000, 0})
    ->Args({10'000'000, 0})
    ->Args({10'000'000, 1})
    ->Args({10'000'000, 4})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_Redraw)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrowStep)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawWholeFile)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrowStepWholeFile)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    views_bench::BenchRun run(argc, argv);
    return run.Run();
}
