// The history views over files of 10 thousand and 10 million records: opening
// a file and showing its curve page (the first drawing included, which reads
// a few records a pixel column where the summaries are not read yet), the
// summaries read in slices between events until the picture is drawn again
// from them, redraws of the curve page (which read what the pixels show, so
// the two cost about the same), and paging through the data list of every
// record (each page reads only the rows it shows).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "acquisition/analyzer_registry.h"
#include "acquisition/data_manager.h"
#include "bench_run.h"
#include "plugin_folder.h"
#include "show_curve_page.h"
#include "views/widgets/curve_ctrl.h"
#include "views/widgets/data_list.h"

namespace {

using views_bench::ShowCurvePage;

constexpr int64_t kFirst = 1700000000;
constexpr int kChannels = 4;

struct Page {
    std::shared_ptr<acquisition::CDataManager> data;
    std::unique_ptr<CHisCurveDlg> page;
    double firstDrawSeconds = 0;
};

// The fake analyzer plug-in, loaded once, and its control block.
struct Plugin {
    acquisition::CAnalyzerRegistry registry;
    FakeAnalyzerControl* control = nullptr;
};

Plugin& TheFake() {
    Plugin& plugin = views_bench::BenchRun::Keep<Plugin>();
    if (!plugin.control) {
        acquisition_test::AnalyzerFolder folder;
        const std::string path = folder.Place(acquisition_test::kAlpha, "Alpha.so");
        plugin.registry.LoadAnalyzerFolder(folder.path());
        plugin.control = acquisition_test::ResetControl(path);
    }
    return plugin;
}

// The fake serves a file of `records` records every second: four channels
// of slow waves with noise, one record in a thousand missing.
void ServeRecords(int64_t records) {
    FakeAnalyzerControl* control = TheFake().control;
    control->fillConfig = [records](_tagDevConfig& config) {
        config.FirstTime = kFirst;
        config.LastTime = static_cast<uint32_t>(kFirst + records - 1);
        config.RecordInterval = 1;
        config.ChannelCount = kChannels;
        config.GridRecords = static_cast<uint16_t>(std::clamp<int64_t>(records / 20, 1, 65535));
        config.ShowGrid = 1;
        config.ClrGrid = 0x404040;
        for (int i = 0; i < kChannels; ++i) {
            config.Chnl[i].State = kChannelShown;
            config.Chnl[i].RangeHi = 100;
            config.Chnl[i].Clr = 0x0000FF << (i * 4);
            config.Chnl[i].PenWidth = 1;
        }
    };
    // What an analyzer over a mapped file does per read: a little integer
    // arithmetic, no more.
    control->recordValue = [](int, double* value, double*, int channel, uint64_t time) {
        const auto k = static_cast<int64_t>(time) - kFirst;
        if (k % 1000 == 999) return kValueNone;
        const int64_t period = 4000 + 1000 * channel;
        const int64_t phase = k % period;
        const int64_t triangle = phase < period / 2 ? phase : period - phase;
        const uint64_t noise = (static_cast<uint64_t>(k) * 2654435761u + channel * 97u) % 1000;
        *value = 20 + 60.0 * static_cast<double>(triangle) / static_cast<double>(period / 2) + noise / 100.0;
        return kValueValid;
    };
}

std::shared_ptr<acquisition::CDataManager> OpenRecords(int64_t records) {
    ServeRecords(records);
    auto data = std::make_shared<acquisition::CDataManager>(TheFake().registry);
    data->OpenFile("/records/bench.dat");
    return data;
}

// Events until the summaries of the page are read and the curve drawn again.
void WaitUntilRead(CHisCurveDlg& page) {
    while (page.Chart().Summaries().Building()) QApplication::processEvents();
}

Page& PageFor(int64_t records) {
    Page& page = views_bench::BenchRun::Keep<std::map<int64_t, Page>>()[records];
    if (page.page) return page;
    page.data = OpenRecords(records);
    const auto start = std::chrono::steady_clock::now();
    page.page = ShowCurvePage(page.data);
    page.firstDrawSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    WaitUntilRead(*page.page);
    return page;
}

void Redraw(benchmark::State& state, bool wholeFile) {
    Page& page = PageFor(state.range(0));
    CCurveCtrl& chart = page.page->Chart();
    if (wholeFile) {
        chart.SelectAll();
    } else {
        chart.SetTimeRange(kFirst, kFirst);
    }
    FakeAnalyzerControl* control = TheFake().control;
    const int readsBefore = control->recordValueCalls;
    for (auto _ : state) chart.Redraw();
    state.counters["reads"] =
        static_cast<double>(control->recordValueCalls - readsBefore) / static_cast<double>(state.iterations());
    state.counters["records"] = static_cast<double>(state.range(0));
    state.counters["first_draw_s"] = page.firstDrawSeconds;
}

// The page as it opens: one plot width of records, the whole file in the strip.
void BM_CurvePageRedraw(benchmark::State& state) { Redraw(state, false); }
// The whole file in the plot and in the strip.
void BM_CurvePageRedrawWholeFile(benchmark::State& state) { Redraw(state, true); }

// Opening the file and showing its curve page, as the user opens a file;
// with `read`, until every record is read and the curve drawn from them.
void OpenAndShow(benchmark::State& state, bool read) {
    FakeAnalyzerControl* control = TheFake().control;
    int64_t reads = 0;
    for (auto _ : state) {
        auto data = OpenRecords(state.range(0));
        const int readsBefore = control->recordValueCalls;
        auto page = ShowCurvePage(std::move(data));
        if (read) WaitUntilRead(*page);
        reads += control->recordValueCalls - readsBefore;
        benchmark::DoNotOptimize(page.get());
    }
    state.counters["reads"] = static_cast<double>(reads) / static_cast<double>(state.iterations());
    state.counters["records"] = static_cast<double>(state.range(0));
}

void BM_OpenAndShowCurvePage(benchmark::State& state) { OpenAndShow(state, false); }
void BM_OpenUntilEveryRecordIsRead(benchmark::State& state) { OpenAndShow(state, true); }

// Page down through the data list of every record, each page drawn.
void BM_DataListPageDown(benchmark::State& state) {
    CDataList list;
    list.resize(1280, 800);
    list.SetDataManager(OpenRecords(state.range(0)));
    list.show();
    QApplication::processEvents();
    views::DataListState& rows = list.State();
    rows.SetTimeRange(kFirst, kFirst + state.range(0) - 1);
    FakeAnalyzerControl* control = TheFake().control;
    const int readsBefore = control->recordValueCalls;
    for (auto _ : state) {
        rows.VerticalScroll(views::ScrollAction::PageForward, 0);
        list.Redraw();
    }
    state.counters["reads_per_page"] =
        static_cast<double>(control->recordValueCalls - readsBefore) / static_cast<double>(state.iterations());
    state.counters["rows_shown"] = rows.VisibleRows();
    state.counters["channels"] = kChannels;
    state.counters["records"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_OpenAndShowCurvePage)->Arg(10000)->Arg(10000000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenUntilEveryRecordIsRead)->Arg(10000)->Arg(10000000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurvePageRedraw)->Arg(10000)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurvePageRedrawWholeFile)->Arg(10000)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataListPageDown)->Arg(10000)->Arg(10000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // A program folder of its own for the plug-in, and no display.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "views_curve_bench";
    std::filesystem::create_directories(root / "program");
    std::filesystem::create_directories(root / "data");
    setenv("TAVERIC_PROGRAM_DIR", (root / "program").string().append("/").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    int exitCode = 0;
    {
        views_bench::BenchRun run(argc, argv);
        exitCode = run.Run();
    }
    std::filesystem::remove_all(root);
    return exitCode;
}
