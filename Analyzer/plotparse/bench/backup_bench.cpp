// The cost of the minute's backup over a long acquisition: one line of eight
// instruments, each with a live store (ZM44744 records of 16 bytes, one a
// second) and its backup file kept current the way the family analyzers keep
// it. It measures the backups of the last few minutes of day 1 and of day 30
// (the days between are put into the stores at once and saved by one backup
// that is not counted), and for comparison one backup at each of those times
// that rewrites the whole file, as every backup did before.
//
//   plotparse_backup_bench [--instruments N] [--minutes M] [--days D] [--folder F]
//
// It prints, for each day, the bytes handed to the system and the time of one
// backup of the whole line (the mean and the longest of M minutes).
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "growing_history_file.h"
#include "history_writer.h"
#include "record_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kRecordSize = 16;
constexpr int64_t kFirstTime = 1'773'540'000;
constexpr int kDay = 86400;

struct Options {
    int instruments = 8;
    int minutes = 5;
    int days = 30;
    std::string folder;
};

// One instrument: its store, its backup file and the metadata its analyzer
// would give (the sizes of a ZM44744's: module header, image, configuration
// block).
struct Instrument {
    std::unique_ptr<plotparse::RecordStore> store;
    plotparse::GrowingHistoryFile backup;
    std::string path;
    int64_t next = kFirstTime;  // the time of the next record

    plotparse::HistoryMeta MetaFor(uint64_t count) const {
        plotparse::HistoryMeta meta;
        meta.form = 38;
        meta.model = "ZM44744";
        meta.moduleHeader.assign(64, 0);
        std::memcpy(meta.moduleHeader.data(), &count, sizeof count);
        meta.image.assign(2048, 0x11);
        meta.recordSize = kRecordSize;
        meta.recordInterval = 1;
        meta.firstTime = kFirstTime;
        return meta;
    }
    // `seconds` more records, one a second; the value changes with the time.
    void Acquire(int64_t seconds) {
        std::vector<uint8_t> record(kRecordSize);
        const int64_t until = next + seconds;
        if (store->Count() == 0 && next < until) {
            std::memcpy(record.data(), &next, sizeof next);
            store->Put(next++, record.data(), nullptr);
        }
        // Long stretches go in as gaps of one record repeated, as a store fills them.
        while (next < until) {
            const int64_t step = std::min<int64_t>(until - next, plotparse::RecordStore::kMaxGapRecords);
            std::memcpy(record.data(), &next, sizeof next);
            const int64_t at = next + step - 1;
            store->Put(at, record.data(), record.data());
            next = at + 1;
        }
    }
    bool Backup() {
        return backup.Update(
            path, [this](uint64_t count) { return MetaFor(count); }, *store, store->Count());
    }
    bool RewriteWhole(const std::string& to) const {
        return plotparse::WriteHistoryFile(to, MetaFor(store->Count()), store.get(), 0, store->Count());
    }
};

struct Figures {
    double meanMs = 0;
    double longestMs = 0;
    uint64_t bytes = 0;  // per backup of the line
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// M minutes of acquisition, each followed by the backup of every instrument.
bool MeasureMinutes(std::vector<Instrument>& line, int minutes, Figures& out) {
    double total = 0;
    uint64_t bytes = 0;
    for (int m = 0; m < minutes; ++m) {
        for (Instrument& instrument : line) instrument.Acquire(60);
        const Clock::time_point start = Clock::now();
        for (Instrument& instrument : line) {
            if (!instrument.Backup()) return false;
            bytes += instrument.backup.LastBytesWritten();
        }
        const double ms = Ms(Clock::now() - start);
        total += ms;
        out.longestMs = std::max(out.longestMs, ms);
    }
    out.meanMs = total / minutes;
    out.bytes = bytes / static_cast<uint64_t>(minutes);
    return true;
}

// One backup of the line as it was done before: every file written whole.
bool MeasureWholeRewrite(const std::vector<Instrument>& line, const std::string& folder, Figures& out) {
    const Clock::time_point start = Clock::now();
    for (size_t i = 0; i < line.size(); ++i) {
        const std::string to = folder + "/whole" + std::to_string(i) + ".TMX";
        if (!line[i].RewriteWhole(to)) return false;
        out.bytes += fs::file_size(to);
        fs::remove(to);
    }
    out.meanMs = out.longestMs = Ms(Clock::now() - start);
    return true;
}

void Print(const char* what, int day, const Figures& figures) {
    std::printf("day %2d, %-22s %10.1f KB a backup, %8.1f ms mean, %8.1f ms longest\n", day, what,
                static_cast<double>(figures.bytes) / 1024, figures.meanMs, figures.longestMs);
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (arg == "--instruments") {
            options.instruments = std::atoi(value);
        } else if (arg == "--minutes") {
            options.minutes = std::atoi(value);
        } else if (arg == "--days") {
            options.days = std::atoi(value);
        } else if (arg == "--folder") {
            options.folder = value;
        } else {
            return false;
        }
    }
    return options.instruments > 0 && options.minutes > 0 && options.days > 1;
}

int Run(const Options& options) {
    std::string folder = options.folder;
    if (folder.empty()) {
        char pattern[] = "/tmp/backup-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return 2;
        folder = pattern;
    }
    std::vector<Instrument> line(static_cast<size_t>(options.instruments));
    for (size_t i = 0; i < line.size(); ++i) {
        line[i].store = plotparse::RecordStore::Create(folder + "/temp" + std::to_string(i) + ".tmp", kRecordSize, 1);
        line[i].path = folder + "/BACKUP@" + std::to_string(i) + ".TMX";
        if (!line[i].store) return 2;
    }
    std::printf("%d instruments, %u-byte records every second, backups of %d minutes on day 1 and day %d\n",
                options.instruments, kRecordSize, options.minutes, options.days);

    // Day 1 up to its last minutes; the first backup writes each file whole.
    for (Instrument& instrument : line) {
        instrument.Acquire(kDay - 60 * options.minutes);
        if (!instrument.Backup()) return 1;
    }
    Figures day1, whole1, dayN, wholeN;
    if (!MeasureMinutes(line, options.minutes, day1) || !MeasureWholeRewrite(line, folder, whole1)) return 1;
    // The days between, saved by one backup that is not counted.
    for (Instrument& instrument : line) {
        instrument.Acquire(static_cast<int64_t>(options.days - 1) * kDay - 60 * options.minutes);
        if (!instrument.Backup()) return 1;
    }
    if (!MeasureMinutes(line, options.minutes, dayN) || !MeasureWholeRewrite(line, folder, wholeN)) return 1;

    Print("appending backup:", 1, day1);
    Print("appending backup:", options.days, dayN);
    Print("whole rewrite:", 1, whole1);
    Print("whole rewrite:", options.days, wholeN);
    std::printf("backup files on day %d: %.1f MB each\n", options.days,
                static_cast<double>(fs::file_size(line[0].path)) / (1024 * 1024));
    line.clear();
    if (options.folder.empty()) fs::remove_all(folder);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: plotparse_backup_bench [--instruments N] [--minutes M] [--days D] [--folder F]\n");
        return 2;
    }
    return Run(options);
}
