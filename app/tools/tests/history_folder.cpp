/*
 * Builds history files whose every record can be predicted. A template takes its head and
 * configuration from a real file, opened directly or first uploaded from the simulated instrument
 * and saved. For each shape, writing copies that head, sets the start, interval and count, and
 * hands the writer a source that computes records when asked. The standard folder lists shapes
 * with chosen gaps and overlaps, which are then written one after another from one template.
 */
#include "history_folder.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "acquisition/file_extension.h"
#include "device_config.h"
#include "family_bench.h"
#include "history_reader.h"
#include "history_writer.h"
#include "record_source.h"

namespace tools_testing {
namespace {

using plotparse::HistoryMeta;

// Records computed on demand, so that a file of millions of records costs no
// memory to write.
class GeneratedRecords final : public plotparse::RecordSource {
public:
    GeneratedRecords(const FileShape& shape, int channels, uint32_t recordSize)
        : shape_(shape), channels_(channels), size_(recordSize) {}

    uint64_t Count() const override { return shape_.count; }
    int64_t FirstTime() const override { return shape_.firstTime; }
    uint32_t Interval() const override { return shape_.interval; }
    uint32_t RecordSize() const override { return size_; }
    // The buffer must hold count times the record size. A range that runs past the last record is
    // refused before anything is written to it.
    bool ReadRecords(uint64_t first, uint64_t count, uint8_t* out) const override {
        if (first + count > shape_.count) return false;
        for (uint64_t k = first; k < first + count; ++k) {
            // The value depends on the record's time, not its index, so files with the same seed
            // agree wherever their times overlap.
            const int64_t time = shape_.firstTime + static_cast<int64_t>(k * shape_.interval);
            const std::vector<uint8_t> record = GeneratedRecord(shape_.seed, time, channels_);
            // A record may be longer than its channel values; clearing it first keeps leftovers of
            // the caller's buffer out of the file.
            std::memset(out, 0, size_);
            std::memcpy(out, record.data(), std::min<size_t>(record.size(), size_));
            out += size_;
        }
        return true;
    }

private:
    FileShape shape_;
    int channels_;
    uint32_t size_;
};

// The first letter of the first channel's name changed in the image of a
// 48-operation module (sections A and B of 64 bytes each come before the
// channel records, whose names come first): a configuration that the splice
// must refuse as foreign.
HistoryMeta WithRenamedChannel(HistoryMeta meta) {
    constexpr size_t kFirstChannelName = 2 * 64;
    if (meta.form != 48 || meta.image.size() <= kFirstChannelName) {
        throw std::runtime_error("the template is not a file of a 48-operation module");
    }
    uint8_t& letter = meta.image[kFirstChannelName];
    // Either branch gives a letter other than the one found, even when the name already starts
    // with Q.
    letter = letter == 'Q' ? 'R' : 'Q';
    // The raw image and the parsed configuration hold the same name, so both change together or
    // they would disagree.
    meta.config.Chnl[0].Name[0] = static_cast<char>(letter);
    return meta;
}

}  // namespace

std::vector<uint8_t> GeneratedRecord(uint8_t seed, int64_t time, int channels) {
    std::vector<uint8_t> record(static_cast<size_t>(channels) * 2);
    for (int channel = 0; channel < channels; ++channel) {
        // The wave repeats every 200 minutes and each channel runs 17 minutes ahead of the one
        // before. Records within the same minute are equal.
        const int64_t phase = ((time / 60) + channel * 17) % 200;
        const int64_t triangle = phase < 100 ? phase : 200 - phase;
        // For seed 1, channel 0 and time 1'700'000'000, the phase is 133, the triangle 67 and the
        // value 100 + 536 + 10 = 646, stored as 0x86, 0x02. The largest value possible, 3450, fits
        // 16 bits.
        const auto value = static_cast<uint16_t>(100 + triangle * 8 + seed * 10);
        record[static_cast<size_t>(channel) * 2] = static_cast<uint8_t>(value & 0xFF);
        record[static_cast<size_t>(channel) * 2 + 1] = static_cast<uint8_t>(value >> 8);
    }
    return record;
}

HistoryTemplate::HistoryTemplate(HistoryMeta meta, std::string extension)
    : meta_(std::move(meta)), extension_(std::move(extension)) {
    meta_.labels = plotparse::LabelList();
    // No more channels are generated than a record has room for at two bytes each.
    channels_ = std::min<int>(meta_.config.ChannelCount, static_cast<int>(meta_.recordSize / 2));
    // Copied after the labels are cleared, so the two variants differ only in the channel name.
    // This throws for a template of another module form.
    other_ = WithRenamedChannel(meta_);
}

HistoryTemplate HistoryTemplate::FromFile(const std::string& path) {
    plotparse::HistoryError error = plotparse::HistoryError::kNone;
    const std::unique_ptr<plotparse::HistoryReader> reader = plotparse::HistoryReader::Open(path, &error);
    if (!reader) throw std::runtime_error(path + ": " + plotparse::HistoryErrorText(error));
    return HistoryTemplate(reader->Meta(), acquisition::ExtensionOf(path));
}

HistoryTemplate HistoryTemplate::FromSimulator() {
    using namespace plotparse_test;
    const InstalledFamilies families;
    SimulatedInstrument instrument("Y8BS574", Line::kTcp);
    const std::string identity = ReadIdentity(instrument.link());
    const auto manager = families.NewManager();
    if (!manager->CreateTempStore(identity, acquisition::DataMode::Upload)) {
        throw std::runtime_error("no upload store for " + identity);
    }
    IAnalyzer& analyzer = *manager->Analyzer();
    uint32_t span[2] = {};
    std::atomic<int> progress{0};
    std::atomic<int> cancel{0};
    // The order matters: the second call fills span, whose end the upload then uses. The calls
    // also report success differently, the info call with 1 and the upload with 0.
    if (analyzer.GetHistoryFileCount(&instrument.link()) < 1 ||
        analyzer.GetHistoryFileInfo(&instrument.link(), 0, span) != 1 ||
        analyzer.UploadHistoryFile(&instrument.link(), span[1], &progress, &cancel) != 0) {
        throw std::runtime_error("the simulated instrument gave no history");
    }
    manager->AdoptAnalyzerConfig();
    // A short stretch at the end is enough, since only the head and configuration of the saved
    // file are kept.
    if (manager->UploadHistoryRange(&instrument.link(), span[1], 0, span[1] - 600, span[1], &progress, &cancel) != 0) {
        throw std::runtime_error("the simulated instrument's records did not upload");
    }
    const std::string path = DataPath("template." + analyzer.GetFileExt());
    if (!manager->SaveFile(path, 0, 0)) throw std::runtime_error("the uploaded template was not saved");
    HistoryTemplate result = FromFile(path);
    std::filesystem::remove(path);
    return result;
}

bool HistoryTemplate::Write(const std::string& folder, const FileShape& shape) const {
    HistoryMeta meta = shape.otherConfig ? other_ : meta_;
    meta.recordInterval = shape.interval;
    meta.firstTime = shape.firstTime;
    plotparse::SetRecordSpan(meta.config, meta.config.ChannelCount, shape.interval, shape.count, shape.firstTime);
    // The record size is read here because meta is moved away in the next statement.
    const GeneratedRecords records(shape, channels_, meta.recordSize);
    return plotparse::WriteHistoryFile((std::filesystem::path(folder) / shape.name).string(), std::move(meta), &records,
                                       0, shape.count);
}

std::vector<FileShape> StandardFolder(int64_t start, const std::string& extension) {
    // Seeds differ from file to file, so a record in an overlap shows its origin: at record 195,
    // D's values are 10 above C's. X begins right where F ends, at 340, so only its configuration
    // sets it apart.
    const auto at = [start](int64_t record) { return start + record * 60; };
    const std::string dot = "." + extension;
    return {
        {"A" + dot, at(0), 60, 100, 1},        {"B" + dot, at(100), 60, 50, 2}, {"C" + dot, at(160), 60, 40, 3},
        {"D" + dot, at(190), 60, 70, 4},       {"E" + dot, at(200), 60, 30, 5}, {"F" + dot, at(320), 60, 20, 6},
        {"X" + dot, at(340), 60, 20, 7, true},
    };
}

bool WriteFolder(const HistoryTemplate& from, const std::string& folder, const std::vector<FileShape>& shapes) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Stops at the first file that fails, leaving the earlier ones in place; an empty list counts
    // as success. An error in creating the folder is not reported by itself.
    return std::all_of(shapes.begin(), shapes.end(), [&](const FileShape& shape) { return from.Write(folder, shape); });
}

}  // namespace tools_testing
