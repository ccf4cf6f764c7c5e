// A backup kept current by appending: each update writes only what is new,
// the file opens with every record after each step and after an append cut
// short, and anything else than new records makes it write the file whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "growing_history_file.h"
#include "history_reader.h"
#include "memory_records.h"
#include "temp_folder.h"

namespace plotparse_test {
namespace {

using plotparse::GrowingHistoryFile;
using plotparse::HistoryError;
using plotparse::HistoryMeta;
using plotparse::HistoryReader;

constexpr uint32_t kSize = 10;
constexpr int64_t kFirst = 1'700'000'000;

class Growing : public ::testing::Test {
public:
    // The metadata the analyzer gives: its module header names the span.
    GrowingHistoryFile::MetaForCount MetaFor() {
        return [this](uint64_t count) {
            HistoryMeta meta;
            meta.form = 38;
            meta.model = "ZM44744";
            meta.moduleHeader.assign(28, 0);
            meta.moduleHeader[0] = static_cast<uint8_t>(count);
            meta.image.assign(300, 0x5A);
            meta.labels = labels;
            meta.recordSize = kSize;
            meta.recordInterval = 1;
            meta.firstTime = kFirst;
            return meta;
        };
    }
    void Add(int n) {
        for (int i = 0; i < n; ++i) records.AddPattern(static_cast<uint8_t>(records.Count()));
    }
    bool Update() { return writer.Update(path, MetaFor(), records, records.Count()); }
    ino_t Inode() const {
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
    }
    // Opens the file and checks that it holds exactly the records so far.
    void ExpectHoldsEveryRecord(uint64_t count) {
        HistoryError error = HistoryError::kNone;
        const auto reader = HistoryReader::Open(path, &error);
        ASSERT_TRUE(reader) << plotparse::HistoryErrorText(error);
        ASSERT_EQ(reader->Count(), count);
        std::vector<uint8_t> read(count * kSize);
        ASSERT_TRUE(reader->ReadRecords(0, count, read.data()));
        EXPECT_TRUE(std::equal(read.begin(), read.end(), records.Bytes().begin()));
    }

    testing_support::TempFolder folder;
    std::string path = folder.path() + "/BACKUP@2026-03-15 10-20-30.TMX";
    MemoryRecords records{kSize, 1, kFirst};
    plotparse::LabelList labels;
    GrowingHistoryFile writer;
};

TEST_F(Growing, EachUpdateAppendsOnlyTheNewRecords) {
    Add(1000);
    ASSERT_TRUE(Update());
    EXPECT_FALSE(writer.LastAppended());
    const uint64_t whole = writer.LastBytesWritten();
    EXPECT_GT(whole, 1000u * kSize);
    const ino_t inode = Inode();
    ExpectHoldsEveryRecord(1000);

    // The first append flags the head first; later ones write the records and the head.
    const uint64_t expected[] = {60 * kSize + 2 * plotparse::kHeadSize, 60 * kSize + plotparse::kHeadSize,
                                 60 * kSize + plotparse::kHeadSize};
    for (uint64_t bytes : expected) {
        Add(60);
        ASSERT_TRUE(Update());
        EXPECT_TRUE(writer.LastAppended());
        EXPECT_EQ(writer.LastBytesWritten(), bytes);
        EXPECT_EQ(Inode(), inode) << "appended in place";
        ExpectHoldsEveryRecord(records.Count());
    }
    // Nothing new: nothing written.
    ASSERT_TRUE(Update());
    EXPECT_EQ(writer.LastBytesWritten(), 0u);
}

TEST_F(Growing, AnAppendCutShortLeavesTheRecordsTheHeadCounts) {
    Add(100);
    ASSERT_TRUE(Update());
    Add(10);
    ASSERT_TRUE(Update());
    // A crash while the next records went out: some of them are there, the
    // head still counts the earlier ones.
    std::vector<uint8_t> partial(25, 0xEE);
    std::ofstream(path, std::ios::binary | std::ios::app)
        .write(reinterpret_cast<const char*>(partial.data()), static_cast<std::streamsize>(partial.size()));
    ExpectHoldsEveryRecord(110);
    // The next update writes over them.
    Add(5);
    ASSERT_TRUE(Update());
    EXPECT_TRUE(writer.LastAppended());
    ExpectHoldsEveryRecord(115);
}

TEST_F(Growing, AnythingButNewRecordsWritesTheFileWhole) {
    struct Case {
        const char* what;
        std::function<void(Growing&)> change;
    } cases[] = {
        {"a label", [](Growing& t) { t.labels.Add("start", kFirst + 3); }},
        {"the file replaced",
         [](Growing& t) {
             std::filesystem::copy_file(t.path, t.path + ".x");
             std::filesystem::rename(t.path + ".x", t.path);
         }},
        {"the file removed", [](Growing& t) { std::filesystem::remove(t.path); }},
        {"the head changed",
         [](Growing& t) {
             std::fstream file(t.path, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(20);
             file.put('X');
         }},
        {"the file cut", [](Growing& t) { std::filesystem::resize_file(t.path, 300); }},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(path);
        writer.Forget();
        Add(50);
        ASSERT_TRUE(Update()) << c.what;
        Add(1);
        ASSERT_TRUE(Update()) << c.what;
        ASSERT_TRUE(writer.LastAppended()) << c.what;
        c.change(*this);
        Add(3);
        ASSERT_TRUE(Update()) << c.what;
        EXPECT_FALSE(writer.LastAppended()) << c.what;
        ExpectHoldsEveryRecord(records.Count());
        labels.Clear();
    }
}

TEST_F(Growing, AFolderThatCannotHoldTheFileFailsWithTheSystemsReason) {
    std::ofstream(folder.path() + "/plain") << "a file, not a folder";
    path = folder.path() + "/plain/BACKUP.TMX";
    Add(10);
    errno = 0;
    EXPECT_FALSE(Update());
    EXPECT_EQ(errno, ENOTDIR);
}

}  // namespace
}  // namespace plotparse_test
