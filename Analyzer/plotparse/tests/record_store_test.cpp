// The store of live and uploaded records: the grid, the first record of a
// slot, and the filling of slots that no record reached.
#include <gtest/gtest.h>

#include <filesystem>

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
