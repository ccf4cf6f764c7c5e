// The rules by which Recparse names a model, finds a module and bounds its
// record reads, tested without loading anything.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fixture_files.h"
#include "link_file.h"
#include "report_records.h"
#include "report_rules.h"
#include "temp_folder.h"

using namespace recparse;

// The cut to ten bytes comes before characters are counted. In the GBK case two characters take
// four bytes, which leaves room for ABCDEF; the first 7 of those 8 characters are the name.
// Without a "ZJ" the name starts at the first character.
TEST(RecparseRules, ModelNameFromTheFirstTenBytes) {
    struct Case {
        // A std::string, because one start holds a zero byte and its explicit length 9 keeps the
        // bytes behind it.
        std::string start;
        const char* model;
    } cases[] = {
        {"ZJH7MD7241", "H7MD724"},
        {"H7MD7241", "H7MD724"},
        {"H7MD72", "H7MD72"},       // shorter than 7 characters
        {"ABZJCDEFGH", "ZJCDEFG"},  // "ZJ" anywhere: 7 characters from the third
        {"ZJ", ""},
        {std::string("AB\0ZJCDEF", 9), "AB"},  // the text ends at its first zero byte
        {"K6F0000000XYZ", "K6F0000"},          // only the first 10 bytes count
        {"\xCE\xC2\xB6\xC8"
         "ABCDEFGH",
         "温度ABCDE"},  // GBK characters are one character each
    };
    for (const Case& c : cases) {
        // The full length goes along with the pointer, so the function itself has to stop at the
        // zero byte.
        EXPECT_EQ(ModelNameFromFileStart(reinterpret_cast<const uint8_t*>(c.start.data()), c.start.size()), c.model)
            << c.start;
    }
}

// Only what follows the last dot of the file name counts: "rel/a.b.Juq" gives JUQ, not B. With no
// extension the key is the bare "RPT".
TEST(RecparseRules, ModuleKeyIsTheCapitalisedExtensionAndRpt) {
    struct Case {
        const char* path;
        const char* key;
    } cases[] = {
        {"/data/line1.HNV", "HNVRPT"}, {"/data/line1.hnv", "HNVRPT"},
        {"rel/a.b.Juq", "JUQRPT"},     {"/data.old/report", "RPT"},  // the dot of a folder is no extension
        {"/data/report.", "RPT"},      {"", "RPT"},
    };
    for (const Case& c : cases) EXPECT_EQ(ModuleKeyForPath(c.path), c.key) << c.path;
}

// Letters, digits and underscores pass. A single dot, slash, hyphen, space or Chinese character is
// enough to refuse a name, and so is an empty one, so the accepted names here cannot lead into
// another folder.
TEST(RecparseRules, OnlyPlainBaseNamesNameAModule) {
    for (const char* name : {"HNVRPT", "H7MD724", "report_module_2", "a"}) EXPECT_TRUE(IsPlainBaseName(name)) << name;
    for (const char* name : {"", "../evil", "sub/mod", "/abs/mod", "mod.so", "mod name", "mod-x", "模块", ".."}) {
        EXPECT_FALSE(IsPlainBaseName(name)) << name;
    }
}

// Where the file is missing, malformed or without a usable match, the key itself comes back as the
// module name. Device names match whatever their case. The search ends at the first match even if
// its dll is empty, so the "B" behind an empty dll is not taken.
TEST(RecparseRules, LinkFileLookup) {
    testing_support::TempFolder folder;
    const std::string path = folder.path() + "/linkfile.xml";
    struct Case {
        const char* xml;  // null: no file
        const char* key;
        const char* module;
    } cases[] = {
        {nullptr, "HNVRPT", "HNVRPT"},
        {"<LinkParm><Device name=\"HNVRPT\" dll=\"H7MD724\"/></LinkParm>", "HNVRPT", "H7MD724"},
        {"<LinkParm><Device name=\"hnvrpt\" dll=\"H7MD724\"/></LinkParm>", "HNVRPT", "H7MD724"},
        {"<LinkParm><Device name=\"JUQRPT\" dll=\"X\"/></LinkParm>", "HNVRPT", "HNVRPT"},
        // The first match counts; an empty or missing dll keeps the key.
        {"<LinkParm><Device name=\"HNVRPT\" dll=\"A\"/><Device name=\"HNVRPT\" dll=\"B\"/></LinkParm>", "HNVRPT", "A"},
        {"<LinkParm><Device name=\"HNVRPT\" dll=\"\"/><Device name=\"HNVRPT\" dll=\"B\"/></LinkParm>", "HNVRPT",
         "HNVRPT"},
        {"<LinkParm><Device name=\"HNVRPT\"/></LinkParm>", "HNVRPT", "HNVRPT"},
        // LinkParm anywhere; only its Device children; attributes by local name.
        {"<Root><Other/><Group><LinkParm><Device name=\"HNVRPT\" dll=\"Deep\"/></LinkParm></Group></Root>", "HNVRPT",
         "Deep"},
        {"<LinkParm><Group><Device name=\"HNVRPT\" dll=\"Nested\"/></Group></LinkParm>", "HNVRPT", "HNVRPT"},
        {"<LinkParm><Device x:name=\"HNVRPT\" x:dll=\"Prefixed\"/></LinkParm>", "HNVRPT", "Prefixed"},
        // The value is returned as written; the caller decides whether it may be loaded.
        {"<LinkParm><Device name=\"HNVRPT\" dll=\"../evil\"/></LinkParm>", "HNVRPT", "../evil"},
        {"<LinkParm><Device name=\"HNVRPT\" dll=\"A\"", "HNVRPT", "HNVRPT"},  // not well-formed
        {"", "HNVRPT", "HNVRPT"},
    };
    for (const Case& c : cases) {
        // Every case starts without a file, so a case with null xml cannot read what an earlier
        // one wrote. Removing a file that does not exist is no error, which the first pass relies
        // on.
        std::filesystem::remove(path);
        if (c.xml) analyzer_test::WriteFile(path, c.xml);
        EXPECT_EQ(FindDeviceModule(path, c.key), c.module) << (c.xml ? c.xml : "(no file)");
    }
}

namespace {

// A file of `records` records of 4 values after a 16-byte header.
struct RecordFile {
    // Members are built in this order and destroyed in reverse: path needs folder, and file is
    // gone before the folder that holds it.
    testing_support::TempFolder folder{"recparse-records"};
    std::string path = folder.path() + "/records.HNV";
    std::unique_ptr<ReportFile> file;
    // Borrows the file through a plain pointer, so it must not outlive this object.
    ReportRecords records;

    // The channels argument sets only the claimed count; the file holds four values per record
    // whatever it says.
    explicit RecordFile(int recordCount, int channels = 4) {
        // Five records make 16 + 32 * 5 = 176 bytes. The header stays zero, since the layout below
        // is filled in by hand and not read from it.
        std::string bytes(static_cast<size_t>(16 + 32 * recordCount), '\0');
        for (int r = 0; r < recordCount; ++r) {
            for (int c = 0; c < 4; ++c) {
                const int64_t value = analyzer_test::ReportValue(r, c);
                std::memcpy(bytes.data() + 16 + 32 * r + 8 * c, &value, sizeof value);
            }
        }
        analyzer_test::WriteFile(path, bytes);
        int reason = 0;
        int error = 0;
        file = ReportFile::Open(path, &reason, &error);
        records.file = file.get();
        records.dataOffset = 16;
        records.layout.FirstTime = 1000;
        // The start of the last record, not its end: 1240 for five records, so 1241 is already too
        // late.
        records.layout.LastTime = 1000 + 60 * (recordCount - 1);
        records.layout.RecordSize = 32;
        records.layout.RecordInterval = 60;
        records.channelCount = channels;
    }
};

}  // namespace

TEST(RecparseRules, RecordReadsStayInsideTheFileAndTheRecord) {
    RecordFile file(5);
    double value = -1;
    // Index (1240 - 1000) / 60 = 4 and channel 3 lead to byte 16 + 4 * 32 + 3 * 8 = 168, the last
    // 8 of the file's 176 bytes.
    EXPECT_EQ(ReadReportValue(file.records, 3, 1000 + 4 * 60, &value), 1);
    EXPECT_EQ(value, analyzer_test::ReportValue(4, 3));
    // Time 1090 falls between records 1 and 2 and is still accepted: a time need not be the start
    // of a record.
    EXPECT_EQ(ReadReportValue(file.records, 0, 1000 + 90, nullptr), 1) << "no output asked for";

    struct Case {
        const char* what;
        void (*change)(ReportRecords&);
        int channel;
        // Has to be 64 bits wide: 0x100000000 + 1000 cut to 32 bits would be 1000, the time of the
        // first record.
        uint64_t time;
    } cases[] = {
        {"channel below 0", [](ReportRecords&) {}, -1, 1000},
        {"channel at the report channels", [](ReportRecords& r) { r.channelCount = 2; }, 2, 1000},
        {"channel past the record's values", [](ReportRecords& r) { r.channelCount = 200; }, 4, 1000},
        {"channel 64 of a 520-byte record",
         [](ReportRecords& r) {
             // 65 values of 8 bytes fill 520 bytes, so neither the channel count nor the record
             // size rules out channel 64. Its place, byte 16 + 512, lies beyond the file's 176
             // bytes.
             r.layout.RecordSize = 520;
             r.channelCount = 65;
         },
         64, 1000},
        {"record size 0", [](ReportRecords& r) { r.layout.RecordSize = 0; }, 0, 1000},
        {"interval 0", [](ReportRecords& r) { r.layout.RecordInterval = 0; }, 0, 1000},
        {"before the first record", [](ReportRecords&) {}, 0, 999},
        {"after the last record", [](ReportRecords&) {}, 0, 1000 + 4 * 60 + 1},
        {"time beyond 32 bits", [](ReportRecords& r) { r.layout.LastTime = 0xFFFFFFFF; }, 0, 0x100000000ull + 1000},
        {"header claims a record past the end", [](ReportRecords& r) { r.layout.LastTime = 1000 + 60 * 5; }, 0,
         1000 + 60 * 5},
        {"data offset past the end", [](ReportRecords& r) { r.dataOffset = 0xFFFFFFF0; }, 0, 1000},
        // In 32 bits, index * size would wrap to 0x100000000 - 0 = an offset in the file.
        {"index times size wraps 32 bits",
         [](ReportRecords& r) {
             // Interval 1 from time 0 makes the index equal to the time, and the highest LastTime
             // lets that time through the range check. Only the offset arithmetic is left to
             // refuse it.
             r.layout.LastTime = 0xFFFFFFFF;
             r.layout.RecordInterval = 1;
             r.layout.FirstTime = 0;
         },
         0, 0x08000000},  // index 2^27, times 32 is 2^32
    };
    for (const Case& c : cases) {
        // A fresh fixture per case, so one change cannot cause the refusal expected of the next.
        RecordFile changed(5);
        c.change(changed.records);
        value = -1;
        EXPECT_EQ(ReadReportValue(changed.records, c.channel, c.time, &value), 0) << c.what;
        EXPECT_EQ(value, -1) << c.what << ": nothing written";
    }
}

TEST(RecparseRules, AFileCutShortWhileOpenGivesNoValuesPastItsNewEnd) {
    RecordFile file(5);
    // The reads below need an open file, so a failed open ends the test here.
    ASSERT_NE(file.file, nullptr);
    double value = -1;
    // Cut inside record 2: records 0 and 1 stay whole.
    std::filesystem::resize_file(file.path, 16 + 32 * 2 + 8);
    // The cut leaves 88 bytes, and channel 3 of record 1 ends at byte 80.
    EXPECT_EQ(ReadReportValue(file.records, 3, 1000 + 60, &value), 1);
    EXPECT_EQ(value, analyzer_test::ReportValue(1, 3));
    // Record 2 starts at byte 80, so its channel 0 alone would still fit in the 88 bytes. It is
    // refused all the same: a record must be there whole. Record 4 lies entirely past the end.
    for (const uint64_t time : {1000 + 2 * 60, 1000 + 4 * 60}) {
        value = -1;
        EXPECT_EQ(ReadReportValue(file.records, 0, time, &value), 0) << time;
        EXPECT_EQ(value, -1);
    }
    // With nothing left even record 0 is refused; value still holds -1 from the last pass of the
    // loop.
    std::filesystem::resize_file(file.path, 0);
    EXPECT_EQ(ReadReportValue(file.records, 0, 1000, &value), 0);
    EXPECT_EQ(value, -1);
}
