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
    EXPECT_EQ(store_->Put(1000, Record(1).data(), gap.data(), stamp), Put::kStored);
    EXPECT_EQ(store_->Put(1040, Record(2).data(), gap.data(), stamp), Put::kStored);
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
    const auto stamp = [&stamped](uint8_t*, int64_t) { stamped = true; };
    EXPECT_EQ(store_->Put(1000, Record(1).data(), nullptr, stamp), Put::kStored);
    EXPECT_EQ(store_->Put(1030, Record(2).data(), nullptr, stamp), Put::kStored);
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
// again; no slot holds another's values.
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
        EXPECT_EQ(store_->Put(1000, Record(1).data(), nullptr, {}), Put::kStored) << c.name;
        {
            std::optional<testing_support::FileSizeLimit> full;
            std::optional<testing_support::NoDescriptorLeft> spent;
            std::optional<testing_support::InsideReserve> reserve;
            if (c.fault == kDiskFull) full.emplace(4);
            if (c.fault == kNoDescriptor) spent.emplace();
            if (c.fault == kInsideReserve) reserve.emplace();
            for (const int64_t time : {1010, 1020, 1030}) {
                int error = 0;
                EXPECT_EQ(store_->Put(time, Record(9).data(), nullptr, {}, &error), Put::kNotWritten) << c.name;
                EXPECT_EQ(error, c.error) << c.name;
                EXPECT_EQ(store_->Count(), 1u) << c.name;
            }
        }
        EXPECT_EQ(store_->Put(1040, Record(5).data(), nullptr, {}), Put::kStored) << c.name;
        ASSERT_EQ(store_->Count(), 5u) << c.name;
        EXPECT_EQ(Read(0), Record(1)) << c.name;
        for (uint64_t index = 1; index < 4; ++index) {
            EXPECT_EQ(Read(index), std::vector<uint8_t>(4, plotparse::kNoRecordByte)) << c.name << " " << index;
        }
        EXPECT_EQ(Read(4), Record(5)) << c.name;
    }
}

// A thousand stores of a plant hold no descriptor between their reads and
// writes: the open-files limit is left to the lines.
TEST_F(Store, HoldsNoDescriptorBetweenCalls) {
    const int before = platform::CurrentDescriptorUse().open;
    std::vector<std::unique_ptr<RecordStore>> stores;
    for (int i = 0; i < 20; ++i) {
        stores.push_back(RecordStore::Create(folder_.path() + "/temp" + std::to_string(i + 2) + ".tmp", 4, 10));
        ASSERT_NE(stores.back(), nullptr);
        EXPECT_EQ(stores.back()->Put(1000, Record(static_cast<uint8_t>(i)).data(), nullptr, {}), Put::kStored);
    }
    EXPECT_EQ(platform::CurrentDescriptorUse().open, before);
    std::vector<uint8_t> record(4);
    ASSERT_TRUE(stores[7]->ReadRecords(0, 1, record.data()));
    EXPECT_EQ(record, Record(7));
    EXPECT_EQ(platform::CurrentDescriptorUse().open, before);
}

TEST_F(Store, TheFirstRecordOfASlotStaysAndOffGridTimesAreRefused) {
    EXPECT_EQ(store_->Put(1000, Record(1).data(), nullptr, {}), Put::kStored);
    EXPECT_EQ(store_->Put(1000, Record(2).data(), nullptr, {}), Put::kSlotTaken);
    EXPECT_EQ(store_->Put(995, Record(3).data(), nullptr, {}), Put::kRefused);
    EXPECT_EQ(store_->Put(1005, Record(3).data(), nullptr, {}), Put::kRefused);
    EXPECT_EQ(Read(0), Record(1));
}

TEST_F(Store, AClockThatJumpsFarAheadDoesNotFillTheDisk) {
    const auto gap = Record(0);
    EXPECT_EQ(store_->Put(0, Record(1).data(), gap.data(), {}), Put::kStored);
    const int64_t far = 10 * static_cast<int64_t>(RecordStore::kMaxGapRecords + 2);
    EXPECT_EQ(store_->Put(far, Record(2).data(), gap.data(), {}), Put::kRefused);
    EXPECT_EQ(store_->Count(), 1u);
}

TEST_F(Store, ClearForgetsAndTheFileGoesWithTheStore) {
    EXPECT_EQ(store_->Put(1000, Record(1).data(), nullptr, {}), Put::kStored);
    store_->Clear();
    EXPECT_EQ(store_->Count(), 0u);
    EXPECT_EQ(store_->Put(2000, Record(5).data(), nullptr, {}), Put::kStored);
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
