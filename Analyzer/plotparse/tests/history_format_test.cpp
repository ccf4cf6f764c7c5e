// The history file: what is written reads back the same, and a file that is
// not whole or not ours is refused with the reason, never read as records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "crc32.h"
#include "history_reader.h"
#include "history_writer.h"
#include "memory_records.h"
#include "temp_folder.h"

namespace plotparse_test {
namespace {

using plotparse::HistoryError;
using plotparse::HistoryMeta;
using plotparse::HistoryReader;

// The byte counts expected below rest on this size: five records make 60 bytes, and a raw read
// from offset 50 has 10 left.
constexpr uint32_t kRecordSize = 12;

// Gives equal content on each call, since tests write one copy and compare what they read with
// another. The 28-byte module header also sets where the image starts in the file, 256 + 28 = 284,
// which the flipped image byte relies on.
HistoryMeta SampleMeta() {
    HistoryMeta meta;
    meta.form = 38;
    meta.model = "W54N74x";
    meta.moduleHeader.assign(28, 0x11);
    meta.image.assign(256, 0x22);
    std::strcpy(meta.config.Alias, "Tank 7");
    meta.config.ChannelCount = 2;
    meta.labels.Add("start", 1'700'000'000);
    meta.labels.Add("\xE5\x8A\xA0\xE7\x83\xAD", 1'700'000'120);  // UTF-8
    meta.recordSize = kRecordSize;
    meta.recordInterval = 60;
    meta.firstTime = 1'700'000'000;
    return meta;
}

// A file that cannot be opened gives an empty vector and no error of its own.
std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Old content is dropped first, so a short input leaves no tail of a longer one written before to
// the same path. The stream closes on return, so the bytes are out before a reader opens the file.
void PutBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Each test gets a fixture of its own, with a new folder and a newly written sample, so a test may
// overwrite path_ or damage its bytes without touching the others.
class HistoryFile : public ::testing::Test {
protected:
    void SetUp() override {
        records_ = std::make_unique<MemoryRecords>(kRecordSize, 60, 1'700'000'000);
        // Record k starts with byte 16 * k and counts up from there, so any byte read back tells
        // its place: record 3 starts with 48, and byte 2 of record 4 is 66.
        for (uint8_t seed = 0; seed < 5; ++seed) records_->AddPattern(static_cast<uint8_t>(seed * 16));
        ASSERT_TRUE(plotparse::WriteHistoryFile(path_, SampleMeta(), records_.get(), 0, records_->Count()));
        bytes_ = FileBytes(path_);
    }

    // Opens the bytes as a file; the reason of a refusal in *error.
    std::unique_ptr<HistoryReader> OpenBytes(const std::vector<uint8_t>& bytes, HistoryError* error) {
        // The same name serves every call, so a reader got from an earlier call has its file
        // rewritten by the next one.
        const std::string path = folder_.path() + "/other.TMX";
        PutBytes(path, bytes);
        return HistoryReader::Open(path, error);
    }

    // Must stay declared before path_, whose initializer asks it for the folder's path.
    testing_support::TempFolder folder_;
    std::string path_ = folder_.path() + "/sample.TMX";
    std::unique_ptr<MemoryRecords> records_;
    std::vector<uint8_t> bytes_;
};

TEST_F(HistoryFile, ReadsBackWhatWasWritten) {
    HistoryError error = HistoryError::kUnreadable;
    const auto reader = HistoryReader::Open(path_, &error);
    ASSERT_TRUE(reader) << plotparse::HistoryErrorText(error);
    const HistoryMeta expected = SampleMeta();
    const HistoryMeta& meta = reader->Meta();
    EXPECT_EQ(meta.form, expected.form);
    EXPECT_EQ(meta.model, expected.model);
    EXPECT_EQ(meta.moduleHeader, expected.moduleHeader);
    EXPECT_EQ(meta.image, expected.image);
    EXPECT_EQ(std::memcmp(&meta.config, &expected.config, sizeof meta.config), 0);
    EXPECT_EQ(meta.labels, expected.labels);
    EXPECT_EQ(reader->Count(), 5u);
    EXPECT_EQ(reader->FirstTime(), 1'700'000'000);
    EXPECT_EQ(reader->Interval(), 60u);

    std::vector<uint8_t> all(5 * kRecordSize);
    ASSERT_TRUE(reader->ReadRecords(0, 5, all.data()));
    EXPECT_EQ(all, records_->Bytes());
    std::vector<uint8_t> one(kRecordSize);
    ASSERT_TRUE(reader->ReadRecords(3, 1, one.data()));
    EXPECT_EQ(one[0], 48);
    // Record 4 exists but record 5 does not, and the read must be refused as a whole. The buffer
    // has room for one record only, so a reader that copied two would write past it.
    EXPECT_FALSE(reader->ReadRecords(4, 2, one.data()));
    EXPECT_FALSE(reader->ReadRecords(5, 1, one.data()));
}

// Reads of one or a few records from all over a long file, as a curve's
// redraw makes them, channel after channel: each gives the records' bytes,
// across the cache's lines, at the file's short last line and after other
// reads took the same place in the cache; a file shortened under the reader
// gives failed reads.
TEST_F(HistoryFile, ScatteredReadsGiveTheRecordsWhereverTheyLie) {
    MemoryRecords records(kRecordSize, 60, 1'700'000'000);
    constexpr uint64_t kCount = 300'001;  // more lines than the cache holds
    for (uint64_t k = 0; k < kCount; ++k) records.AddPattern(static_cast<uint8_t>(k * 7));
    const std::string path = folder_.path() + "/long.TMX";
    ASSERT_TRUE(plotparse::WriteHistoryFile(path, SampleMeta(), &records, 0, kCount));
    const auto reader = HistoryReader::Open(path, nullptr);
    ASSERT_TRUE(reader);
    const std::vector<uint8_t>& all = records.Bytes();
    // A failed ASSERT here leaves only the lambda, so the loops below go on to the next read.
    const auto expect = [&](uint64_t first, uint64_t count) {
        std::vector<uint8_t> got(count * kRecordSize);
        ASSERT_TRUE(reader->ReadRecords(first, count, got.data())) << first << "+" << count;
        ASSERT_TRUE(std::equal(got.begin(), got.end(), all.begin() + static_cast<std::ptrdiff_t>(first * kRecordSize)))
            << first << "+" << count;
    };
    for (int pass = 0; pass < 3; ++pass) {
        // The bound keeps the furthest read inside the file: first + 39 with two records ends at
        // first + 40, which is at most the last index.
        for (uint64_t first = 0; first + 40 < kCount; first += 997) {
            expect(first, 1);
            expect(first + 39, 2);  // may span two lines
            expect(first + 5, 32);
        }
    }
    expect(kCount - 1, 1);
    expect(kCount - 3, 3);
    expect(0, 5000);  // longer than a line: straight from the file
    std::vector<uint8_t> one(kRecordSize);
    EXPECT_FALSE(reader->ReadRecords(kCount, 1, one.data()));
    // Takes away the last 100 records while the reader is open; record kCount - 50 is among them.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 100 * kRecordSize);
    EXPECT_FALSE(reader->ReadRecords(kCount - 50, 1, one.data()));
}

// Offsets count from the first record's first byte, not from the start of the file. A read that
// passes the end is shortened and returns the bytes it got, so 64 bytes asked at offset 50 give
// 10; a read at the end, 60, gives 0 rather than an error.
TEST_F(HistoryFile, RawRecordBytesStopAtTheLastRecord) {
    const auto reader = HistoryReader::Open(path_, nullptr);
    ASSERT_TRUE(reader);
    uint8_t buffer[64] = {};
    EXPECT_EQ(reader->ReadRecordBytes(0, 64, buffer), 60);
    EXPECT_EQ(reader->ReadRecordBytes(50, 64, buffer), 10);
    EXPECT_EQ(buffer[0], static_cast<uint8_t>(64 + 2));
    EXPECT_EQ(reader->ReadRecordBytes(60, 64, buffer), 0);
}

// A header of a spliced file with records appended by another program: the
// count follows the length, which must be a whole number of records.
TEST_F(HistoryFile, RecordsToTheEndAreCountedFromTheLength) {
    HistoryMeta meta = SampleMeta();
    meta.recordsToEnd = true;
    // With no source and a count of zero only the head and the metadata are written; the records
    // are joined on below as another program would do it.
    ASSERT_TRUE(plotparse::WriteHistoryFile(path_, meta, nullptr, 0, 0));
    std::vector<uint8_t> bytes = FileBytes(path_);
    bytes.insert(bytes.end(), records_->Bytes().begin(), records_->Bytes().end());
    HistoryError error{};
    auto reader = OpenBytes(bytes, &error);
    ASSERT_TRUE(reader) << plotparse::HistoryErrorText(error);
    EXPECT_EQ(reader->Count(), 5u);

    // Leaves 59 bytes, four whole records and 11 bytes over, so no count fits.
    bytes.pop_back();
    EXPECT_FALSE(OpenBytes(bytes, &error));
    EXPECT_EQ(error, HistoryError::kTruncated);
}

// Head fields, as the format places them; a patched head gets a fresh
// checksum so that the field itself is what is judged.
template <class T>
std::vector<uint8_t> PatchHead(std::vector<uint8_t> bytes, size_t at, T value) {
    // The width written is that of T, so callers name the field's type: a plain 2 would be an int
    // and overwrite the two bytes after a 16-bit field. Only the head's own checksum is renewed;
    // the metadata's stays as it was.
    std::memcpy(bytes.data() + at, &value, sizeof value);
    const uint32_t crc = plotparse::Crc32(bytes.data(), 252);
    std::memcpy(bytes.data() + 252, &crc, sizeof crc);
    return bytes;
}

// The damage function gets its own copy of the sample and returns the changed file. It is a plain
// function pointer, so the lambdas in the table cannot capture. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits or underscores.
struct RefusalCase {
    const char* name;
    std::vector<uint8_t> (*damage)(std::vector<uint8_t> bytes);
    HistoryError error;
};

// GoogleTest finds this by its name and argument type; without it a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

// The numeric cases build on the sample's five records of 12 bytes, 60 s apart. Six records would
// need 72 bytes where 60 are left. A first time of 0xFFFFFFFF - 200 puts the last record, 240 s
// later, 40 s past the 32-bit limit. The overflowing count, (2^64 - 1) / 3, times 12 leaves 2^64 -
// 4 in 64 bits; added unchecked to the records' offset it would wrap to 4 bytes before that offset
// and seem to fit.
const RefusalCase kRefusals[] = {
    {"Empty", [](std::vector<uint8_t>) { return std::vector<uint8_t>(); }, HistoryError::kNotHistoryFile},
    {"OtherMagic",
     [](std::vector<uint8_t> b) {
         b[0] = 'X';
         return b;
     },
     HistoryError::kNotHistoryFile},
    {"HeadCut", [](std::vector<uint8_t> b) { return std::vector<uint8_t>(b.begin(), b.begin() + 100); },
     HistoryError::kTruncated},
    {"HeadByteFlipped",
     [](std::vector<uint8_t> b) {
         // Byte 20 lies in the model's name, where '7' becomes '6': still a plausible name, so
         // only the checksum can tell.
         b[20] ^= 1;
         return b;
     },
     HistoryError::kDamagedHead},
    {"NewerVersion", [](std::vector<uint8_t> b) { return PatchHead<uint16_t>(b, 8, 2); }, HistoryError::kNewerVersion},
    {"UnknownForm", [](std::vector<uint8_t> b) { return PatchHead<uint16_t>(b, 12, 39); }, HistoryError::kBadLayout},
    {"UnknownFlag", [](std::vector<uint8_t> b) { return PatchHead<uint16_t>(b, 14, 4); }, HistoryError::kBadLayout},
    {"GrowingToTheEnd", [](std::vector<uint8_t> b) { return PatchHead<uint16_t>(b, 14, 3); }, HistoryError::kBadLayout},
    {"GrowingWithACountedRecordCut",
     [](std::vector<uint8_t> b) {
         b = PatchHead<uint16_t>(b, 14, 2);
         // The head still counts five records, 60 bytes, and 59 are left; being marked as growing
         // does not excuse a missing counted byte.
         b.pop_back();
         return b;
     },
     HistoryError::kTruncated},
    {"ModelWithPath",
     [](std::vector<uint8_t> b) {
         const char model[16] = "../lib/x";
         // Copies all 16 bytes, so the zeros after the short text also wipe the rest of the old
         // name.
         for (size_t i = 0; i < 16; ++i) b[16 + i] = static_cast<uint8_t>(model[i]);
         // Writes the '.' that is already there, just to renew the checksum; otherwise the refusal
         // would be for a damaged head.
         return PatchHead<uint8_t>(b, 16, '.');
     },
     HistoryError::kBadLayout},
    {"NoRecordSize", [](std::vector<uint8_t> b) { return PatchHead<uint32_t>(b, 48, 0); }, HistoryError::kBadLayout},
    {"HugeRecords", [](std::vector<uint8_t> b) { return PatchHead<uint32_t>(b, 48, 1u << 20); },
     HistoryError::kBadLayout},
    {"NoInterval", [](std::vector<uint8_t> b) { return PatchHead<uint32_t>(b, 52, 0); }, HistoryError::kBadLayout},
    {"ImageBeyondTheFile", [](std::vector<uint8_t> b) { return PatchHead<uint32_t>(b, 36, 1u << 20); },
     HistoryError::kTruncated},
    {"MoreRecordsThanBytes", [](std::vector<uint8_t> b) { return PatchHead<uint64_t>(b, 56, 6); },
     HistoryError::kTruncated},
    {"CountOverflowing", [](std::vector<uint8_t> b) { return PatchHead<uint64_t>(b, 56, ~uint64_t{0} / 3); },
     HistoryError::kTruncated},
    {"LastRecordCut",
     [](std::vector<uint8_t> b) {
         b.pop_back();
         return b;
     },
     HistoryError::kTruncated},
    {"MetadataCut", [](std::vector<uint8_t> b) { return std::vector<uint8_t>(b.begin(), b.begin() + 300); },
     HistoryError::kTruncated},
    {"TrailingByte",
     [](std::vector<uint8_t> b) {
         b.push_back(0);
         return b;
     },
     HistoryError::kTrailingBytes},
    {"ImageByteFlipped",
     [](std::vector<uint8_t> b) {
         // Byte 10 of the image, after the 256-byte head and the 28-byte module header. The head
         // still matches its checksum, so the metadata's own has to catch it.
         b[256 + 28 + 10] ^= 0x40;
         return b;
     },
     HistoryError::kDamagedMetadata},
    {"NegativeFirstTime", [](std::vector<uint8_t> b) { return PatchHead<int64_t>(b, 64, -60); },
     HistoryError::kBadTimes},
    {"LastRecordBeyond2106", [](std::vector<uint8_t> b) { return PatchHead<int64_t>(b, 64, 0xFFFFFFFFll - 200); },
     HistoryError::kBadTimes},
};

class HistoryRefusal : public HistoryFile, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(HistoryRefusal, IsRefusedWithItsReason) {
    // Starts as no error, so a refusal that sets no reason fails the comparison below.
    HistoryError error = HistoryError::kNone;
    EXPECT_FALSE(OpenBytes(GetParam().damage(bytes_), &error));
    EXPECT_EQ(error, GetParam().error) << plotparse::HistoryErrorText(error);
}

INSTANTIATE_TEST_SUITE_P(Damaged, HistoryRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Every shorter prefix of a file is refused: a write cut short anywhere never
// opens as a smaller file.
TEST_F(HistoryFile, EveryPrefixIsRefused) {
    // Steps byte by byte through the first 600 lengths, which take in the head, the module header
    // and the image (256 + 28 + 256 = 540), then in strides to keep the test short.
    for (size_t length = 0; length < bytes_.size(); length += (length < 600 ? 1 : 997)) {
        HistoryError error = HistoryError::kNone;
        EXPECT_FALSE(OpenBytes(std::vector<uint8_t>(bytes_.begin(), bytes_.begin() + length), &error))
            << "prefix of " << length << " bytes";
    }
    // Takes 1 to 60 bytes off the end. Cuts of 12, 24 and so on leave only whole records, and are
    // refused because the head still counts five.
    for (size_t cut = 1; cut <= 5 * kRecordSize; ++cut) {
        EXPECT_FALSE(OpenBytes(std::vector<uint8_t>(bytes_.begin(), bytes_.end() - cut), nullptr)) << cut;
    }
}

TEST(HistoryLabels, DecodeRefusesWhatIsNotExactlyALabelSection) {
    plotparse::LabelList labels;
    ASSERT_TRUE(labels.Add("a", 5));
    std::vector<uint8_t> bytes = labels.Encode();
    EXPECT_TRUE(plotparse::LabelList::Decode(bytes.data(), bytes.size()));
    EXPECT_FALSE(plotparse::LabelList::Decode(bytes.data(), bytes.size() - 1));
    bytes.push_back(0);
    EXPECT_FALSE(plotparse::LabelList::Decode(bytes.data(), bytes.size()));
    // Restores the exact section, so that the length set next is its one fault.
    bytes.pop_back();
    bytes[12] = 200;  // the text's length runs past the section
    EXPECT_FALSE(plotparse::LabelList::Decode(bytes.data(), bytes.size()));
}

TEST(HistoryLabels, RenameWithTimeZeroKeepsTheTimeAndLongTextsAreRefused) {
    plotparse::LabelList labels;
    ASSERT_TRUE(labels.Add("one", 100));
    ASSERT_TRUE(labels.Set(0, "uno", 0));
    EXPECT_EQ(labels.At(0)->time, 100);
    EXPECT_EQ(labels.At(0)->text, "uno");
    EXPECT_FALSE(labels.Add(std::string(plotparse::kMaxLabelBytes + 1, 'x'), 1));
    // The refused Add above left a single label, so index 1 is just past the end.
    EXPECT_FALSE(labels.Set(1, "none", 0));
    EXPECT_FALSE(labels.Delete(-1));
}

}  // namespace
}  // namespace plotparse_test
