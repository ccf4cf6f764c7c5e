// Report files of any content, opened and read through Recparse with the tests'
// HNV module in a program folder of this process: every non-empty file opens,
// and a value read succeeds exactly when its record lies wholly inside the
// file and inside the bounds the header gives, with the bytes the file holds
// there. The expectation is taken from the input bytes, not from the mapping.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_program_folder.h"
#include "recparse.h"

namespace {

// A little-endian field of the input; bytes past its end read as zero, as the
// test module reads them.
uint64_t Field(const uint8_t* data, size_t size, size_t at, size_t width) {
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) {
        if (at + i < size) value |= static_cast<uint64_t>(data[at + i]) << (8 * i);
    }
    return value;
}

// Whether a read must succeed, and the value it must give.
bool Expected(const uint8_t* data, size_t size, int channel, uint64_t time, int64_t* value) {
    const uint64_t dataOffset = Field(data, size, 16, 4), first = Field(data, size, 20, 4),
                   last = Field(data, size, 24, 4), recordSize = Field(data, size, 28, 4),
                   interval = Field(data, size, 32, 4), channels = Field(data, size, 52, 1);
    if (interval == 0 || time < first || time > last) return false;
    if (recordSize == 0 || recordSize > 512) return false;
    if (channel < 0 || static_cast<uint64_t>(channel) >= std::min(channels, recordSize / 8)) return false;
    const uint64_t start = dataOffset + (time - first) / interval * recordSize;
    if (start + recordSize > size) return false;
    std::memcpy(value, data + start + 8 * static_cast<uint64_t>(channel), sizeof *value);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const testing_support::FuzzProgramFolder folder({{HNV_MODULE_PATH, "IO_Device/HNVRPT.so"}}, "input.HNV");
    const std::string& path = folder.WriteInput(data, size);
    const std::unique_ptr<IAnalyzer> analyzer = recparse::CreateRecparse();
    const int opened = analyzer->Open(path);
    if (opened != (size > 0 ? 1 : 0)) std::abort();
    if (!opened) return 0;

    const uint64_t first = Field(data, size, 20, 4), last = Field(data, size, 24, 4),
                   interval = Field(data, size, 32, 4), recordSize = Field(data, size, 28, 4),
                   channels = Field(data, size, 52, 1);
    const _tagReportHeader& header = analyzer->ReportHeader();
    if (header.FirstTime != first || header.LastTime != last || header.ChannelCount != channels) std::abort();

    std::vector<uint64_t> times = {
        first,    first + interval / 2,       first + interval,        first + 3 * interval, last,
        last + 1, first + (last - first) / 2, Field(data, size, 56, 8)};
    if (first > 0) times.push_back(first - 1);
    if (last > 0) times.push_back(last - 1);
    const int wide = static_cast<int>(std::min<uint64_t>(recordSize / 8, 100));
    const int reported = static_cast<int>(channels);
    const int channelList[] = {-1, 0, 1, wide - 1, wide, reported - 1, reported, 63, 64};
    for (const uint64_t time : times) {
        for (const int channel : channelList) {
            int64_t expected = 0;
            const bool ok = Expected(data, size, channel, time, &expected);
            double value = 0;
            if (analyzer->GetReportValue(channel, time, &value) != (ok ? 1 : 0)) std::abort();
            if (ok && value != static_cast<double>(expected)) std::abort();
        }
    }
    return 0;
}
