// The automatic-save hour latch with an injected clock, in UTC so local hours
// are known.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "shell/frame/core/auto_save_latch.h"

namespace frame {
namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;
constexpr int64_t kMonday = 1700438400;  // 2023-11-20 00:00:00 UTC

class AutoSaveLatchTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // Ticks once a second from `from` for `seconds`; the number of saves.
    int Run(int64_t from, int64_t seconds, int autoTime, bool acquiring = true) {
        int saves = 0;
        for (int64_t t = from; t < from + seconds; ++t) {
            now = t;
            if (latch.Tick(autoTime, acquiring)) ++saves;
        }
        return saves;
    }
    int64_t now = 0;
    AutoSaveLatch latch{[this] { return now; }};
};

TEST_F(AutoSaveLatchTest, StartedInsideTheHourSavesAtOnceThenOnceADay) {
    // Started at 14:20 with AutoTime 14: one save at once, none for the rest of the hour.
    const int64_t start = kMonday + 14 * kHour + 20 * 60;
    now = start;
    EXPECT_TRUE(latch.Tick(14, true));
    EXPECT_EQ(Run(start + 1, 40 * 60 - 1, 14), 0);
    // The rest of the day, across midnight, up to 13:59:59 next day: nothing.
    const int64_t nextDay14 = kMonday + kDay + 14 * kHour;
    EXPECT_EQ(Run(kMonday + 15 * kHour, nextDay14 - (kMonday + 15 * kHour), 14), 0);
    // 14:00:00 the next day: exactly one save in that hour.
    now = nextDay14;
    EXPECT_TRUE(latch.Tick(14, true));
    EXPECT_EQ(Run(nextDay14 + 1, kHour - 1, 14), 0);
}

TEST_F(AutoSaveLatchTest, ThreeDaysGiveThreeSavesInTheChosenHour) {
    EXPECT_EQ(Run(kMonday, 3 * kDay, 0), 3) << "midnight hour";
}

TEST_F(AutoSaveLatchTest, ClockJumpingBackIntoTheHourSavesAgainOnlyAfterLeavingIt) {
    now = kMonday + 9 * kHour;
    EXPECT_TRUE(latch.Tick(9, true));
    now = kMonday + 9 * kHour + 10;  // still inside: latched
    EXPECT_FALSE(latch.Tick(9, true));
    now = kMonday + 10 * kHour;  // left the hour
    EXPECT_FALSE(latch.Tick(9, true));
    now = kMonday + 9 * kHour + 30;  // the clock was set back into it
    EXPECT_TRUE(latch.Tick(9, true));
}

TEST_F(AutoSaveLatchTest, AcquisitionStartedInsideTheHourIsSavedAtItsFirstTickThere) {
    // The program runs from 13:50; acquisition starts at 14:10 with AutoTime 14.
    EXPECT_EQ(Run(kMonday + 13 * kHour + 50 * 60, 20 * 60, 14, false), 0);
    EXPECT_EQ(Run(kMonday + 14 * kHour + 10 * 60, 1, 14, false), 0);
    EXPECT_EQ(Run(kMonday + 14 * kHour + 10 * 60 + 1, 50 * 60 - 1, 14, true), 1);
    // Acquisition stopped and started again in the same hour: no second save.
    EXPECT_EQ(Run(kMonday + 14 * kHour + 59 * 60, 60, 14, false), 0);
    now = kMonday + 14 * kHour + 59 * 60 + 30;
    EXPECT_FALSE(latch.Tick(14, true));
}

TEST_F(AutoSaveLatchTest, AnHourThatNeverComesNeverSaves) { EXPECT_EQ(Run(kMonday, 2 * kDay, 24), 0); }

}  // namespace
}  // namespace frame
