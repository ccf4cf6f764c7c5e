// The store of live and uploaded records: the grid, the first record of a
// slot, and the filling of slots that no record reached.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "descriptor_limit.h"

#include "file_size_limit.h"
#include "history_format.h"
#include "platform/open_files.h"
#include "record_store.h"
#include "temp_folder.h"

namespace plotparse_test {
namespace {

using plotparse::RecordStore;
using Put = RecordStore::PutResult;

class Store : public ::testing::Test {
protected:
    std::vector<uint8_t> Record(uint8_t value) { return std::vector<uint8_t>(4, value); }
    std::vector<uint8_t> Read(uint64_t index) {
        std::vector<uint8_t> record(4);
        EXPECT_TRUE(store_->ReadRecords(index, 1, record.data()));
        return record;
    }

    testing_support::TempFolder folder_;
    std::string path_ = folder_.path() + "/temp1.tmp";
    std::unique_ptr<RecordStore> store_ = RecordStore::Create(path_, 4, 10);
};

TEST_F(Store, SkippedSlotsGetTheGapRecordStampedWithTheirTimes) {
    const auto gap = Record(0xEE);
    std::vector<int64_t> stamped;
    const auto stamp = [&stamped](uint8_t* record, int64_t time) {
        stamped.push_back(time);
        record[0] = static_cast<uint8_t>(time / 10);
    };
    store_.reset();  // its file goes with it
    store_ = RecordStore::Create(path_, 4, 10, stamp);
    EXPECT_EQ(store_->Put(1000, Record(1).data(), gap.data()), Put::kStored);
    EXPECT_EQ(store_->Put(1040, Record(2).data(), gap.data()), Put::kStored);
    EXPECT_EQ(store_->Count(), 5u);
    EXPECT_EQ(store_->FirstTime(), 1000);
    EXPECT_EQ(stamped, (std::vector<int64_t>{1010, 1020, 1030}));
    EXPECT_EQ(Read(0), Record(1));
    EXPECT_EQ(Read(2), (std::vector<uint8_t>{102, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(Read(4), Record(2));
}

// Slots that no record reached hold no value: never a copy of a record
// before or after them.
TEST_F(Store, SlotsThatNoRecordReachedAreBreaksNotCopies) {
    bool stamped = false;
    store_.reset();
    store_ = RecordStore::Create(path_, 4, 10, [&stamped](uint8_t*, int64_t) { stamped = true; });
    EXPECT_EQ(store_->Put(1000, Record(1).data(), nullptr), Put::kStored);
    EXPECT_EQ(store_->Put(1030, Record(2).data(), nullptr), Put::kStored);
    EXPECT_EQ(store_->Count(), 4u);
    EXPECT_FALSE(stamped) << "a break carries no time of its own";
    const std::vector<uint8_t> none(4, plotparse::kNoRecordByte);
    EXPECT_EQ(Read(1), none);
    EXPECT_EQ(Read(2), none);
    EXPECT_EQ(Read(3), Record(2));
}

// A disk that fills up (the file-size limit stands in for it), a process
// that has spent every descriptor, or one whose opens have reached the part
// of the limit kept for its windows: the records whose writes the system
// refused say why, are not counted, and become breaks once records are taken
// again, unless a later poll of the slot brings one that is written; the
// store counts the slots refused; no slot holds another's values.
TEST_F(Store, RecordsTheSystemRefusesSayWhyAndBecomeBreaks) {
    enum Fault { kDiskFull, kNoDescriptor, kInsideReserve };
    struct Case {
        const char* name;
        Fault fault;
        int error;
    };
    const Case cases[] = {{"disk full", kDiskFull, EFBIG},
                          {"no descriptor", kNoDescriptor, EMFILE},
                          {"the program's reserve", kInsideReserve, EMFILE}};
    for (const Case& c : cases) {
        store_.reset();  // its file goes with it
        store_ = RecordStore::Create(path_, 4, 10);
        EXPECT_EQ(store_->Put(1000, Record(1).data(), nullptr), Put::kStored) << c.name;
        {
            std::optional<testing_support::FileSizeLimit> full;
            std::optional<testing_support::NoDescriptorLeft> spent;
            std::optional<testing_support::InsideReserve> reserve;
            if (c.fault == kDiskFull) full.emplace(4);
            if (c.fault == kNoDescriptor) spent.emplace();
            if (c.fault == kInsideReserve) reserve.emplace();
            // The slot of 1030 is polled twice.
            for (const int64_t time : {1010, 1020, 1030, 1030}) {
                int error = 0;
                EXPECT_EQ(store_->Put(time, Record(9).data(), nullptr, &error), Put::kNotWritten) << c.name;
                EXPECT_EQ(error, c.error) << c.name;
                EXPECT_EQ(store_->Written(), 1u) << c.name;
            }
            EXPECT_EQ(store_->Refused(), 3u) << c.name;
        }
        // A third poll in the slot of 1030 makes its record good.
        EXPECT_EQ(store_->Put(1030, Record(7).data(), nullptr), Put::kStored) << c.name;
        EXPECT_EQ(store_->Put(1040, Record(5).data(), nullptr), Put::kStored) << c.name;
        EXPECT_EQ(store_->Refused(), 2u) << c.name;
        ASSERT_EQ(store_->Count(), 5u) << c.name;
        EXPECT_EQ(Read(0), Record(1)) << c.name;
        for (uint64_t index = 1; index < 3; ++index) {
            EXPECT_EQ(Read(index), std::vector<uint8_t>(4, plotparse::kNoRecordByte)) << c.name << " " << index;
        }
        EXPECT_EQ(Read(3), Record(7)) << c.name;
        EXPECT_EQ(Read(4), Record(5)) << c.name;
    }
}

// Writes refused until the end of the acquisition (a disk that stays full,
// descriptors that stay spent), from its first record or after some: the
// store reads as breaks in every slot reached up to the end, though nothing
// more reached its file, so the save at the stop covers the whole
// acquisition.
TEST_F(Store, SlotsWhoseRecordsAreRefusedUntilTheEndAreBreaksThatReachIt) {
    const std::vector<uint8_t> none(4, plotparse::kNoRecordByte);
    for (const uint64_t storedFirst : {1u, 0u}) {
        SCOPED_TRACE(storedFirst);
        store_.reset();
        store_ = RecordStore::Create(path_, 4, 10);
        if (storedFirst > 0) ASSERT_EQ(store_->Put(1000, Record(1).data(), nullptr), Put::kStored);
        {
            const testing_support::InsideReserve reserve;
            for (int64_t time = 1000 + 10 * static_cast<int64_t>(storedFirst); time <= 1030; time += 10) {
                EXPECT_EQ(store_->Put(time, Record(9).data(), nullptr), Put::kNotWritten) << time;
            }
        }
        // The slot of 1030 may still take a record a later poll brings.
        EXPECT_EQ(store_->Count(), 3u);
        store_->End(1035);
        ASSERT_EQ(store_->Count(), 4u) << "the end closes the slot of the last poll";
        EXPECT_EQ(store_->FirstTime(), 1000);
        EXPECT_EQ(store_->Written(), storedFirst);
        EXPECT_EQ(std::filesystem::file_size(path_), storedFirst * 4);
        for (uint64_t index = 0; index < 4; ++index) {
            EXPECT_EQ(Read(index), index < storedFirst ? Record(1) : none) << index;
        }
        EXPECT_EQ(store_->Put(1040, Record(5).data(), nullptr), Put::kRefused) << "nothing comes after the end";
    }
}

// An instrument silent from the start, and one silent after it answered:
// each poll without an answer reaches its slot, the first one fixes the
// grid, the slots hold what the break setting records (or plain breaks),
// and at the end they reach on to the stop. A record written later takes the
// pending slots into the file with it.
TEST_F(Store, SlotsOfPollsWithoutAnswersAreBreaksFromTheFirstPollToTheStop) {
    const auto gap = Record(0xEE);
    store_.reset();
    store_ = RecordStore::Create(path_, 4, 10,
                                 [](uint8_t* record, int64_t time) { record[0] = static_cast<uint8_t>(time / 10); });
    const std::vector<uint8_t> none(4, plotparse::kNoRecordByte);
    EXPECT_EQ(store_->Reach(1000, nullptr), Put::kStored);
    EXPECT_EQ(store_->Reach(1030, nullptr), Put::kStored);
    EXPECT_EQ(store_->Count(), 3u);
    EXPECT_EQ(store_->FirstTime(), 1000);
    EXPECT_EQ(store_->Put(1030, Record(1).data(), nullptr), Put::kStored) << "an answer later in the open slot";
    EXPECT_EQ(store_->Reach(1050, gap.data()), Put::kStored);
    {
        const testing_support::InsideReserve reserve;
        EXPECT_EQ(store_->Put(1060, Record(2).data(), nullptr), Put::kNotWritten) << "answered, not written";
    }
    // The next record written takes the pending slots into the file with it.
    EXPECT_EQ(store_->Put(1070, Record(3).data(), gap.data()), Put::kStored);
    EXPECT_EQ(store_->Written(), 8u);
    EXPECT_EQ(store_->Reach(1100, gap.data()), Put::kStored);
    store_->End(1125);
    ASSERT_EQ(store_->Count(), 13u);
    const std::vector<std::vector<uint8_t>> expected = {none,
                                                        none,
                                                        none,
                                                        Record(1),
                                                        {104, 0xEE, 0xEE, 0xEE},
                                                        {105, 0xEE, 0xEE, 0xEE},
                                                        none,
                                                        Record(3),
                                                        {108, 0xEE, 0xEE, 0xEE},
                                                        {109, 0xEE, 0xEE, 0xEE},
                                                        {110, 0xEE, 0xEE, 0xEE},
                                                        {111, 0xEE, 0xEE, 0xEE},
                                                        {112, 0xEE, 0xEE, 0xEE}};
    for (uint64_t index = 0; index < expected.size(); ++index) EXPECT_EQ(Read(index), expected[index]) << index;
}

// A store the program's reserve refuses leaves no file of its own behind.
TEST(StoreFile, AStoreRefusedForTheReserveLeavesNoFile) {
    const testing_support::TempFolder folder;
    const std::string path = folder.path() + "/temp7.tmp";
    {
        const testing_support::InsideReserve reserve;
        errno = 0;
        EXPECT_EQ(RecordStore::Create(path, 4, 10), nullptr);
        EXPECT_EQ(errno, EMFILE);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A thousand stores of a plant hold no descriptor between their reads and
// writes: the open-files limit is left to the lines.
TEST_F(Store, HoldsNoDescriptorBetweenCalls) {
    const int before = platform::CurrentDescriptorUse().open;
    std::vector<std::unique_ptr<RecordStore>> stores;
    for (int i = 0; i < 20; ++i) {
        stores.push_back(RecordStore::Create(folder_.path() + "/temp" + std::to_string(i + 2) + ".tmp", 4, 10));
        ASSERT_NE(stores.back(), nullptr);
        EXPECT_EQ(stores.back()->Put(1000, Record(static_cast<uint8_t>(i)).data(), nullptr), Put::kStored);
    }
    EXPECT_EQ(platform::CurrentDescriptorUse().open, before);
    std::vector<uint8_t> record(4);
    ASSERT_TRUE(stores[7]->ReadRecords(0, 1, record.data()));
    EXPECT_EQ(record, Record(7));
    EXPECT_EQ(platform::CurrentDescriptorUse().open, before);
}

TEST_F(Store, TheFirstRecordOfASlotStaysAndOffGridTimesAreRefused) {
    EXPECT_EQ(store_->Put(1000, Record(1).data(), nullptr), Put::kStored);
    EXPECT_EQ(store_->Put(1000, Record(2).data(), nullptr), Put::kSlotTaken);
    EXPECT_EQ(store_->Put(995, Record(3).data(), nullptr), Put::kRefused);
    EXPECT_EQ(store_->Put(1005, Record(3).data(), nullptr), Put::kRefused);
    EXPECT_EQ(Read(0), Record(1));
}

TEST_F(Store, AClockThatJumpsFarAheadDoesNotFillTheDisk) {
    const auto gap = Record(0);
    EXPECT_EQ(store_->Put(0, Record(1).data(), gap.data()), Put::kStored);
    const int64_t far = 10 * static_cast<int64_t>(RecordStore::kMaxGapRecords + 2);
    EXPECT_EQ(store_->Put(far, Record(2).data(), gap.data()), Put::kRefused);
    EXPECT_EQ(store_->Count(), 1u);
}

TEST_F(Store, ClearForgetsAndTheFileGoesWithTheStore) {
    EXPECT_EQ(store_->Put(1000, Record(1).data(), nullptr), Put::kStored);
    store_->Clear();
    EXPECT_EQ(store_->Count(), 0u);
    EXPECT_EQ(store_->Put(2000, Record(5).data(), nullptr), Put::kStored);
    EXPECT_EQ(store_->FirstTime(), 2000);
    store_.reset();
    EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST(SlotTime, RoundsDownToWholeIntervals) {
    EXPECT_EQ(plotparse::SlotTime(1'700'000'059, 60), 1'700'000'040);
    EXPECT_EQ(plotparse::SlotTime(1'700'000'040, 60), 1'700'000'040);
    EXPECT_EQ(plotparse::SlotTime(-1, 60), -60);
}

}  // namespace
}  // namespace plotparse_test
