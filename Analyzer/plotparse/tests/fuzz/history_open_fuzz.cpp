// History files of any content, opened as the format reader and as both family
// analyzers (with the ZM44744 and Y8BS574 modules in a program folder of this
// process) and read: nothing crashes or reads outside the file, an analyzer
// opens only what the format reader accepts, and the records the reader
// reports lie exactly inside the file. Each input is tried as it is and with
// its checksums made right, so that changed fields reach the modules too.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "crc32.h"
#include "family.h"
#include "family_analyzer.h"
#include "fuzz_program_folder.h"
#include "history_reader.h"

namespace {

void ReadEverywhere(IAnalyzer& analyzer) {
    const _tagDevConfig& config = analyzer.DevConfig();
    const uint64_t first = config.FirstTime;
    const uint64_t last = config.LastTime;
    const uint64_t times[] = {first, first + (last - first) / 2, last, last + 1, first > 0 ? first - 1 : 0};
    for (const uint64_t time : times) {
        for (int channel = -1; channel <= config.ChannelCount; ++channel) {
            double value = 0;
            double fraction = 0;
            analyzer.GetRecordValue(0, &value, &fraction, channel, time);
            analyzer.FormatValue(1, value, channel);
        }
    }
    for (int i = 0; i < analyzer.GetLabelCount() && i < 4; ++i) {
        std::string text;
        int64_t time = 0;
        if (!analyzer.GetLabel(i, &text, &time)) std::abort();
    }
    const int configSize = analyzer.GetConfigSize();
    if (configSize > 0) {
        std::vector<uint8_t> image(static_cast<size_t>(configSize));
        if (analyzer.GetConfigData(image.data()) != configSize) std::abort();
    }
    uint8_t raw[4096];
    analyzer.ReadRawData(0, sizeof raw, raw);
}

// The input with the head's and the metadata's CRC-32 recomputed where the
// head's sizes allow (the format's offsets: sizes at 32 to 47, CRCs at 80 and
// 252, sections from 256).
std::vector<uint8_t> WithChecksumsMadeRight(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    if (size < plotparse::kHeadSize) return bytes;
    uint64_t end = plotparse::kHeadSize;
    for (size_t at = 32; at < 48; at += 4) {
        uint32_t section = 0;
        std::memcpy(&section, bytes.data() + at, sizeof section);
        end += section;
    }
    if (end <= size) {
        const uint32_t crc = plotparse::Crc32(bytes.data() + plotparse::kHeadSize, end - plotparse::kHeadSize);
        std::memcpy(bytes.data() + 80, &crc, sizeof crc);
    }
    const uint32_t headCrc = plotparse::Crc32(bytes.data(), 252);
    std::memcpy(bytes.data() + 252, &headCrc, sizeof headCrc);
    return bytes;
}

void OpenAndRead(const testing_support::FuzzProgramFolder& folder, const uint8_t* data, size_t size) {
    const std::string& path = folder.WriteInput(data, size);

    plotparse::HistoryError error = plotparse::HistoryError::kNone;
    const auto reader = plotparse::HistoryReader::Open(path, &error);
    if (reader) {
        const plotparse::HistoryMeta& meta = reader->Meta();
        const uint64_t recordBytes = reader->Count() * reader->RecordSize();
        if (recordBytes > size) std::abort();
        std::vector<uint8_t> record(reader->RecordSize());
        if (reader->Count() > 0) {
            if (!reader->ReadRecords(0, 1, record.data())) std::abort();
            if (!reader->ReadRecords(reader->Count() - 1, 1, record.data())) std::abort();
            // The last record is the file's last bytes.
            if (!std::equal(record.begin(), record.end(), data + size - record.size())) std::abort();
        }
        if (reader->ReadRecords(reader->Count(), 1, record.data())) std::abort();
        if (meta.labels.Count() > static_cast<int>(plotparse::kMaxLabels)) std::abort();
    }

    for (const plotparse::Family* family : {&plotparse::kPlotparse, &plotparse::kTallyparse}) {
        plotparse::CFamilyAnalyzer analyzer(*family);
        if (!analyzer.Open(path)) continue;
        if (!reader) std::abort();
        ReadEverywhere(analyzer);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The modules find the link library one folder up, as in the program's folder.
    static const testing_support::FuzzProgramFolder folder(
        {{WIRELINK_PATH, std::filesystem::path(WIRELINK_PATH).filename().string()},
         {ZM44744_MODULE_PATH, "IO_Device/" + std::filesystem::path(ZM44744_MODULE_PATH).filename().string()},
         {Y8BS574_MODULE_PATH, "IO_Device/" + std::filesystem::path(Y8BS574_MODULE_PATH).filename().string()}},
        "input.TMX");
    OpenAndRead(folder, data, size);
    const std::vector<uint8_t> repaired = WithChecksumsMadeRight(data, size);
    OpenAndRead(folder, repaired.data(), repaired.size());
    return 0;
}
