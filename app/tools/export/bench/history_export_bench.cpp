// Exports a file of a million records (four channels, one value in a thousand
// missing) to workbooks of the real sizes: one file of 16 sheets. Rows go to
// disk as they are made, so the peak memory must not grow with the file
// (counter peak_rss_mb; run under /usr/bin/time -v to see it from outside).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "acquisition/analyzer_registry.h"
#include "acquisition/data_manager.h"
#include "acquisition/spreadsheet/spreadsheet_texts.h"
#include "plugin_folder.h"
#include "tools/export/export_texts.h"
#include "tools/export/history_export.h"
#include "views/dialogs/dialog_texts.h"
#include "views/model/view_texts.h"

namespace {

// Time of record 0. With the interval of one second set below, record k lies at kFirst + k.
constexpr int64_t kFirst = 1700000000;
constexpr int kChannels = 4;

// Linux gives ru_maxrss in KiB, so the division yields MiB. It is the high-water mark of the whole
// process and never falls, so a benchmark reports at least the peak of those run before it.
double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Builds a fake device file of `records` records and plans its export once, outside the loop, so
// that only RunExport is timed.
void BM_ExportRecords(benchmark::State& state, sheet_export::DataFormat format) {
    const int64_t records = state.range(0);
    for (const app_text::TextTable& table : {sheet_export::ExportTexts(), spreadsheet::SpreadsheetTexts(),
                                             views::ViewTexts(), views::dialogs::ViewDialogTexts()}) {
        app_text::RegisterTextTable(table);
    }
    acquisition_test::AnalyzerFolder folder;
    const std::string library = folder.Place(acquisition_test::kAlpha, "Alpha.so");
    acquisition::CAnalyzerRegistry registry;
    registry.LoadAnalyzerFolder(folder.path());
    FakeAnalyzerControl* control = acquisition_test::ResetControl(library);
    control->fillConfig = [records](_tagDevConfig& config) {
        config.FirstTime = kFirst;
        // The last time is itself a record, hence the - 1: 10000 records end at kFirst + 9999.
        config.LastTime = static_cast<uint32_t>(kFirst + records - 1);
        config.RecordInterval = 1;
        config.ChannelCount = kChannels;
        for (int i = 0; i < kChannels; ++i) {
            config.Chnl[i].State = kChannelShown;
            config.Chnl[i].Dot = 2;
            config.Chnl[i].RangeHi = 100;
        }
    };
    control->recordValue = [](int, double* value, double*, int channel, uint64_t time) {
        const auto k = static_cast<int64_t>(time) - kFirst;
        // k depends on the time alone, so all four channels miss the same records: 999, 1999 and
        // so on, ten in a file of 10000.
        if (k % 1000 == 999) return kValueMissing;
        *value = 20.0 + static_cast<double>((k * 7 + channel * 13) % 6000) / 100.0;
        return kValueValid;
    };
    acquisition::CDataManager data(registry);
    if (!data.OpenFile("/records/bench.dat")) {
        state.SkipWithError("the fake file did not open");
        return;
    }
    const std::string out = folder.path() + "/bench.xlsx";
    // Covers the whole file at its own interval, so the plan gets (records - 1) / 1 + 1 =
    // `records` rows.
    const sheet_export::ExportRequest request{
        .start = kFirst, .end = kFirst + records - 1, .intervalMultiplier = 1, .format = format};
    const sheet_export::ExportPlan plan = sheet_export::MakePlan(data, request);
    std::atomic<bool> cancel{false};
    for (auto _ : state) {
        const sheet_export::ExportOutcome outcome = sheet_export::RunExport(data, plan, out, cancel);
        if (outcome.status != sheet_export::ExportStatus::Written) state.SkipWithError(outcome.errorText.c_str());
    }
    state.counters["rows"] = static_cast<double>(records);
    // Decimal megabytes of the file at the chosen path, whereas PeakRssMb divides by 1024.
    state.counters["file_mb"] = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
    state.counters["peak_rss_mb"] = PeakRssMb();
}

void BM_ExportNumbers(benchmark::State& state) { BM_ExportRecords(state, sheet_export::DataFormat::Numbers); }
void BM_ExportTexts(benchmark::State& state) { BM_ExportRecords(state, sheet_export::DataFormat::Texts); }

// The small run comes first because the peak cannot fall: the large run then shows how much it
// adds. One iteration each keeps a long export from being repeated.
BENCHMARK(BM_ExportNumbers)->Arg(10000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ExportTexts)->Arg(1000000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
